// The translator's view of a connection's schema, and that it follows schema changes.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using jettest::Fixture;

namespace {

TEST(JetCatalog, ResolvesNamesColumnsAndKeys)
{
    Fixture f;
    const auto catalog = hvdb::jet::makeConnectionCatalog(f.db());
    bool isView = true;
    EXPECT_EQ(catalog->resolveTable(QStringLiteral("TBLQUICKBOOKS"), &isView)
                  .value_or(QString())
                  .toStdString(),
              "tblQuickBooks");
    EXPECT_FALSE(isView);
    EXPECT_EQ(catalog->resolveTable(QStringLiteral("qrygetallsyncabletimecats"), &isView)
                  .value_or(QString())
                  .toStdString(),
              "qryGetAllSyncableTimeCats");
    EXPECT_TRUE(isView);
    EXPECT_FALSE(catalog->resolveTable(QStringLiteral("tblNoSuch"), nullptr).has_value());
    EXPECT_FALSE(catalog->linkTarget(QStringLiteral("FMtblSync")).has_value());

    const auto cols = catalog->columns(QStringLiteral("tblSync"));
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.front().name.toStdString(), "SyncId");
    EXPECT_TRUE(cols.front().primaryKey);
    EXPECT_EQ(cols.front().declType.toStdString(), "INTEGER");
    const auto deleted =
        std::find_if(cols.begin(), cols.end(), [](const auto &c) { return c.name == "Deleted"; });
    ASSERT_NE(deleted, cols.end());
    EXPECT_TRUE(deleted->notNull);
    EXPECT_EQ(deleted->defaultSql.toStdString(), "0");

    const auto fks = catalog->foreignKeys(QStringLiteral("tblSync"));
    ASSERT_EQ(fks.size(), 1u);
    EXPECT_EQ(fks[0].fromColumn.toStdString(), "UserId");
    EXPECT_EQ(fks[0].toTable.toStdString(), "tblUser");
    EXPECT_EQ(fks[0].toColumn.toStdString(), "UserId");
    // "REFERENCES t" without a column names t's key.
    const auto info = catalog->foreignKeys(QStringLiteral("tblClientInfo"));
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].toColumn.toStdString(), "ClientId");
}

TEST(JetCatalog, FollowsSchemaChanges)
{
    Fixture f;
    const auto catalog = hvdb::jet::makeConnectionCatalog(f.db());
    const qint64 before = catalog->schemaVersion();
    const size_t n = catalog->columns(QStringLiteral("tblCity")).size();
    EXPECT_FALSE(catalog->resolveTable(QStringLiteral("tblNew"), nullptr).has_value());

    f.exec("ALTER TABLE tblCity ADD COLUMN Region VARCHAR(20); CREATE TABLE tblNew (NewId INTEGER "
           "PRIMARY KEY)");
    EXPECT_NE(catalog->schemaVersion(), before);
    EXPECT_EQ(catalog->columns(QStringLiteral("tblCity")).size(), n + 1);
    EXPECT_TRUE(catalog->resolveTable(QStringLiteral("tblNew"), nullptr).has_value());

    // The temp schema (where ODBC links live) counts too.
    const qint64 mid = catalog->schemaVersion();
    f.exec("CREATE TEMP TABLE FMtblTemp (a INTEGER)");
    EXPECT_NE(catalog->schemaVersion(), mid);
    EXPECT_TRUE(catalog->resolveTable(QStringLiteral("fmtbltemp"), nullptr).has_value());
}

} // namespace
