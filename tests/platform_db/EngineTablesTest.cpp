// The engine's own tables (the stored-query catalog, the properties, SQLite's AutoNumber
// counters) are read by statements but changed only through the engine's calls.

#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace hvdb;
using namespace enginetest;

namespace {

class EngineTables : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CDaoQueryDef qd(&db);
        qd.Create(QStringLiteral("qryUsers"), QStringLiteral("SELECT UserName FROM tblUser"));
    }
    // Everything the engine keeps in its own tables, as text.
    QString engineState() const
    {
        return value("SELECT (SELECT group_concat(Name || ':' || Type || ':' || SQL, '|') FROM "
                     "MSysHvQueryDefs) || '/' || (SELECT group_concat(Name || '=' || Value, '|') "
                     "FROM MSysHvProperties) || '/' || (SELECT group_concat(name || '=' || seq, "
                     "'|') FROM sqlite_sequence) || '/' || (SELECT count(*) FROM pragma_table_info("
                     "'MSysHvProperties'))");
    }
};

struct Refusal {
    const char *jet;
    int code;
    const char *table;
};

TEST_F(EngineTables, StatementsThatWriteThemAreRefused)
{
    const Refusal cases[] = {
        {"UPDATE MSysHvQueryDefs SET SQL = 'DELETE FROM tblUser' WHERE Name = 'qryUsers'", 3108,
         "MSysHvQueryDefs"},
        {"UPDATE msyshvquerydefs SET [Type] = 32", 3108, "MSysHvQueryDefs"},
        {"UPDATE MSysHvQueryDefs INNER JOIN tblUser ON MSysHvQueryDefs.Name = tblUser.UserName "
         "SET MSysHvQueryDefs.SQL = 'x'",
         3108, "MSysHvQueryDefs"},
        {"DELETE * FROM MSysHvQueryDefs", 3109, "MSysHvQueryDefs"},
        {"DELETE MSysHvQueryDefs.* FROM MSysHvQueryDefs INNER JOIN tblUser ON "
         "MSysHvQueryDefs.Name = tblUser.UserName",
         3109, "MSysHvQueryDefs"},
        {"INSERT INTO MSysHvQueryDefs (Name, Type, SQL) VALUES ('qryEvil', 0, 'DELETE FROM "
         "tblUser')",
         3107, "MSysHvQueryDefs"},
        {"INSERT INTO MSysHvQueryDefs (Name, SQL) SELECT UserName, FullName FROM tblUser", 3107,
         "MSysHvQueryDefs"},
        {"UPDATE MSysHvProperties SET [Value] = 1999 WHERE Name = 'SchemaVersion'", 3108,
         "MSysHvProperties"},
        {"DELETE FROM MSysHvProperties", 3109, "MSysHvProperties"},
        {"UPDATE sqlite_sequence SET seq = 0", 3108, "sqlite_sequence"},
        {"DELETE FROM sqlite_sequence", 3109, "sqlite_sequence"},
        {"ALTER TABLE MSysHvProperties ADD COLUMN Evil TEXT", 3111, "MSysHvProperties"},
    };
    db.Execute(QStringLiteral("INSERT INTO tblClient (ClientName) VALUES ('Gamma')"));
    const QString before = engineState();
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.jet);
        for (int options : {0, int(dbFailOnError)}) {
            const auto e = hvtest::capture([&] { db.Execute(QString::fromUtf8(c.jet), options); });
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->code(), c.code) << e->what();
            EXPECT_TRUE(e->description().contains(u'\'' + QString::fromUtf8(c.table) + u'\''))
                << e->what();
        }
        // Stored, the statement is refused as well.
        CDaoQueryDef qd(&db);
        EXPECT_EQ(errorOf([&] { qd.Create(QStringLiteral("qryEvil"), QString::fromUtf8(c.jet)); }),
                  c.code);
    }
    EXPECT_EQ(engineState(), before);
    const auto design = hvtest::capture(
        [&] { db.Execute(QStringLiteral("ALTER TABLE MSysHvProperties ADD COLUMN Evil TEXT")); });
    ASSERT_TRUE(design.has_value());
    EXPECT_EQ(design->description(),
              QStringLiteral("Couldn't create; no modify design permission "
                             "for table or query 'MSysHvProperties'."));
}

TEST_F(EngineTables, AreReadButNeverWrittenThroughARecordset)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT Name, SQL FROM MSysHvQueryDefs"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).toString(), QStringLiteral("qryUsers"));
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), 3027);
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), 3027);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), 3027);
    rs.Close();

    // Copying out of them is reading.
    db.Execute(QStringLiteral("UPDATE tblUser SET FullName = (SELECT SQL FROM MSysHvQueryDefs "
                              "WHERE Name = 'qryUsers') WHERE UserId = 2"),
               dbFailOnError);
    EXPECT_EQ(value("SELECT FullName FROM tblUser WHERE UserId = 2"),
              QStringLiteral("SELECT UserName FROM tblUser"));

    // The engine's own calls still change them.
    db.CreateProperty(QStringLiteral("Flag"), 4, Value(std::int32_t(1)));
    db.SetProperty(QStringLiteral("Flag"), Value(std::int32_t(2)));
    db.DeleteQueryDef(QStringLiteral("qryUsers"));
    EXPECT_EQ(value("SELECT group_concat(Name) FROM MSysHvQueryDefs"), QString());
    EXPECT_EQ(db.GetProperty(QStringLiteral("Flag")).toLong(), 2);
}

} // namespace
