// The document's schema step on generated databases of each schema level.

#include "HoravantDoc.h"
#include "MessageBox.h"

#include "TestSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

#include <optional>
#include <vector>

namespace {

struct Message {
    QString text;
    unsigned type;
};

// Raw access for setting up and inspecting the file below the engine.
std::optional<QString> rawValue(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    std::optional<QString> result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

void rawExec(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

bool hasColumn(const QString &path, const char *table, const char *column)
{
    return rawValue(path,
                    QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') WHERE name = '%2'")
                        .arg(QLatin1String(table), QLatin1String(column)))
        == QStringLiteral("1");
}

bool hasUserRelationship(const QString &path)
{
    return rawValue(path, QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('tblSync') "
                                         "WHERE \"table\" = 'tblUser' AND \"from\" = 'UserId'"))
        == QStringLiteral("1");
}

// The version property as the program reads it; nullopt when missing.
std::optional<int> schemaVersion(const QString &path)
{
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase db(&ws);
    db.Open(path);
    try {
        return db.GetProperty(QStringLiteral("SchemaVersion")).toLong();
    } catch (const hvdb::CDaoException &e) {
        EXPECT_EQ(e.code(), hvdb::errPropertyNotFound);
        return std::nullopt;
    }
}

class SchemaStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetMessageBoxHandler([this](const QString &text, unsigned type) {
            messages.push_back({text, type});
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    // One start of the program on the file: open, schema step, close.
    void start(const QString &path)
    {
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
    const QString path = hvtest::makeDatabase(dir, QStringLiteral("old.mdb"),
                                              hvmkdb::SchemaLevel::Pre2020);
    rawExec(path, "INSERT INTO tblSync (SyncId, TableId, HpcId) VALUES (41, 5, 7);");
    ASSERT_FALSE(hasColumn(path, "tblSync", "UserId"));

    start(path);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2020);
    EXPECT_TRUE(hasColumn(path, "tblSync", "UserId"));
    EXPECT_TRUE(hasColumn(path, "tblQuickBooks", "LongName"));
    EXPECT_TRUE(hasUserRelationship(path));
    // The rows and the views over the rebuilt table survive.
    EXPECT_EQ(rawValue(path, QStringLiteral("SELECT HpcId FROM tblSync WHERE SyncId = 41")),
              QStringLiteral("7"));
    EXPECT_EQ(rawValue(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(rawValue(path, QStringLiteral("SELECT count(*) FROM qryGetAllSyncableTimeCats")),
              QStringLiteral("0"));
    // The relationship holds: a handheld row cannot name a missing user.
    {
        hvdb::CDaoDatabase db;
        db.Open(path);
        try {
            db.Execute(QStringLiteral("UPDATE tblSync SET tblSync.UserId = 999 WHERE (SyncId=41);"),
                       hvdb::dbFailOnError);
            ADD_FAILURE() << "a missing user was accepted";
        } catch (const hvdb::CDaoException &e) {
            EXPECT_EQ(e.code(), hvdb::errRelatedRequired);
        }
    }

    // The second start runs no statement: a writer holding the file would otherwise make one
    // fail with a message.
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase writer(&ws);
    writer.Open(path);
    ws.BeginTrans();
    writer.Execute(QStringLiteral("UPDATE tblTable SET TableName = TableName WHERE TableId = 1"),
                   hvdb::dbFailOnError);
    start(path);
    ws.Rollback();
    EXPECT_TRUE(messages.empty());
}

TEST_F(SchemaStep, ColumnsWithoutTheVersionGetTheVersionSilently)
{
    const QString path = hvtest::makeDatabase(dir);
    rawExec(path, "DELETE FROM MSysHvProperties WHERE Name = 'SchemaVersion';");
    ASSERT_EQ(schemaVersion(path), std::nullopt);

    start(path);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2020);
}

TEST_F(SchemaStep, AVersionBelow2020RunsTheStatementsAtEveryStartAndIsNeverRaised)
{
    const QString path = hvtest::makeDatabase(dir, QStringLiteral("v2019.mdb"),
                                              hvmkdb::SchemaLevel::Pre2020);
    {
        hvdb::CDaoDatabase db;
        db.Open(path);
        db.CreateProperty(QStringLiteral("SchemaVersion"), hvdb::dbLong,
                          hvdb::Value(std::int32_t(2019)));
    }

    start(path);   // the statements run although the property exists
    EXPECT_TRUE(hasColumn(path, "tblSync", "UserId"));
    EXPECT_TRUE(hasUserRelationship(path));
    EXPECT_TRUE(hasColumn(path, "tblQuickBooks", "LongName"));
    EXPECT_EQ(schemaVersion(path), 2019);

    start(path);   // and again, meeting the existing column without a word
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2019);
}

// A failure other than an existing column shows the message and leaves the version missing, so
// the next start tries again and completes the schema.
TEST_F(SchemaStep, AFailedStepLeavesTheVersionMissingForTheNextStart)
{
    const QString path = hvtest::makeDatabase(dir, QStringLiteral("locked.mdb"),
                                              hvmkdb::SchemaLevel::Pre2020);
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
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QLatin1String("CHoravantDoc::UpdateVersion() ")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.endsWith(QLatin1String("\n")));
    EXPECT_EQ(messages[0].type & 0xF0u, unsigned(MB_ICONSTOP));
    EXPECT_EQ(schemaVersion(path), std::nullopt);
    EXPECT_FALSE(hasColumn(path, "tblSync", "UserId"));

    messages.clear();
    start(path);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(schemaVersion(path), 2020);
    EXPECT_TRUE(hasUserRelationship(path));
    EXPECT_TRUE(hasColumn(path, "tblQuickBooks", "LongName"));
}

TEST_F(SchemaStep, DoesNothingWithoutAnOpenDatabase)
{
    CHoravantDoc doc;
    doc.m_strDBPath = dir.file(QStringLiteral("none.mdb"));
    doc.UpdateVersion();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFile::exists(doc.m_strDBPath));
}

} // namespace
