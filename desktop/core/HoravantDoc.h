#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/Value.h"

#include <QObject>
#include <QString>

// The one document: owns the database connection and its path, the logged-on user's name
// and the date range the overviews and reports filter on.
class CHoravantDoc : public QObject
{
    Q_OBJECT
public:
    CHoravantDoc();
    ~CHoravantDoc() override;

    // The schema step, run right after the database was opened.
    void UpdateVersion();

    hvdb::CDaoDatabase m_db;
    QString m_strDBPath;
    QString m_strUserName;
    hvdb::OleDate m_dtBeginDate;
    hvdb::OleDate m_dtEndDate;
};
