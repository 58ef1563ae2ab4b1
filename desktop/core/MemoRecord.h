#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

#include <memory>

// The notes memo of one entry, read and written through a SELECT that returns it under the alias
// "Memo" ("SELECT tblTime.Notes AS [Memo] FROM tblTime WHERE (((tblTime.TimeId)=%d));"): a
// dynaset on a temporary query definition, written back to the column the alias stands for.
//
// The database keeps line breaks as CR LF, the form the conduit writes into desktop notes and
// expects back; the caller sees LF only. Engine failures throw hvdb::CDaoException.
class CMemoRecord
{
public:
    explicit CMemoRecord(hvdb::CDaoDatabase *db);
    ~CMemoRecord();
    CMemoRecord(const CMemoRecord &) = delete;
    CMemoRecord &operator=(const CMemoRecord &) = delete;

    // Opens the set on the SELECT, after closing the one opened before. Throws (3420 without a
    // database, the engine's code for a bad text); nothing is open then.
    void Open(const QString &sql);
    void Close();
    bool IsOpen() const { return m_rs != nullptr; }

    // The memo of the entry; NULL (or no row) reads as an empty text. Throws 3420 when not open.
    QString Text() const;
    // Writes the memo in one edit: an empty text stores an empty memo, never NULL. Throws (3021
    // when the entry's row is gone); the row is unchanged then.
    void Save(const QString &text);

    // The SELECTs of the entry dialogs' notes: a time entry's and an expense's.
    static QString TimeNotesSql(std::int32_t timeId);
    static QString ExpenseNotesSql(std::int32_t expenseId);

    // The line-break forms: CR LF (and a lone CR) to LF, and LF to CR LF.
    static QString FromStored(const QString &stored);
    static QString ToStored(const QString &text);

private:
    hvdb::CDaoRecordset &set() const;

    hvdb::CDaoDatabase *m_db;
    std::unique_ptr<hvdb::CDaoQueryDef> m_qd;
    std::unique_ptr<hvdb::CDaoRecordset> m_rs;
};
