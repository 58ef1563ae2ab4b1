#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QString>

// The rows of a report's query: a read-only, forward-only snapshot over the database file,
// opened through the library's one workspace, read by column name. Failures are
// hvdb::CDaoException.
class CReportRecordset
{
public:
    // A column, looked up by name (letter case ignored) once.
    struct Column {
        int index = -1;
        QString name;
    };

    CReportRecordset(const QString &dbFile, const QString &query);
    ~CReportRecordset();

    Column column(const QString &name) const;
    // The current row's value of the column; a column the query lacks raises 3265.
    hvdb::Value value(const Column &c) const;
    // NULL as "".
    QString text(const Column &c) const { return value(c).toString(); }

    bool IsEOF() const { return m_rs.IsEOF(); }
    void MoveNext() { m_rs.MoveNext(); }

private:
    hvdb::CDaoDatabase m_db;
    hvdb::CDaoRecordset m_rs;
};
