#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The move of the current user's entries of a date range into a master database (Tools >
// Upload Data...): the run of the Data Uploading Assistant without its window. The master is a
// database file of this program or an ODBC data source; its tables are reached through links
// ("FMtblTime") on the local database for the length of the run.
//
// Each entry moves in one transaction of the workspace spanning the master and the local file:
// its handheld row, auxiliary row and main row are copied, then the main row is deleted
// locally, and the master commits before the local file. Entries go in batches of such
// transactions, each entry at a savepoint of its own, so that a refused entry leaves the others
// of its batch. An entry a run left in the master while the local file kept it (a kill or a
// lost connection between the two commits) fails to copy again as a duplicate; it is then
// compared with the master's copy, and when the master holds exactly its rows it is deleted
// locally and counts as moved. So a run can be repeated until nothing is left: nothing is lost
// and nothing arrives twice.
//
// Messages go through AfxMessageBox, as the dialog shows them.
class CMasterUpload
{
public:
    enum : int { AccessMaster = 0, OdbcMaster = 1 };

    explicit CMasterUpload(hvdb::CDaoDatabase *db);

    // What the dialog exchanges with its controls.
    int m_nWhichDBMS = AccessMaster;
    QString m_strISAMPath; // the master file
    QString m_strDSN;
    QString m_strLogin;
    QString m_strPassword; // typed for each run; never stored, logged or shown
    bool m_bDownloadLists = true;
    hvdb::OleDate m_dtUpBegin; // a null date is an invalid one
    hvdb::OleDate m_dtUpEnd;
    std::int32_t m_lUserId = 0; // the user whose entries move (g_lUserId)
    // The master's connect string, built from the fields above by the run and by the test.
    QString m_strConnect;

    // Called while entries move: how many of the part's entries are done, of how many, and the
    // part ("time" or "expense").
    std::function<void(const QString &part, int done, int total)> m_progress;

    // The ODBC connect string of the fields, each value quoted as the ODBC rules want.
    QString OdbcConnect() const;
    // Opens the master as a database of its own with m_strConnect and reads an empty set of its
    // time entries. False after "Database connection failed! %d: %s\n" (stop icon).
    bool TestConnection();

    // The run (see the class). Ends silently without a master path or data source name, or
    // with an invalid date after the user and list steps. A database error while linking the
    // ODBC master's users, or in one of the statements that take the lists' names from the
    // master, is not caught: it throws hvdb::CDaoException for the caller to report (the links
    // made so far are removed first).
    void UploadData();

    // The outcome of the last run.
    int m_nTimeMoved = 0;
    int m_nExpenseMoved = 0;
    int m_nTimeFailed = 0;
    int m_nExpenseFailed = 0;
    bool m_bEntriesSkipped = false; // the user step failed: no entry was tried

    // The list tables brought down from the master, in their order.
    static const QStringList &ListTables();

private:
    struct EntryKind;
    struct Entry {
        std::int32_t id;
        std::int32_t auxId; // 0: none
        hvdb::Value syncId;
    };
    class EntryStatements;

    void ExecuteSQL(const QString &sql, int options);
    void DeleteLink(const QString &name);
    void CreateLink(const QString &table);

    bool SyncUserISAM();
    void SyncUserODBC();
    bool UserIdAligned();
    void AttachListTables();
    void DownloadLists();
    void UpdateListTables();
    void DetachListTables();

    // The entries of the range (Jet dates "%m/%d/%Y", `to` included) of one kind.
    void UploadTimeEntries(const QString &from, const QString &to);
    void UploadExpenseEntries(const QString &from, const QString &to);
    void UploadEntries(const EntryKind &kind, const QString &from, const QString &to);
    std::vector<Entry> SelectEntries(const EntryKind &kind, const QString &from, const QString &to);
    void MoveEntries(const EntryKind &kind, const std::vector<Entry> &entries);
    bool MoveBatch(EntryStatements &st, const std::vector<Entry> &entries, size_t &next, int *moved,
                   int *failed, std::vector<Entry> *sent);
    void RollbackAll();
    bool FinishSent(const EntryKind &kind, EntryStatements &st, const Entry &entry);
    bool SameInMaster(const QString &table, const QString &key, std::int32_t id);

    hvdb::CDaoDatabase *m_db;
    hvdb::CDaoWorkspace *m_ws;
};
