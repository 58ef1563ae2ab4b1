// Linked tables of a master database file (";DATABASE="): the upload's statements in both
// directions, the errors of links and of refused rows, and transactions that commit the master
// before the local file.

#include "ChildProcess.h"
#include "MasterFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>

#include <csignal>

using namespace hvdb;
using namespace enginetest;
using namespace mastertest;

namespace {

class FileMaster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        localPath = makeLocal(dir);
        masterPath = makeFileMaster(dir);
        connect = MakeDatabaseConnect(masterPath);
        local.Open(localPath);
    }
    void link(const QString &table)
    {
        local.CreateLinkedTable(QStringLiteral("FM") + table, table, connect);
    }
    QString master(const QString &sql) const { return rawValue(masterPath, sql); }
    QString here(const QString &sql) const { return rawValue(localPath, sql); }

    hvtest::TempDir dir;
    QString localPath;
    QString masterPath;
    QString connect;
    CDaoWorkspace ws;
    CDaoDatabase local{&ws};
};

const QString kCopySync = QStringLiteral(
    "INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync WHERE (tblSync.SyncId = 1);");
const QString kCopyAux = QStringLiteral("INSERT INTO FMtblTimeAux SELECT tblTimeAux.* FROM "
                                        "tblTimeAux WHERE (tblTimeAux.TimeAuxId = 1);");
const QString kCopyTime = QStringLiteral(
    "INSERT INTO FMtblTime SELECT tblTime.* FROM tblTime WHERE (tblTime.TimeId = 1);");
const QString kDeleteTime =
    QStringLiteral("DELETE tblTime.* FROM tblTime WHERE (tblTime.TimeId = 1);");

QStringList attached(sqlite3 *db)
{
    QStringList names;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_database_list", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (name != QLatin1String("temp"))
            names << name;
    }
    sqlite3_finalize(st);
    return names;
}

} // namespace

TEST_F(FileMaster, AnEntryMovesWithItsAuxiliaryAndHandheldRows)
{
    for (const char *t : {"tblSync", "tblTime", "tblTimeAux"})
        link(QString::fromLatin1(t));
    for (const QString &sql : {kCopySync, kCopyAux, kCopyTime, kDeleteTime})
        local.Execute(sql, dbFailOnError);
    const QString row = QStringLiteral(
        "SELECT TimeId || '|' || UserId || '|' || StartTime || '|' || Reference || '|' || Notes "
        "|| '|' || ChargeCode || '|' || TimeAuxId FROM tblTime WHERE TimeId = 1");
    EXPECT_EQ(master(row), QStringLiteral("1|1|45306.375|Kickoff|Ärger „quoted\" ; {x}|2|1"));
    EXPECT_EQ(master(QStringLiteral("SELECT FlatFee FROM tblTimeAux")), QStringLiteral("50.1234"));
    EXPECT_EQ(master(QStringLiteral("SELECT TableId || '|' || HpcId || '|' || DirtyBits || '|' "
                                    "|| ModTime || '|' || UserId FROM tblSync")),
              QStringLiteral("27|21|1|45306.5|1"));
    EXPECT_EQ(here(QStringLiteral("SELECT count(*) FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("0"));
    // Only the main row leaves the local file.
    EXPECT_EQ(here(QStringLiteral("SELECT count(*) FROM tblSync WHERE SyncId = 1")),
              QStringLiteral("1"));
    // The links are gone with the connection's state: nothing of them is in either file.
    for (const QString &path : {localPath, masterPath})
        EXPECT_EQ(rawValue(path,
                           QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name "
                                          "LIKE 'FM%'")),
                  QStringLiteral("0"));
}

TEST_F(FileMaster, ColumnsAreMatchedByNameNotPosition)
{
    // A master whose tblSync puts UserId second and lacks Archived.
    const QString other = dir.file(QStringLiteral("other.mdb"));
    rawExec(other,
            QStringLiteral("CREATE TABLE tblSync (SyncId INTEGER PRIMARY KEY, UserId INTEGER, "
                           "TableId INTEGER, HpcId INTEGER, DirtyBits INTEGER, Deleted BOOLEAN, "
                           "ModTime DATETIME, Archived BOOLEAN);"
                           "CREATE TABLE tblUser (UserId INTEGER PRIMARY KEY, UserName TEXT);"),
            true);
    local.CreateLinkedTable(QStringLiteral("FMtblSync"), QStringLiteral("tblSync"),
                            MakeDatabaseConnect(other));
    local.Execute(kCopySync, dbFailOnError);
    EXPECT_EQ(rawValue(other,
                       QStringLiteral("SELECT SyncId || '|' || UserId || '|' || TableId || "
                                      "'|' || HpcId FROM tblSync")),
              QStringLiteral("1|1|27|21"));
    // A local column the master lacks is Jet's unknown INSERT field.
    local.CreateLinkedTable(QStringLiteral("FMtblUser"), QStringLiteral("tblUser"),
                            MakeDatabaseConnect(other));
    EXPECT_EQ(errorOf([&] {
                  local.Execute(
                      QStringLiteral("INSERT INTO FMtblUser SELECT tblUser.* FROM tblUser;"),
                      dbFailOnError);
              }),
              errUnknownInsertField);
}

TEST_F(FileMaster, ListsComeDownAndTakeTheMastersNames)
{
    rawExec(masterPath,
            QStringLiteral("UPDATE tblClient SET ClientName = 'Acme Corp', "
                           "ClientCode = 'ACC' WHERE ClientId = 1;"
                           "INSERT INTO tblClient (ClientId, ClientName) VALUES (5, "
                           "'Master Only');"));
    link(QStringLiteral("tblClient"));
    local.Execute(QStringLiteral("INSERT INTO tblClient SELECT FMtblClient.* FROM FMtblClient;"),
                  dbInconsistent);
    EXPECT_EQ(local.GetRecordsAffected(), 1);
    local.Execute(QStringLiteral("UPDATE tblClient INNER JOIN FMtblClient ON tblClient.ClientId = "
                                 "FMtblClient.ClientId SET tblClient.ClientName = "
                                 "FMtblClient.ClientName, tblClient.Rate = FMtblClient.Rate, "
                                 "tblClient.ClientCode = FMtblClient.ClientCode;"),
                  dbFailOnError);
    EXPECT_EQ(here(QStringLiteral("SELECT group_concat(ClientId || ':' || ClientName || ':' || "
                                  "ifnull(ClientCode, '-'), ',') FROM (SELECT * FROM tblClient "
                                  "ORDER BY ClientId)")),
              QStringLiteral("1:Acme Corp:ACC,2:Beta:BE,5:Master Only:-"));
    // A snapshot reads the master through the link, with a parameter.
    CDaoQueryDef q(&local);
    q.Create(QString(),
             QStringLiteral("PARAMETERS pName Text; SELECT FMtblClient.ClientId FROM "
                            "FMtblClient WHERE FMtblClient.ClientName = pName;"));
    q.SetParamValue(QStringLiteral("pName"), Value(QStringLiteral("MASTER ONLY")));
    CDaoRecordset rs(&local);
    rs.Open(&q, dbOpenSnapshot);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(0).toLong(), 5);
}

TEST_F(FileMaster, LinkErrors)
{
    struct Case {
        const char *what;
        QString name, source, connect;
        int code;
    };
    const Case cases[] = {
        {"no such table in the master", "FMtblNone", "tblNone", connect, errObjectNotFound},
        {"the master file is missing", "FMtblUser", "tblUser",
         MakeDatabaseConnect(dir.file(QStringLiteral("gone.mdb"))), errFileNotFound},
        {"a connect string of neither form", "FMtblUser", "tblUser", QStringLiteral("DSN=x"), 3170},
        {"a local table has the name", "tblClient", "tblClient", connect, errObjectExists},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { local.CreateLinkedTable(c.name, c.source, c.connect); }), c.code);
    }
    EXPECT_EQ(attached(local.handle()), QStringList({"main"}));

    link(QStringLiteral("tblUser"));
    EXPECT_EQ(errorOf([&] { link(QStringLiteral("tblUser")); }), errObjectExists);
    EXPECT_EQ(errorOf([&] { local.DeleteTableDef(QStringLiteral("FMtblClient")); }),
              errItemNotFound);
    link(QStringLiteral("tblClient"));
    EXPECT_EQ(attached(local.handle()).size(), 2); // one master, attached once
    local.DeleteTableDef(QStringLiteral("FMtblUser"));
    local.DeleteTableDef(QStringLiteral("fmtblclient"));
    // The master leaves with its last link.
    EXPECT_EQ(attached(local.handle()), QStringList({"main"}));
    EXPECT_EQ(
        errorOf([&] { local.Execute(QStringLiteral("DELETE * FROM FMtblUser;"), dbFailOnError); }),
        errNoSuchTable);
}

TEST_F(FileMaster, RowsTheMasterRefusesRaiseWithFailOnErrorAndAreSkippedWithout)
{
    for (const char *t : {"tblSync", "tblTime", "tblTimeAux", "tblUser"})
        link(QString::fromLatin1(t));
    local.Execute(kCopySync, dbFailOnError);
    EXPECT_EQ(errorOf([&] { local.Execute(kCopySync, dbFailOnError); }), errDuplicate);
    // Entry 2's client (Beta) is not in the master.
    const QString copy2 = QStringLiteral(
        "INSERT INTO FMtblTime SELECT tblTime.* FROM tblTime WHERE (tblTime.TimeId = 2);");
    const auto e = hvtest::capture([&] { local.Execute(copy2, dbFailOnError); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), errRelatedRequired) << e->what();
    EXPECT_TRUE(e->description().contains(QLatin1String("tblClient"))) << e->what();
    // Without fail-on-error both are skipped, and what can go in does.
    local.Execute(QStringLiteral("INSERT INTO FMtblTime SELECT tblTime.* FROM tblTime WHERE "
                                 "tblTime.UserId = 1;"),
                  dbInconsistent);
    EXPECT_EQ(local.GetRecordsAffected(), 1);
    local.Execute(QStringLiteral("INSERT INTO FMtblUser SELECT tblUser.* FROM tblUser;"),
                  dbInconsistent);
    EXPECT_EQ(master(QStringLiteral("SELECT group_concat(UserId || UserName) FROM tblUser")),
              QStringLiteral("1alice,2bob"));
    EXPECT_EQ(master(QStringLiteral("SELECT group_concat(TimeId) FROM tblTime")),
              QStringLiteral("1"));
}

TEST_F(FileMaster, ATransactionSpansBothFilesAndASavepointUndoesOneEntry)
{
    for (const char *t : {"tblSync", "tblTime", "tblTimeAux"})
        link(QString::fromLatin1(t));
    // Rolled back: neither file changed.
    ws.BeginTrans();
    local.Execute(kCopyTime, dbFailOnError);
    local.Execute(kDeleteTime, dbFailOnError);
    ws.Rollback();
    EXPECT_EQ(master(QStringLiteral("SELECT count(*) FROM tblTime")), QStringLiteral("0"));
    EXPECT_EQ(here(QStringLiteral("SELECT count(*) FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("1"));
    // One entry of a batch undone at its savepoint, the other kept, on both sides.
    ws.BeginTrans();
    ws.BeginTrans();
    local.Execute(kCopyTime, dbFailOnError);
    local.Execute(kDeleteTime, dbFailOnError);
    ws.CommitTrans();
    ws.BeginTrans();
    local.Execute(kCopySync, dbFailOnError);
    local.Execute(QStringLiteral("DELETE * FROM tblTime WHERE TimeId = 2"), dbFailOnError);
    ws.Rollback();
    ws.CommitTrans();
    EXPECT_EQ(master(QStringLiteral("SELECT (SELECT group_concat(TimeId) FROM tblTime) || '/' || "
                                    "(SELECT count(*) FROM tblSync)")),
              QStringLiteral("1/0"));
    EXPECT_EQ(here(QStringLiteral("SELECT group_concat(TimeId) FROM tblTime")),
              QStringLiteral("2,3"));
}

// A program killed inside the local file's commit: the master, which commits first, holds the
// entry, and the local file still has it.
TEST_F(FileMaster, AKillBetweenTheCommitsLeavesTheEntryInBothFiles)
{
    local.Close();
    ChildProcess child([&] {
        CDaoWorkspace ws2;
        CDaoDatabase db(&ws2);
        db.Open(localPath);
        db.CreateLinkedTable(QStringLiteral("FMtblTime"), QStringLiteral("tblTime"), connect);
        sqlite3_commit_hook(
            db.handle(),
            [](void *) {
                raise(SIGKILL);
                return 0;
            },
            nullptr);
        ws2.BeginTrans();
        db.Execute(kCopyTime, dbFailOnError);
        db.Execute(kDeleteTime, dbFailOnError);
        ws2.CommitTrans();
        return 0;
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(), -SIGKILL);
    EXPECT_EQ(master(QStringLiteral("SELECT Reference FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("Kickoff"));
    EXPECT_EQ(here(QStringLiteral("SELECT Reference FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("Kickoff"));
}

namespace {

constexpr uid_t kNobody = 65534;

// Checks on a master the program cannot write (run as nobody); 0 when all is as expected.
int useReadOnlyMaster(const QString &localPath, const QString &connect)
{
    if (geteuid() == 0
        && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 10;
    CDaoWorkspace ws;
    CDaoDatabase db(&ws);
    db.Open(localPath);
    db.CreateLinkedTable(QStringLiteral("FMtblUser"), QStringLiteral("tblUser"), connect);
    // Refused before anything is read, even when no row would be added.
    for (const char *sql : {"INSERT INTO FMtblUser SELECT tblUser.* FROM tblUser;",
                            "INSERT INTO FMtblUser SELECT tblUser.* FROM tblUser WHERE 1 = 0;",
                            "UPDATE FMtblUser SET UserId = 7 WHERE (UserId = 1);"}) {
        for (const int options : {int(dbInconsistent), int(dbFailOnError)}) {
            if (errorOf([&] { db.Execute(QString::fromLatin1(sql), options); })
                != errNotUpdatableQuery)
                return 11;
        }
    }
    // Reading it is fine.
    db.Execute(QStringLiteral("INSERT INTO tblUser SELECT FMtblUser.* FROM FMtblUser;"),
               dbInconsistent);
    return 0;
}

} // namespace

TEST(FileMasterReadOnly, WritesAreRefusedWith3073AndReadsWork)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hvromaster-XXXXXX"));
    hvtest::TempDir files;
    const QString local = dir.filePath(QStringLiteral("local.mdb"));
    const QString master = dir.filePath(QStringLiteral("master.mdb"));
    QFile::copy(makeLocal(files), local);
    QFile::copy(makeFileMaster(files), master);
    for (const QString &path : {dir.path(), local})
        chmod(QFile::encodeName(path).constData(), 0777);
    chmod(QFile::encodeName(master).constData(), 0444);
    ChildProcess child([&] { return useReadOnlyMaster(local, MakeDatabaseConnect(master)); });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(rawValue(master, QStringLiteral("SELECT count(*) FROM tblUser")),
              QStringLiteral("1"));
}
