// The run of the upload: the master, its users and the lists (the entries are in
// MasterUploadEntries.cpp).
#include "core/MasterUpload.h"

#include "core/DaoErrorText.h"
#include "core/MessageBox.h"
#include "core/UserList.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

#include <QDir>
#include <QFile>

namespace {

const char kReadOnlyMaster[] =
    "No data will be uploaded. The database is read-only for one of the following reasons:\n"
    "The database file has been defined as read-only in your network operating system.\n"
    "In a network environment, you do NOT have write privileges for the database file.";

// The users the master lacks, by log-on name (letter case ignored): a master file takes their
// rows with their ids, an ODBC master gives them ids of its own.
const char kAddMissingUsersIsam[] =
    "INSERT INTO FMtblUser SELECT tblUser.* FROM tblUser WHERE tblUser.UserName NOT IN "
    "(SELECT FMtblUser.UserName FROM FMtblUser WHERE FMtblUser.UserName IS NOT NULL);";
// In both user inserts the subquery leaves out NULL names because a single NULL in a NOT IN list
// makes the test unknown for every non-matching row, and no user would be added.
const char kAddMissingUsersOdbc[] =
    "INSERT INTO FMtblUser (UserName, UserHHDevice) SELECT tblUser.UserName, "
    "tblUser.UserHHDevice FROM tblUser WHERE tblUser.UserName NOT IN (SELECT FMtblUser.UserName "
    "FROM FMtblUser WHERE FMtblUser.UserName IS NOT NULL);";

// Eight of the thirteen list tables are refreshed here. Each inner join matches local and master
// rows by id, so rows that exist only locally keep their values and the master's win wherever both
// sides hold the id. The other five list tables only gain rows, in DownloadLists.
const char *const kUpdateLists[] = {
    "UPDATE tblClient INNER JOIN FMtblClient ON tblClient.ClientId = FMtblClient.ClientId SET "
    "tblClient.ClientName = FMtblClient.ClientName, tblClient.Rate = FMtblClient.Rate, "
    "tblClient.ClientCode = FMtblClient.ClientCode;",
    "UPDATE tblProject INNER JOIN FMtblProject ON tblProject.ProjectId = FMtblProject.ProjectId "
    "SET tblProject.ProjectName = FMtblProject.ProjectName, tblProject.ClientId = "
    "FMtblProject.ClientId, tblProject.ProjectCode = FMtblProject.ProjectCode;",
    "UPDATE tblActivity INNER JOIN FMtblActivity ON tblActivity.ActivityId = "
    "FMtblActivity.ActivityId SET tblActivity.ActivityName = FMtblActivity.ActivityName, "
    "tblActivity.ActivityCode = FMtblActivity.ActivityCode;",
    "UPDATE tblExpenseType INNER JOIN FMtblExpenseType ON tblExpenseType.ExpenseTypeId = "
    "FMtblExpenseType.ExpenseTypeId SET tblExpenseType.ExpenseTypeName = "
    "FMtblExpenseType.ExpenseTypeName, tblExpenseType.ExpenseTypeCode = "
    "FMtblExpenseType.ExpenseTypeCode;",
    "UPDATE tblPaidBy INNER JOIN FMtblPaidBy ON tblPaidBy.PaidById = FMtblPaidBy.PaidById SET "
    "tblPaidBy.PaidByName = FMtblPaidBy.PaidByName, tblPaidBy.PaidByCode = "
    "FMtblPaidBy.PaidByCode;",
    "UPDATE tblVendor INNER JOIN FMtblVendor ON tblVendor.VendorId = FMtblVendor.VendorId SET "
    "tblVendor.VendorName = FMtblVendor.VendorName, tblVendor.VendorCode = "
    "FMtblVendor.VendorCode;",
    "UPDATE tblCurrency INNER JOIN FMtblCurrency ON tblCurrency.CurrencyId = "
    "FMtblCurrency.CurrencyId SET tblCurrency.CurrencyName = FMtblCurrency.CurrencyName, "
    "tblCurrency.CurrencySymbol = FMtblCurrency.CurrencySymbol, tblCurrency.ExchangeRate = "
    "FMtblCurrency.ExchangeRate, tblCurrency.RateAsOf = FMtblCurrency.RateAsOf;",
    "UPDATE tblCategory INNER JOIN FMtblCategory ON tblCategory.CategoryId = "
    "FMtblCategory.CategoryId SET tblCategory.CategoryName = FMtblCategory.CategoryName, "
    "tblCategory.CategoryCode = FMtblCategory.CategoryCode;",
};

// "%m/%d/%Y": the year with as many digits as it has.
QString jetDate(const QDate &d)
{
    // Month and day are padded to two digits, so 7 March 2024 gives "03/07/2024". Jet reads a #
    // date literal month first whatever the regional settings are, which is why the locale's own
    // format is not used.
    return QStringLiteral("%1/%2/%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

// Keeps the failing statement in the current directory, replacing the one from an earlier failure.
// It is a diagnostic aid only: when the file can't be opened, nothing is written and no error is
// raised.
void writeBadQuery(const QString &statement)
{
    QFile f(QDir::current().filePath(QStringLiteral("badqry.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(statement.toLocal8Bit());
}

} // namespace

const QStringList &CMasterUpload::ListTables()
{
    // Attaching, downloading and detaching all walk this one list, so a table added here is
    // linked, filled and unlinked together. Its column refresh is separate and needs its own
    // statement in kUpdateLists.
    static const QStringList tables = {
        QStringLiteral("tblActivity"),    QStringLiteral("tblCategory"),
        QStringLiteral("tblClientInfo"),  QStringLiteral("tblContact"),
        QStringLiteral("tblClient"),      QStringLiteral("tblCurrency"),
        QStringLiteral("tblExpenseType"), QStringLiteral("tblPaidBy"),
        QStringLiteral("tblProject"),     QStringLiteral("tblVendor"),
        QStringLiteral("tblUserPref"),    QStringLiteral("tblUserRole"),
        QStringLiteral("tblUser"),
    };
    return tables;
}

// Both pointers are borrowed. The database is dereferenced at once, so it must not be null, and it
// must outlive this object.
CMasterUpload::CMasterUpload(hvdb::CDaoDatabase *db) : m_db(db), m_ws(db->workspace()) {}

QString CMasterUpload::OdbcConnect() const
{
    return hvdb::MakeOdbcConnect(m_strDSN, m_strLogin, m_strPassword);
}

void CMasterUpload::ExecuteSQL(const QString &sql, int options)
{
    m_db->Execute(sql, options);
}

void CMasterUpload::CreateLink(const QString &table)
{
    // The link gets the prefix "FM", so the master's tblClient appears locally as FMtblClient and
    // one Jet statement can read or join both sides. m_strConnect must be built before the first
    // call.
    m_db->CreateLinkedTable(QStringLiteral("FM") + table, table, m_strConnect);
}

// Removes a link; one that is not there is no error.
void CMasterUpload::DeleteLink(const QString &name)
{
    // Used both to clear a leftover link before creating it again and to clean up after errors, so
    // it must not throw a database error of its own over the one being handled.
    try {
        m_db->DeleteTableDef(name);
    } catch (const hvdb::CDaoException &) {}
}

bool CMasterUpload::TestConnection()
{
    try {
        hvdb::CDaoDatabase master(m_ws);
        master.Open(QString(), false, false, m_strConnect);
        hvdb::CDaoRecordset rs(&master);
        // The condition keeps the read small while still making the master find and open tblTime,
        // so a source that connects but lacks that table fails the test too.
        rs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral("SELECT * FROM tblTime WHERE (tblTime.TimeId=0);"));
        rs.Close();
        master.Close();
        return true;
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("Database connection failed! %d: %s\n", e), MB_ICONSTOP);
        return false;
    }
}

void CMasterUpload::UploadData()
{
    // Reset ahead of the early returns, so that a run which ends at once doesn't show the outcome
    // of the previous one.
    m_nTimeMoved = m_nExpenseMoved = m_nTimeFailed = m_nExpenseFailed = 0;
    m_bEntriesSkipped = false;
    bool usersReady = false;
    if (m_nWhichDBMS == AccessMaster) {
        if (m_strISAMPath.isEmpty())
            return;
        m_strConnect = hvdb::MakeDatabaseConnect(m_strISAMPath);
        usersReady = SyncUserISAM();
    } else {
        if (m_strDSN.isEmpty())
            return;
        m_strConnect = OdbcConnect();
        if (!TestConnection())
            return;
        // SyncUserODBC leaves FMtblUser linked because UserIdAligned reads through it; the link
        // can go only after that check. On the file path SyncUserISAM does the same steps
        // internally.
        SyncUserODBC();
        usersReady = UserIdAligned();
        DeleteLink(QStringLiteral("FMtblUser"));
    }
    // A failed user step blocks only the entries. The lists below are still brought down.
    m_bEntriesSkipped = !usersReady;
    if (m_bDownloadLists) {
        AttachListTables();
        // DownloadLists reports its database errors itself, but UpdateListTables lets them
        // through. The links are removed before the exception goes on to the caller, and the
        // entries are then not tried.
        try {
            DownloadLists();
            UpdateListTables();
        } catch (...) {
            DetachListTables();
            throw;
        }
        DetachListTables();
    }
    if (!usersReady || m_dtUpBegin.isNull() || m_dtUpEnd.isNull())
        return;
    const QDate to = m_dtUpEnd.date();
    const QString from = jetDate(m_dtUpBegin.date());
    // A Jet date without a time means midnight, so ending at the chosen day would miss what
    // happened during it. An end date of 03/31/2024 is therefore passed on as "04/01/2024". Years
    // from 3000 on are passed unchanged.
    const QString until = jetDate(to.year() >= 3000 ? to : to.addDays(1));
    UploadTimeEntries(from, until);
    UploadExpenseEntries(from, until);
    if (m_nTimeFailed > 0 || m_nExpenseFailed > 0)
        AfxMessageBox(QStringLiteral("%1 time records and %2 expense records failed to upload.\n"
                                     "Most likely these records use clients, projects, "
                                     "activities, etc. that don't exist in the master database.")
                          .arg(m_nTimeFailed)
                          .arg(m_nExpenseFailed));
}

// ---- users ----

bool CMasterUpload::SyncUserISAM()
{
    // Declared outside the try block so that the handler can write it to badqry.txt. It is cleared
    // for each table, so a failure while linking doesn't record the previous table's statement.
    QString statement;
    try {
        for (const QString &table : {QStringLiteral("tblUserPref"), QStringLiteral("tblUser")}) {
            statement.clear();
            DeleteLink(QStringLiteral("FM") + table);
            CreateLink(table);
            // The preferences insert has no filter for rows the master already holds. It runs
            // without dbFailOnError, with which DAO would turn a refused duplicate into an error
            // and undo the whole insert.
            statement = table == QLatin1String("tblUser")
                ? QString::fromLatin1(kAddMissingUsersIsam)
                : QStringLiteral(
                    "INSERT INTO FMtblUserPref SELECT tblUserPref.* FROM tblUserPref;");
            ExecuteSQL(statement, hvdb::dbInconsistent);
        }
    } catch (const hvdb::CDaoException &e) {
        if (e.code() == hvdb::errNotUpdatableQuery)
            AfxMessageBox(QString::fromLatin1(kReadOnlyMaster), MB_ICONSTOP);
        else
            AfxMessageBox(DaoErrorText("CUploadAssistDlg::SyncUserISAM(). %d: %s\n", e),
                          MB_ICONSTOP);
        writeBadQuery(statement);
        DeleteLink(QStringLiteral("FMtblUserPref"));
        DeleteLink(QStringLiteral("FMtblUser"));
        return false;
    }
    DeleteLink(QStringLiteral("FMtblUserPref"));
    // The check needs FMtblUser, so that link outlasts the one for the preferences and is removed
    // only afterwards.
    const bool aligned = UserIdAligned();
    DeleteLink(QStringLiteral("FMtblUser"));
    return aligned;
}

void CMasterUpload::SyncUserODBC()
{
    DeleteLink(QStringLiteral("FMtblUser"));
    CreateLink(QStringLiteral("tblUser")); // a failure is the caller's to report
    // What the master refuses here shows in the check of the user's id that follows.
    try {
        ExecuteSQL(QString::fromLatin1(kAddMissingUsersOdbc), hvdb::dbInconsistent);
    } catch (const hvdb::CDaoException &) {}
    try {
        const auto name = CUserList(m_db).LogonName(m_lUserId);
        if (!name)
            return;
        hvdb::CDaoQueryDef q(m_db);
        // An empty name makes a temporary query that isn't saved in the database. Passing the
        // log-on name as a parameter keeps an apostrophe in it from breaking the SQL.
        q.Create(QString(),
                 QStringLiteral("PARAMETERS pName Text; SELECT FMtblUser.UserId FROM "
                                "FMtblUser WHERE (FMtblUser.UserName = pName);"));
        q.SetParamValue(QStringLiteral("pName"), hvdb::Value(*name));
        hvdb::CDaoRecordset rs(m_db);
        rs.Open(&q, hvdb::dbOpenSnapshot);
        if (rs.IsEOF())
            return;
        const std::int32_t masterId = rs.GetFieldValue(0).toLong();
        rs.Close();
        // Entries are copied with their local UserId, so the master's row has to take the local
        // id. If the user is 7 here and the master assigned 12, the master's row 12 becomes 7.
        // When the master refuses, the error is dropped here and UserIdAligned stops the entries.
        if (masterId != m_lUserId)
            ExecuteSQL(QStringLiteral("UPDATE FMtblUser SET UserId = %1 WHERE (UserId = %2);")
                           .arg(m_lUserId)
                           .arg(masterId),
                       hvdb::dbFailOnError);
    } catch (const hvdb::CDaoException &) {}
}

// The master's user under the local user's id must be the local user (by log-on name), or the
// entries would belong to someone else there.
bool CMasterUpload::UserIdAligned()
{
    // Needs the FMtblUser link in place. Every way of returning false shows its own message first,
    // so callers need not add one.
    try {
        const auto name = CUserList(m_db).LogonName(m_lUserId);
        hvdb::CDaoQueryDef q(m_db);
        q.Create(QString(),
                 QStringLiteral("PARAMETERS pId Long; SELECT FMtblUser.UserName FROM "
                                "FMtblUser WHERE (FMtblUser.UserId = pId);"));
        q.SetParamValue(QStringLiteral("pId"), hvdb::Value(m_lUserId));
        hvdb::CDaoRecordset rs(m_db);
        rs.Open(&q, hvdb::dbOpenSnapshot);
        if (rs.IsEOF()) {
            AfxMessageBox(QStringLiteral("No data will be uploaded. The master database has no "
                                         "user with your user id %1.")
                              .arg(m_lUserId),
                          MB_ICONSTOP);
            return false;
        }
        // A local user without a log-on name counts as a mismatch. Letter case is ignored, so
        // "Anna" and "ANNA" are the same user.
        if (!name || rs.GetFieldValue(0).toString().compare(*name, Qt::CaseInsensitive) != 0) {
            AfxMessageBox(QStringLiteral("No data will be uploaded. Your user id %1 is used by "
                                         "another user in the master database.")
                              .arg(m_lUserId),
                          MB_ICONSTOP);
            return false;
        }
        return true;
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CUploadAssistDlg::UploadData(). %d: %s\n", e), MB_ICONSTOP);
        return false;
    }
}

// ---- lists ----

void CMasterUpload::AttachListTables()
{
    for (const QString &table : ListTables()) {
        DeleteLink(QStringLiteral("FM") + table);
        // Caught for each table, so one that can't be linked doesn't keep the others from being
        // attached. The statements that read the missing link fail later in their turn.
        try {
            CreateLink(table);
        } catch (const hvdb::CDaoException &e) {
            AfxMessageBox(DaoErrorText("CUploadAssistDlg::AttachListTables(). %d: %s\n", e),
                          MB_ICONSTOP);
        }
    }
}

void CMasterUpload::DownloadLists()
{
    for (const QString &table : ListTables()) {
        try {
            // For tblClient this runs "INSERT INTO tblClient SELECT FMtblClient.* FROM
            // FMtblClient;". It selects every master row, including those already held locally, so
            // dbFailOnError is left out here as well; changed names in existing rows are left to
            // UpdateListTables.
            ExecuteSQL(QStringLiteral("INSERT INTO %1 SELECT FM%1.* FROM FM%1;").arg(table),
                       hvdb::dbInconsistent);
        } catch (const hvdb::CDaoException &e) {
            AfxMessageBox(DaoErrorText("CUploadAssistDlg::DownloadLists(). %d: %s\n", e),
                          MB_ICONSTOP);
        }
    }
}

void CMasterUpload::UpdateListTables()
{
    // The first failure throws and skips the remaining statements. Nothing here takes back the
    // updates already made, and running them again simply writes the master's values once more.
    for (const char *sql : kUpdateLists)
        ExecuteSQL(QString::fromLatin1(sql), hvdb::dbFailOnError);
}

void CMasterUpload::DetachListTables()
{
    // Runs over the full list even when some links were not made, which works because DeleteLink
    // ignores a missing one.
    for (const QString &table : ListTables())
        DeleteLink(QStringLiteral("FM") + table);
}
