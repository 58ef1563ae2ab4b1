// The document's schema step on generated databases of each schema level.

#include "core/HoravantDoc.h"
#include "core/MessageBox.h"

#include "support/RawDb.h"
#include "support/TestSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <optional>
#include <vector>

namespace {

using hvtest::RawDb;
using hvtest::schemaVersion;

// One captured message box. The type is kept beside the text so that a test can check the icon as
// well as the wording.
struct Message {
    QString text;
    unsigned type;
};

// Asks SQLite for the foreign keys declared on tblSync instead of trying one out. The count must
// be exactly 1, so a missing key and a key declared twice both give false.
bool hasUserRelationship(const QString &path)
{
    return RawDb(path).text(
               QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('tblSync') "
                              "WHERE \"table\" = 'tblUser' AND \"from\" = 'UserId'"))
        == QStringLiteral("1");
}

// Swaps the program's message box for a recorder during each test, so an empty `messages` means
// that the step stayed silent.
class SchemaStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so it must not outlive it: TearDown puts the previous
        // handler back. Answering IDOK lets the calling code go on without a user.
        m_previous = SetMessageBoxHandler([this](const QString &text, unsigned type) {
            messages.push_back({text, type});
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    // One start of the program on the file: open, schema step, close.
    void start(const QString &path)
    {
        // A new document for each call means that a second start knows only what the first one
        // left in the file.
        CHoravantDoc doc;
        doc.m_strDBPath = path;
        doc.m_db.Open(path);
        doc.UpdateVersion();
        doc.m_db.Close();
    }

    hvtest::TempDir dir;
    std::vector<Message> messages;

private:
    MessageBoxHandler m_previous;
};

TEST_F(SchemaStep, AnOldDatabaseGainsTheColumnsTheRelationshipAndTheVersion)
{
    const QString path =
        hvtest::makeDatabase(dir, QStringLiteral("old.mdb"), hvmkdb::SchemaLevel::Pre2020);
    // This row exists before the step runs. It is used twice below: to show that data survives,
    // and as the row that tries to name a missing user.
    RawDb(path).exec("INSERT INTO tblSync (SyncId, TableId, HpcId) VALUES (41, 5, 7);");
    // If the generated file already had the column, the checks after the step would prove nothing,
    // so the test stops here.
    ASSERT_FALSE(RawDb(path).hasColumn("tblSync", "UserId"));

    start(path);
    // The streamed text is evaluated only when the check fails, that is, when there is at least
    // one message, so front() is never called on an empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2020);
    EXPECT_TRUE(RawDb(path).hasColumn("tblSync", "UserId"));
    EXPECT_TRUE(RawDb(path).hasColumn("tblQuickBooks", "LongName"));
    EXPECT_TRUE(hasUserRelationship(path));
    // The rows and the views over the rebuilt table survive.
    EXPECT_EQ(RawDb(path).text(QStringLiteral("SELECT HpcId FROM tblSync WHERE SyncId = 41")),
              QStringLiteral("7"));
    EXPECT_EQ(RawDb(path).text(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(RawDb(path).text(QStringLiteral("SELECT count(*) FROM qryGetAllSyncableTimeCats")),
              QStringLiteral("0"));
    // The relationship holds: a handheld row cannot name a missing user.
    {
        hvdb::CDaoDatabase db;
        db.Open(path);
        try {
            db.Execute(QStringLiteral("UPDATE tblSync SET tblSync.UserId = 999 WHERE (SyncId=41);"),
                       hvdb::dbFailOnError);
            // Reached only if Execute does not throw. The code is compared in the handler because
            // an unrelated error, such as a bad statement, would throw too.
            ADD_FAILURE() << "a missing user was accepted";
        } catch (const hvdb::CDaoException &e) {
            EXPECT_EQ(e.code(), hvdb::errRelatedRequired);
        }
    }

    // The second start runs no statement: a writer holding the file would otherwise make one
    // fail with a message.
    hvdb::CDaoWorkspace ws;
    // The writer has a workspace of its own, so its transaction is separate from the connection
    // the document opens in start().
    hvdb::CDaoDatabase writer(&ws);
    writer.Open(path);
    ws.BeginTrans();
    // Setting the name to itself changes no data, but it is still a write, so SQLite keeps the
    // file's write lock for this connection until the Rollback.
    writer.Execute(QStringLiteral("UPDATE tblTable SET TableName = TableName WHERE TableId = 1"),
                   hvdb::dbFailOnError);
    start(path);
    ws.Rollback();
    EXPECT_TRUE(messages.empty());
}

TEST_F(SchemaStep, ColumnsWithoutTheVersionGetTheVersionSilently)
{
    const QString path = hvtest::makeDatabase(dir);
    // The version is a row of this table. Deleting it leaves a file that has the columns but
    // reports no version, which is not the same as a low version.
    RawDb(path).exec("DELETE FROM MSysHvProperties WHERE Name = 'SchemaVersion';");
    ASSERT_EQ(schemaVersion(path), std::nullopt);

    start(path);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2020);
}

TEST_F(SchemaStep, AVersionBelow2020RunsTheStatementsAtEveryStartAndIsNeverRaised)
{
    const QString path =
        hvtest::makeDatabase(dir, QStringLiteral("v2019.mdb"), hvmkdb::SchemaLevel::Pre2020);
    {
        // The block ends this connection before start() opens the file.
        hvdb::CDaoDatabase db;
        db.Open(path);
        db.CreateProperty(QStringLiteral("SchemaVersion"), hvdb::dbLong,
                          hvdb::Value(std::int32_t(2019)));
    }

    start(path); // the statements run although the property exists
    EXPECT_TRUE(RawDb(path).hasColumn("tblSync", "UserId"));
    EXPECT_TRUE(hasUserRelationship(path));
    EXPECT_TRUE(RawDb(path).hasColumn("tblQuickBooks", "LongName"));
    // Only a missing version is filled in with 2020. A stored 2019 stays 2019 even though the
    // columns and the relationship are now there, which is why the next start runs the statements
    // again.
    EXPECT_EQ(schemaVersion(path), 2019);

    start(path); // and again, meeting the existing column without a word
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2019);
}

// A failure other than an existing column shows the message and leaves the version missing, so
// the next start tries again and completes the schema.
TEST_F(SchemaStep, AFailedStepLeavesTheVersionMissingForTheNextStart)
{
    const QString path =
        hvtest::makeDatabase(dir, QStringLiteral("locked.mdb"), hvmkdb::SchemaLevel::Pre2020);
    {
        hvdb::CDaoWorkspace ws;
        hvdb::CDaoDatabase writer(&ws);
        writer.Open(path);
        ws.BeginTrans();
        writer.Execute(
            QStringLiteral("UPDATE tblTable SET TableName = TableName WHERE TableId = 1"),
            hvdb::dbFailOnError);
        // Runs while the writer still holds the lock, so the step's first write cannot succeed.
        start(path);
        ws.Rollback();
    }
    // One message, not one for each statement: the step ends at its first failure. The assertion
    // also guards the reads of messages[0] below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QLatin1String("CHoravantDoc::UpdateVersion() ")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.endsWith(QLatin1String("\n")));
    // The icon lies in bits 4 to 7 of the type. The mask drops the button bits, so 0x10 and 0x11
    // both compare as 0x10.
    EXPECT_EQ(messages[0].type & 0xF0u, unsigned(MB_ICONSTOP));
    EXPECT_EQ(schemaVersion(path), std::nullopt);
    EXPECT_FALSE(RawDb(path).hasColumn("tblSync", "UserId"));

    // Without this the message from the locked start would fail the next check.
    messages.clear();
    start(path);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2020);
    EXPECT_TRUE(hasUserRelationship(path));
    EXPECT_TRUE(RawDb(path).hasColumn("tblQuickBooks", "LongName"));
}

// The indexes of tblTime by name, with their columns ("ixA(UserId,StartTime) ixB(...)").
QString timeIndexes(const QString &path)
{
    // The inner group_concat joins one index's columns in key order, the outer one joins the
    // indexes in name order, so results can be compared as plain strings. Only names starting with
    // ixTimeUser are listed. With no match the result is an empty string.
    return RawDb(path)
        .text(QStringLiteral(
            "SELECT group_concat(name || '(' || columns || ')', ' ') FROM (SELECT m.name AS name, "
            "(SELECT group_concat(name) FROM (SELECT name FROM pragma_index_info(m.name) ORDER BY "
            "seqno)) AS columns FROM sqlite_master m WHERE m.type = 'index' AND m.tbl_name = "
            "'tblTime' AND m.name LIKE 'ixTimeUser%' ORDER BY m.name)"))
        .value_or(QString());
}

TEST_F(SchemaStep, AnOlderFileGetsTheTimeOverviewsIndexInPlaceOfItsOwn)
{
    const QString path = hvtest::makeDatabase(dir);
    const QString shipped = timeIndexes(path);
    // Column order matters: UserId is matched by equality, StartTime is the range and first sort
    // key, and TimeId breaks ties. The last three columns let the totals be computed without
    // reading the table.
    EXPECT_EQ(
        shipped,
        QStringLiteral("ixTimeUserStartTotals(UserId,StartTime,TimeId,Private,TimerOn,EndTime)"));
    // Puts the file in the older state, with the narrower index under its own name.
    RawDb(path).exec("DROP INDEX ixTimeUserStartTotals;"
                     "CREATE INDEX ixTimeUserStart ON tblTime (UserId, StartTime);");

    start(path);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    // Equality also proves that the old index is gone, since its name would be listed too.
    EXPECT_EQ(timeIndexes(path), shipped);
    // The overview's list comes in its order from the index, and its totals from the index alone.
    const auto plan = [&](const char *select, const char *order) {
        RawDb db(path);
        const QByteArray sql = QByteArray("EXPLAIN QUERY PLAN ") + select
            + " FROM tblTime WHERE UserId = 1 AND StartTime BETWEEN 1 AND 2 AND Private = 0 "
            + order;
        // Stays null if the statement does not prepare. The loop is then skipped, sqlite3_finalize
        // accepts null, and the check on the next line reports the failure.
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
        QString details;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            details += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)))
                + u'\n';
        sqlite3_finalize(st);
        return details;
    };
    // SQLite names a temporary B-tree in the plan when it has to sort the rows itself. Reference
    // is not in the index, so the table is still read, but in index order.
    EXPECT_FALSE(plan("SELECT Reference", "ORDER BY StartTime, TimeId")
                     .contains(QLatin1String("TEMP B-TREE")));
    EXPECT_TRUE(plan("SELECT count(*), sum(EndTime - StartTime), sum(TimerOn)", "")
                    .contains(QLatin1String("COVERING INDEX ixTimeUserStartTotals")));

    // Later starts write nothing: another program's writer does not hold them up.
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase writer(&ws);
    writer.Open(path);
    ws.BeginTrans();
    writer.Execute(QStringLiteral("UPDATE tblTable SET TableName = TableName WHERE TableId = 1"),
                   hvdb::dbFailOnError);
    // Time is measured because a failed index change shows no message, as the next test expects;
    // an empty `messages` alone would not reveal a blocked write.
    QElapsedTimer timer;
    timer.start();
    start(path);
    EXPECT_LT(timer.elapsed(), 4000); // a wait for the writer would last the 5 s timeout
    ws.Rollback();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(timeIndexes(path), shipped);
}

// A file that cannot take the index now keeps its own, without a message; a later start adds it.
TEST_F(SchemaStep, AnIndexThatCannotBeMadeNowIsLeftForTheNextStart)
{
    const QString path = hvtest::makeDatabase(dir);
    RawDb(path).exec("DROP INDEX ixTimeUserStartTotals;"
                     "CREATE INDEX ixTimeUserStart ON tblTime (UserId, StartTime);");
    {
        hvdb::CDaoWorkspace ws;
        hvdb::CDaoDatabase writer(&ws);
        writer.Open(path);
        ws.BeginTrans();
        writer.Execute(
            QStringLiteral("UPDATE tblTable SET TableName = TableName WHERE TableId = 1"),
            hvdb::dbFailOnError);
        start(path);
        ws.Rollback();
    }
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    // The old index must not be lost when its replacement cannot be made, or the file would be
    // left with neither.
    EXPECT_EQ(timeIndexes(path), QStringLiteral("ixTimeUserStart(UserId,StartTime)"));
    start(path);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(
        timeIndexes(path),
        QStringLiteral("ixTimeUserStartTotals(UserId,StartTime,TimeId,Private,TimerOn,EndTime)"));
}

TEST_F(SchemaStep, DoesNothingWithoutAnOpenDatabase)
{
    CHoravantDoc doc;
    doc.m_strDBPath = dir.file(QStringLiteral("none.mdb"));
    doc.UpdateVersion();
    EXPECT_TRUE(messages.empty());
    // Opening a missing path can create an empty database, so the test also checks that no file
    // appeared.
    EXPECT_FALSE(QFile::exists(doc.m_strDBPath));
}

} // namespace
