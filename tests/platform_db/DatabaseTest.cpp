// Opening files, the connection's settings, Execute, properties, stored queries, parameters.

#include "EngineFixture.h"

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace hvdb;
using namespace enginetest;

namespace {

// The database object is local, so each call starts from a new object. A result of 0 means that
// Open threw nothing.
int openError(const QString &path)
{
    CDaoDatabase db;
    return errorOf([&] { db.Open(path); });
}

// A second process holding an exclusive lock on the file until `release` is written to.
class LockingProcess
{
public:
    explicit LockingProcess(const QString &path)
    {
        // Two one-way pipes: the child reports through `ready` that its SQL has run, and the
        // parent ends the wait through `release`. The constructor returns only after the child's
        // byte has arrived, so a test can try the file at once.
        int ready[2], release[2];
        // On this early return m_pid is still -1, which tells the destructor that there is no
        // child to end or reap.
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // The child must drop its own copy of the write end of `release`. While any write end
            // is open its read below sees no end of file, and the destructor would wait for it
            // forever.
            close(ready[0]);
            close(release[1]);
            sqlite3 *db = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            // The journal mode is changed before the lock is taken because in WAL mode BEGIN
            // EXCLUSIVE still lets other connections read. With a rollback journal it shuts out
            // readers too.
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                         nullptr);
            // After reporting, the child blocks in read with the transaction still open. The lock
            // lasts as long as the parent holds its end of `release`.
            char c = 'r';
            (void)!write(ready[1], &c, 1);
            (void)!read(release[0], &c, 1);
            // _exit skips the exit handlers and static destructors that the child inherited from
            // the test program. The end of the process also drops the file lock.
            _exit(0);
        }
        char c;
        (void)!read(ready[0], &c, 1);
        m_release = release[1];
        close(ready[0]);
        close(ready[1]);
        close(release[0]);
    }
    ~LockingProcess()
    {
        if (m_pid <= 0)
            return;
        // Closing the last write end makes the child's read return with end of file, so no byte
        // has to be sent. The wait that follows ensures that the lock is gone when the destructor
        // returns, and a test may open the file right after the scope.
        close(m_release);
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = -1;
    // Write end of the `release` pipe, owned by the parent's object from the constructor until the
    // destructor closes it.
    int m_release = -1;
};

} // namespace

using Database = EngineTest;

TEST(DatabaseOpen, FilesThatCannotBeOpenedAreEngineErrorsAndStayUnchanged)
{
    hvtest::TempDir dir;
    // Three different path failures keep their own codes: a missing file in an existing folder, a
    // missing folder, and a path that is itself a folder.
    EXPECT_EQ(openError(dir.file(QStringLiteral("missing.mdb"))), 3024);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("missing.mdb")))); // nothing created
    EXPECT_EQ(openError(dir.file(QStringLiteral("no/such/folder/x.mdb"))), 3044);
    EXPECT_EQ(openError(dir.path()), 3051);

    struct Case {
        const char *name;
        QByteArray content;
        int code;
    };
    // Bytes of a valid SQLite database that has none of the expected tables. It must be refused
    // with the same code as a file that is no database at all.
    QByteArray foreign;
    {
        const QString p = dir.file(QStringLiteral("foreign.db"));
        rawExec(p, QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES (1);"), true);
        foreign = fileBytes(p);
    }
    // The Jet header is given with its length because it contains zero bytes, at which a plain C
    // string would end: 15 characters and 4 zeros make 19, followed by 4096 filler bytes.
    const Case cases[] = {
        {"jet.mdb", QByteArray("Standard Jet DB\0\0\0\0", 19) + QByteArray(4096, 'x'), 3343},
        {"text.mdb", QByteArray("just some text\n"), 3343},
        {"empty.mdb", QByteArray(), 3343},
        {"foreign.mdb", foreign, 3343},
    };
    for (const Case &c : cases) {
        const QString p = dir.file(QString::fromLatin1(c.name));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        EXPECT_EQ(openError(p), c.code) << c.name;
        EXPECT_EQ(fileBytes(p), c.content) << c.name;
        // A -wal file left beside the database would mean that the refused open had already begun
        // to work on it in WAL mode.
        EXPECT_FALSE(QFile::exists(p + QStringLiteral("-wal"))) << c.name;
    }
}

TEST(DatabaseOpen, TruncatedFileIsRefusedAndLeftAsItWas)
{
    hvtest::TempDir dir;
    const QString p = dir.file(QStringLiteral("cut.mdb"));
    rawExec(p,
            QString::fromUtf8(kSchema) + QString::fromUtf8(kRows)
                + QStringLiteral("PRAGMA journal_mode=DELETE;"),
            true);
    QByteArray bytes = fileBytes(p);
    // More than 8192 bytes means that at least 4096 remain after halving. The cut file therefore
    // still begins with an intact SQLite header, unlike the text and empty files of the previous
    // test.
    ASSERT_GT(bytes.size(), 8192);
    bytes.truncate(bytes.size() / 2);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    EXPECT_NE(openError(p), 0);
    EXPECT_EQ(fileBytes(p), bytes);
}

TEST(DatabaseOpen, FileLockedByAnotherProcessIsAnErrorAndUnchanged)
{
    hvtest::TempDir dir;
    const QString p = dir.file(QStringLiteral("locked.mdb"));
    rawExec(p, QString::fromUtf8(kSchema) + QString::fromUtf8(kRows), true);
    const QByteArray before = fileBytes(p);
    {
        // The inner scope ends the locking process before the bytes are compared. The successful
        // open comes last, since opening may itself change the file, for instance by switching it
        // to WAL.
        LockingProcess lock(p);
        EXPECT_EQ(openError(p), 3218);
    }
    EXPECT_EQ(fileBytes(p), before);
    EXPECT_EQ(openError(p), 0);
}

TEST_F(Database, ConnectionSettings)
{
    sqlite3 *h = db.handle();
    // Returns the first column of the first row as text, or a null string without a row. The text
    // is copied before sqlite3_finalize because SQLite's pointer is valid only as long as the
    // statement.
    auto pragma = [&](const char *sql) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        QString v;
        if (sqlite3_step(st) == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(pragma("PRAGMA foreign_keys"), QStringLiteral("1"));
    EXPECT_EQ(pragma("PRAGMA journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(pragma("PRAGMA trusted_schema"), QStringLiteral("0"));
    EXPECT_EQ(sqlite3_busy_timeout(h, 5000), SQLITE_OK);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetName(), path);
    // Closing the database closes what was opened on it; the objects stay usable.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("tblClient"));
    CDaoQueryDef qd(&db);
    qd.Create(QString(), QStringLiteral("SELECT * FROM tblUser"));
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(qd.IsOpen());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), 3420);
    // The same recordset object is opened again after the database, with no need to build a new
    // one.
    db.Open(path);
    rs.Open(dbOpenDynaset, QStringLiteral("tblClient"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(), QStringLiteral("Acme"));
    db.Close();
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM tblSync")); }), 3420);
}

TEST_F(Database, ExecuteRunsOneJetStatement)
{
    db.Execute(QStringLiteral("UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.DirtyBits = 1 "
                              "WHERE (((tblSync.SyncId)=2));"),
               dbFailOnError);
    EXPECT_EQ(db.GetRecordsAffected(), 1);
    // Yes is stored as 1, so the two columns joined give "11". Jet's own -1 for True would give
    // "-11".
    EXPECT_EQ(value("SELECT Deleted || DirtyBits FROM tblSync WHERE SyncId = 2"),
              QStringLiteral("11"));
    db.Execute(
        QStringLiteral("DELETE tblSync.* FROM tblSync WHERE ((Deleted=Yes) AND (IsNull(UserId)));"),
        dbFailOnError);
    EXPECT_EQ(count("SELECT count(*) FROM tblSync"), 1);

    // Two statements in one string are refused as a whole: the unchanged count shows that not even
    // the first DELETE ran.
    EXPECT_EQ(errorOf([&] {
                  db.Execute(QStringLiteral("DELETE FROM tblSync; DELETE FROM tblTime"),
                             dbFailOnError);
              }),
              3142);
    EXPECT_EQ(count("SELECT count(*) FROM tblSync"), 1);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("SELECT * FROM tblSync")); }), 3065);
    // An unknown name in an expression is taken for a parameter without a value, hence 3061. An
    // unknown table has its own code, 3078.
    EXPECT_EQ(errorOf([&] {
                  db.Execute(QStringLiteral("UPDATE tblSync SET DirtyBits = [nope]"),
                             dbFailOnError);
              }),
              3061);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM tblNowhere"), dbFailOnError); }),
              3078);
}

TEST_F(Database, DeleteOfAReferencedClientIsRefused)
{
    // Starting with code 0 makes the test fail at the comparison with 3200 if Execute throws
    // nothing.
    CDaoException refused(0, QString());
    try {
        db.Execute(QStringLiteral("DELETE tblClient.* FROM tblClient WHERE (ClientId=2);"),
                   dbFailOnError);
    } catch (const CDaoException &e) {
        refused = e;
    }
    EXPECT_EQ(refused.code(), 3200);
    EXPECT_EQ(count("SELECT count(*) FROM tblClient"), 2);
}

TEST_F(Database, ExecuteWithoutFailOnErrorSkipsRowsThatCannotBeAdded)
{
    // Of the four rows, 11 names a client that does not exist and 12 is a second row for client 1.
    // Rows 10 and 13 can be added.
    rawExec(path,
            QStringLiteral(
                "CREATE TABLE tblImport (ClientInfoId INTEGER, ClientId INTEGER, CityName TEXT);"
                "INSERT INTO tblImport VALUES (10, 1, 'Ok'), (11, 99, 'No such client'),"
                " (12, 1, 'Second row for client 1'), (13, 2, 'Ok too');"));
    const QString copy =
        QStringLiteral("INSERT INTO tblClientInfo SELECT tblImport.* FROM tblImport");
    // With dbFailOnError one bad row undoes the whole statement: row 10 is valid and comes first,
    // yet the table stays empty.
    EXPECT_NE(errorOf([&] { db.Execute(copy, dbFailOnError); }), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblClientInfo"), 0);

    db.Execute(copy, dbInconsistent);
    EXPECT_EQ(count("SELECT count(*) FROM tblClientInfo"), 2);
    EXPECT_EQ(value("SELECT group_concat(ClientInfoId) FROM tblClientInfo"),
              QStringLiteral("10,13"));
    // The skipped rows are not counted: 2, not the 4 rows selected.
    EXPECT_EQ(db.GetRecordsAffected(), 2);
}

TEST_F(Database, AlterTableAddColumnTwiceIs3380)
{
    db.Execute(QStringLiteral("ALTER TABLE tblClient ADD COLUMN LongName TEXT(255);"),
               dbFailOnError);
    EXPECT_EQ(errorOf([&] {
                  db.Execute(QStringLiteral("ALTER TABLE tblClient ADD COLUMN LongName TEXT(255);"),
                             dbFailOnError);
              }),
              3380);
    // The schema change reaches statements translated before it.
    db.Execute(QStringLiteral("UPDATE tblClient SET LongName = 'x'"), dbFailOnError);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("tblClient"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("LongName")).toString(), QStringLiteral("x"));
}

TEST_F(Database, Properties)
{
    EXPECT_EQ(db.GetProperty(QStringLiteral("SchemaVersion")).toLong(), 2020);
    EXPECT_EQ(db.GetProperty(QStringLiteral("SchemaVersion")).type(), int(dbLong));
    EXPECT_EQ(errorOf([&] { db.GetProperty(QStringLiteral("Missing")); }), 3270);
    // Property names ignore case, so "schemaversion" collides with the existing "SchemaVersion".
    EXPECT_EQ(errorOf([&] {
                  db.CreateProperty(QStringLiteral("schemaversion"), dbLong,
                                    Value(std::int32_t(1)));
              }),
              3367);
    db.CreateProperty(QStringLiteral("Other"), dbText, Value("abc"));
    EXPECT_EQ(db.GetProperty(QStringLiteral("OTHER")).toString(), QStringLiteral("abc"));
    db.SetProperty(QStringLiteral("Other"), Value("def"));
    EXPECT_EQ(db.GetProperty(QStringLiteral("Other")).toString(), QStringLiteral("def"));
    // SetProperty changes an existing property but does not create a missing one; that takes
    // CreateProperty.
    EXPECT_EQ(errorOf([&] { db.SetProperty(QStringLiteral("Missing"), Value("x")); }), 3270);
}

TEST_F(Database, StoredQueriesAndTheirSources)
{
    CDaoQueryDef all(&db);
    all.Create(
        QStringLiteral("qryClients"),
        QStringLiteral("SELECT tblClient.ClientName AS Name, tblClient.ClientId FROM tblClient "
                       "WHERE tblClient.Private = No ORDER BY tblClient.ClientName;"));
    CDaoQueryDef byId(&db);
    byId.Create(
        QStringLiteral("qryClientById"),
        QStringLiteral(
            "PARAMETERS EntryId Long; SELECT * FROM tblClient WHERE ClientId = [EntryId];"));
    EXPECT_EQ(db.GetQueryDefNames(),
              (QStringList{QStringLiteral("qryClientById"), QStringLiteral("qryClients")}));
    EXPECT_EQ(errorOf([&] {
                  CDaoQueryDef again(&db);
                  again.Create(QStringLiteral("QRYCLIENTS"), QStringLiteral("SELECT 1"));
              }),
              3012);
    // A parameterless SELECT is also a view that other statements join.
    EXPECT_EQ(
        count("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = 'qryClients'"), 1);
    // The query with a parameter is stored without a view, as an SQLite view cannot contain
    // parameters.
    EXPECT_EQ(
        count("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = 'qryClientById'"),
        0);
    CDaoRecordset joined(&db);
    joined.Open(dbOpenSnapshot,
                QStringLiteral("SELECT tblTime.TimeId, qryClients.Name FROM tblTime INNER JOIN "
                               "qryClients ON tblTime.ClientId = qryClients.ClientId "
                               "WHERE tblTime.TimeId = 3"));
    EXPECT_EQ(joined.GetFieldValue(QStringLiteral("Name")).toString(), QStringLiteral("Beta"));

    // Brackets and letter case make no difference when a stored query is named as the source.
    for (const QString &source : {QStringLiteral("[qryClients]"), QStringLiteral("qryclients")}) {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, source);
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).toString(), QStringLiteral("Acme"));
        EXPECT_TRUE(rs.CanUpdate()); // opened from its text, not from the view
    }
    CDaoRecordset table(&db);
    table.Open(dbOpenDynaset, QStringLiteral("[tblUser]"));
    EXPECT_EQ(table.GetFieldValue(QStringLiteral("UserName")).toString(), QStringLiteral("alice"));
    EXPECT_EQ(errorOf([&] {
                  CDaoRecordset rs(&db);
                  rs.Open(dbOpenDynaset, QStringLiteral("[qryMissing]"));
              }),
              3078);

    CDaoQueryDef open(&db);
    // A missing name gives 3265 when opened as a query definition, but 3078 above when used as the
    // source of a recordset.
    EXPECT_EQ(errorOf([&] { open.Open(QStringLiteral("qryMissing")); }), 3265);
    open.Open(QStringLiteral("QRYCLIENTBYID"));
    EXPECT_EQ(open.GetName(), QStringLiteral("qryClientById"));
    open.SetParamValue(QStringLiteral("[EntryId]"), Value(std::int32_t(2)));
    EXPECT_EQ(open.GetParamValue(QStringLiteral("entryid")).toLong(), 2);
    EXPECT_EQ(errorOf([&] { open.SetParamValue(QStringLiteral("Other"), Value(1.0)); }), 3265);
    CDaoRecordset rs(&db);
    rs.Open(&open, dbOpenDynaset);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(), QStringLiteral("Beta"));
    // New parameter values take effect at requery.
    rs.SetParamValue(QStringLiteral("EntryId"), Value(std::int32_t(1)));
    // The value 1 was set on the recordset, not on the query definition it was opened from, and
    // the rows move from Beta to Acme.
    rs.Requery();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(), QStringLiteral("Acme"));

    db.DeleteQueryDef(QStringLiteral("qryClients"));
    // Deleting the stored query must take its view along, or statements could still join it.
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE name = 'qryClients'"), 0);
    EXPECT_EQ(errorOf([&] { db.DeleteQueryDef(QStringLiteral("qryClients")); }), 3265);
}

TEST_F(Database, TemporaryQueryDefsTakeParametersByName)
{
    CDaoQueryDef qd(&db);
    qd.Create(QString(), QStringLiteral("UPDATE tblUser SET FullName = [pText] WHERE (UserId=2);"));
    EXPECT_TRUE(qd.IsTemporary());
    EXPECT_EQ(qd.GetParameterNames(), QStringList{QStringLiteral("pText")});
    // A parameter that was never set is an error, while one set to a null Value, as further down,
    // is valid and writes NULL.
    EXPECT_EQ(errorOf([&] { qd.Execute(dbFailOnError); }), 3061);
    qd.SetParamValue(QStringLiteral("[ptext]"), Value("Bob B'); DROP TABLE tblUser; --"));
    qd.Execute(dbFailOnError);
    EXPECT_EQ(qd.GetRecordsAffected(), 1);
    // The quote, semicolons and comment dashes arrive in the column unchanged, because the value
    // is treated as data and not as part of the SQL.
    EXPECT_EQ(value("SELECT FullName FROM tblUser WHERE UserId = 2"),
              QStringLiteral("Bob B'); DROP TABLE tblUser; --"));
    qd.SetParamValue(QStringLiteral("pText"), Value());
    qd.Execute(dbFailOnError);
    EXPECT_EQ(count("SELECT count(*) FROM tblUser WHERE UserId = 2 AND FullName IS NULL"), 1);

    CDaoQueryDef bad(&db);
    // Bad SQL is reported by Create already, not first by Execute, and leaves the object closed.
    EXPECT_NE(errorOf([&] { bad.Create(QString(), QStringLiteral("SELEKT nonsense FROM")); }), 0);
    EXPECT_FALSE(bad.IsOpen());
}

TEST_F(Database, ALinkToAMissingMasterFailsAndRealTablesAreNeverDropped)
{
    EXPECT_EQ(errorOf([&] {
                  db.CreateLinkedTable(
                      QStringLiteral("FMtblClient"), QStringLiteral("tblClient"),
                      QStringLiteral(";DATABASE=%1").arg(dir.file(QStringLiteral("master.mdb"))));
              }),
              3024);
    // DeleteTableDef does not find an ordinary table and answers as for an unknown name, so
    // tblClient must still exist afterwards.
    EXPECT_EQ(errorOf([&] { db.DeleteTableDef(QStringLiteral("tblClient")); }), 3265);
    EXPECT_TRUE(db.HasTable(QStringLiteral("TBLCLIENT")));
    // The failed CreateLinkedTable must leave no half-made link under the new name.
    EXPECT_FALSE(db.HasTable(QStringLiteral("FMtblClient")));
}
