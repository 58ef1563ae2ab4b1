// The translation cache: bounded, least recently used out first; INSERT texts that differ only
// in their literals share one statement and write exactly what their own texts say.

#include "EngineFixture.h"
#include "QtPrinters.h"

#include "../../platform/db/src/DatabaseImpl.h"
#include "../../platform/db/src/TranslationCache.h"

#include <gtest/gtest.h>

using namespace hvdb;
using namespace enginetest;

namespace {

TranslationCache::Entry entry()
{
    return TranslationCache::Entry{std::make_shared<const jet::Translation>(), {}, {}, {}};
}

TEST(TranslationCacheLru, DropsTheLeastRecentlyUsed)
{
    TranslationCache cache(3);
    for (const char *key : {"a", "b", "c"})
        cache.insert(QString::fromLatin1(key), entry());
    ASSERT_NE(cache.find(QStringLiteral("a")), nullptr); // a is now the most recent
    cache.insert(QStringLiteral("d"), entry());          // b goes
    EXPECT_EQ(cache.size(), 3);
    EXPECT_EQ(cache.find(QStringLiteral("b")), nullptr);
    for (const char *key : {"a", "c", "d"})
        EXPECT_NE(cache.find(QString::fromLatin1(key)), nullptr) << key;
    // Storing a key again replaces it and takes no second place.
    const auto replacement = std::make_shared<const jet::Translation>();
    cache.insert(QStringLiteral("c"), {replacement, {}, {}, {}});
    EXPECT_EQ(cache.size(), 3);
    EXPECT_EQ(cache.find(QStringLiteral("c"))->translation, replacement);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.find(QStringLiteral("a")), nullptr);
}

using ExecuteTexts = EngineTest;

// Every distinct text translated once stays within the cache's bound, the texts of one
// literal shape in a single entry.
TEST_F(ExecuteTexts, CacheStaysBoundedHoweverManyTextsRun)
{
    for (int i = 0; i < 1000; ++i) {
        db.Execute(QStringLiteral("UPDATE tblClient SET Rate = %1 WHERE ClientId = 1").arg(i),
                   dbFailOnError);
        db.Execute(QStringLiteral("INSERT INTO tblSync (TableId, HpcId) VALUES (5, %1)").arg(i),
                   dbFailOnError);
    }
    EXPECT_LE(db.impl()->translations().size(), TranslationCache::kCapacity);
    EXPECT_EQ(value("SELECT Rate FROM tblClient WHERE ClientId = 1"), QStringLiteral("999.0"));
    EXPECT_EQ(count("SELECT count(DISTINCT HpcId) FROM tblSync WHERE TableId = 5 AND SyncId > 2"),
              1000);
    // A text used again after a thousand others is translated again and still right.
    db.Execute(QStringLiteral("UPDATE tblClient SET Rate = 0 WHERE ClientId = 1"), dbFailOnError);
    EXPECT_EQ(value("SELECT Rate FROM tblClient WHERE ClientId = 1"), QStringLiteral("0.0"));
}

struct InsertCase {
    const char *values;   // the VALUES list written into tblAny (A, B)
    const char *expected; // typeof and value of the two columns, as SQLite gives them
};

// One text after the other, each shape's statement reused: every row holds exactly the values
// and types its own text gives (the types SQLite gives literals).
TEST_F(ExecuteTexts, InsertsOfOneShapeWriteTheirOwnLiterals)
{
    rawExec(path, QStringLiteral("CREATE TABLE tblAny (AnyId INTEGER PRIMARY KEY, A, B)"));
    const InsertCase cases[] = {
        {"('Alpha', 1)", "text:Alpha|integer:1"},
        {"('Beta', 2.5)", "text:Beta|real:2.5"},
        {"('It''s', 007)", "text:It's|integer:7"},
        {"(\"say \"\"hi\"\"\", .5)", "text:say \"hi\"|real:0.5"},
        {"('Ünïcødé ✓', 1e3)", "text:Ünïcødé ✓|real:1000.0"},
        {"('big', 99999999999999999999)", "text:big|real:1.0e+20"},
        {"(9223372036854775807, -9223372036854775807)",
         "integer:9223372036854775807|integer:-9223372036854775807"},
        {"('neg', -5)", "text:neg|integer:-5"},
        {"('point', 1.)", "text:point|real:1.0"},
        {"('', 0)", "text:|integer:0"},
        {"(Null, Yes)", "null:|integer:1"},
        {"('a' & 'b' & 3, 1 + 2)", "text:ab3|integer:3"},
        {"('1', 0.1)", "text:1|real:0.1"},
        {"(#1/15/2024#, #1/15/2024 9:00#)", "real:45306.0|real:45306.375"},
        {"('Alpha', 1)", "text:Alpha|integer:1"},
    };
    for (const InsertCase &c : cases) {
        SCOPED_TRACE(c.values);
        for (int options : {int(dbFailOnError), 0}) {
            db.Execute(QStringLiteral("INSERT INTO tblAny (A, B) VALUES ")
                           + QString::fromUtf8(c.values),
                       options);
            EXPECT_EQ(db.GetRecordsAffected(), 1);
            EXPECT_EQ(value("SELECT typeof(A) || ':' || coalesce(A, '') || '|' || typeof(B) || "
                            "':' || coalesce(B, '') FROM tblAny ORDER BY AnyId DESC LIMIT 1"),
                      QString::fromUtf8(c.expected));
        }
    }
}

// Failures of one text leave the shared statement ready for the next text of its shape.
TEST_F(ExecuteTexts, FailuresOfOneTextLeaveTheShapeUsable)
{
    const QString shape =
        QStringLiteral("INSERT INTO tblTime (ClientId, Reference) VALUES (%1, %2)");
    db.Execute(shape.arg(1).arg(QStringLiteral("'first'")), dbFailOnError);
    // A client that does not exist: 3201, and nothing written.
    const auto fk = hvtest::capture(
        [&] { db.Execute(shape.arg(77).arg(QStringLiteral("'orphan'")), dbFailOnError); });
    ASSERT_TRUE(fk.has_value());
    EXPECT_EQ(fk->code(), 3201);
    EXPECT_TRUE(fk->description().contains(QLatin1String("'tblClient'"))) << fk->what();
    // Without dbFailOnError Jet skips the row silently.
    db.Execute(shape.arg(77).arg(QStringLiteral("'skipped'")));
    EXPECT_EQ(db.GetRecordsAffected(), 0);
    // A date that is none, a text too long for its field.
    EXPECT_EQ(errorOf([&] {
                  db.Execute(QStringLiteral("INSERT INTO tblTime (ClientId, StartTime) VALUES "
                                            "(1, #2/30/2024#)"),
                             dbFailOnError);
              }),
              3075);
    EXPECT_EQ(errorOf([&] {
                  db.Execute(QStringLiteral("INSERT INTO tblClient (ClientName) VALUES ('%1')")
                                 .arg(QString(65, u'x')),
                             dbFailOnError);
              }),
              3163);
    db.Execute(shape.arg(2).arg(QStringLiteral("'second'")), dbFailOnError);
    EXPECT_EQ(value("SELECT group_concat(Reference, ',') FROM tblTime WHERE TimeId > 4"),
              QStringLiteral("first,second"));
}

// Parameters beside the literals, a TOP inside the list (it stays part of the text), and a
// change of the table between two texts of one shape.
TEST_F(ExecuteTexts, ParametersSubqueriesAndSchemaChanges)
{
    CDaoQueryDef qd(&db);
    qd.Create(QString(),
              QStringLiteral("PARAMETERS [who] Text; INSERT INTO tblUser (UserName, "
                             "FullName) VALUES ([who], 'Full ' & [who])"));
    qd.SetParamValue(QStringLiteral("who"), Value("carol"));
    qd.Execute(dbFailOnError);
    EXPECT_EQ(value("SELECT FullName FROM tblUser WHERE UserName = 'carol'"),
              QStringLiteral("Full carol"));

    // Unknown names are parameters; without a value the text fails as Jet's does.
    EXPECT_EQ(errorOf([&] {
                  db.Execute(QStringLiteral("INSERT INTO tblUser (UserName) VALUES (NoSuchName)"),
                             dbFailOnError);
              }),
              3061);

    for (int top : {1, 2}) {
        db.Execute(QStringLiteral("INSERT INTO tblSync (TableId, HpcId) VALUES (9, (SELECT "
                                  "Count(*) FROM tblTime WHERE TimeId IN (SELECT TOP %1 TimeId "
                                  "FROM tblTime ORDER BY TimeId)))")
                       .arg(top),
                   dbFailOnError);
    }
    EXPECT_EQ(value("SELECT group_concat(HpcId, ',') FROM tblSync WHERE TableId = 9"),
              QStringLiteral("1,2"));

    const QString shape = QStringLiteral("INSERT INTO tblActivity (ActivityName) VALUES ('%1')");
    rawExec(path,
            QStringLiteral("CREATE TABLE tblActivity (ActivityId INTEGER PRIMARY KEY "
                           "AUTOINCREMENT, ActivityName VARCHAR(64))"));
    db.Execute(shape.arg(QStringLiteral("Design")), dbFailOnError);
    db.Execute(QStringLiteral("ALTER TABLE tblActivity ADD COLUMN Code TEXT(10)"), dbFailOnError);
    db.Execute(shape.arg(QStringLiteral("Build")), dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO tblActivity (ActivityName, Code) VALUES ('Test', 'T')"),
               dbFailOnError);
    EXPECT_EQ(value("SELECT group_concat(ActivityName || '/' || coalesce(Code, '-'), ',') FROM "
                    "tblActivity"),
              QStringLiteral("Design/-,Build/-,Test/T"));
}

} // namespace
