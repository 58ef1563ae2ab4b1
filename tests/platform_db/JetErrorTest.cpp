// What the translator refuses, with Jet's codes, and that malformed input never crashes it.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

#include <random>

using jettest::Fixture;

namespace {

// One row of the refusal table: the statement handed to the translator, the exact code its
// exception must carry and a piece of text to look for in the message.
struct ErrorCase {
    const char *jet;
    int code;
    const char *inDescription; // a part the description must name; "" for any
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing row would be shown as raw bytes instead of its SQL.
void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.jet;
}

class JetErrors : public ::testing::TestWithParam<ErrorCase>
{};

// A row passes only when the call throws a CDaoException. An exception of another type is not
// caught here and reaches GoogleTest, which reports it as a failure of that row alone.
TEST_P(JetErrors, RaiseJetsCode)
{
    Fixture f;
    const ErrorCase &c = GetParam();
    try {
        f.jet(QString::fromUtf8(c.jet));
        // Reached only if the statement was accepted. FAIL() returns from the test body and throws
        // nothing by default, so the handler below does not see it.
        FAIL() << "no error";
    } catch (const hvdb::CDaoException &e) {
        EXPECT_EQ(e.code(), c.code) << e.description().toStdString();
        // The search is case-sensitive, so a fragment must be spelled as the message spells it.
        // The row that adds userid over the existing UserId looks for tblSync instead.
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.inDescription)))
            << e.description().toStdString();
    }
}

// Rows are grouped by the kind of refusal. One closing semicolon is no second statement: "ADD
// COLUMN UserId LONG;" gets as far as 3380, while "DirtyBits = 0;;" stops at 3142 and a lone ";"
// is a syntax error. The impossible dates #13/13/2024# and #2/30/2024# are syntax errors too,
// matching the literals that parseJetDate rejects. Names are compared without regard to case, both
// for the parameters x and X and for the column userid. A new kind of refusal needs its code here
// and, if malformed text can reach it, in the list checked further down.
const ErrorCase kErrors[] = {
    // one statement per text
    {"SELECT 1; SELECT 2", 3142, ""},
    {"DELETE * FROM tblSync; DROP TABLE tblUser", 3142, ""},
    {"UPDATE tblSync SET DirtyBits = 0;;", 3142, ""},
    // statements the engine does not run
    {"TRANSFORM Count(*) SELECT TableId FROM tblSync GROUP BY TableId PIVOT Deleted", 3000, ""},
    {"CREATE TABLE x (a LONG)", 3000, ""},
    {"DROP TABLE tblUser", 3000, ""},
    {"SELECT ClientId FROM tblClient UNION SELECT ProjectId FROM tblProject", 3000, ""},
    {"SELECT TOP 10 PERCENT ClientId FROM tblClient", 3000, ""},
    {"SELECT * INTO tblCopy FROM tblClient", 3000, ""},
    {"SELECT * FROM tblClient IN 'other.mdb'", 3000, ""},
    {"ALTER TABLE tblSync DROP COLUMN UserId", 3000, ""},
    {"UPDATE tblSync LEFT JOIN tblClient ON tblSync.SyncId = tblClient.SyncId SET "
     "tblSync.Deleted = Yes",
     3000, ""},
    // syntax errors name the offending token
    {"SELECT FROM tblClient", 3075, "FROM"},
    {"SELECT * FROM tblClient WHERE ClientId = ", 3075, ""},
    {"SELECT * FROM tblClient WHERE (ClientId = 1", 3075, ""},
    {"SELECT * FROM tblClient WHERE ClientId = 1)", 3075, ")"},
    {"SELECT * FROM tblClient WHERE ClientName = 'open", 3075, "'open"},
    {"SELECT * FROM tblClient WHERE ClientName = \"open", 3075, ""},
    {"SELECT [ClientName FROM tblClient", 3075, ""},
    {"SELECT * FROM tblTime WHERE StartTime > #13/13/2024#", 3075, "13/13/2024"},
    {"SELECT * FROM tblTime WHERE StartTime > #2/30/2024#", 3075, ""},
    {"SELECT * FROM tblTime WHERE StartTime > #1/1/2024", 3075, ""},
    {"SELECT * FROM tblClient WHERE ClientId ! 1", 3075, "!"},
    {"SELECT * FROM tblClient WHERE ClientId = 1 ClientId", 3075, "ClientId"},
    {"SELECT * FROM tblClient JOIN tblSync ON tblClient.SyncId = tblSync.SyncId", 3075, "JOIN"},
    {"SELECT * FROM tblClient INNER JOIN tblSync", 3075, ""},
    {"SELECT IsNull(1, 2)", 3075, "IsNull"},
    {"SELECT 'a' COLLATE hv_evil", 3075, "hv_evil"},
    {"SELECT Now(1)", 3075, ""},
    {"SELECT IIf(1, 2)", 3075, ""},
    {"PARAMETERS x Gizmo; SELECT [x]", 3075, "Gizmo"},
    {"PARAMETERS x Long SELECT [x]", 3075, ""},
    {"PARAMETERS x Long, X Text; SELECT [x]", 3075, ""},
    {"ALTER TABLE tblSync ADD COLUMN Flag WIDGET", 3075, "WIDGET"},
    {"UPDATE tblSync SET", 3075, ""},
    {"INSERT INTO tblCity (CityName) VALUES ('a', 'b')", 3075, ""},
    {"", 3075, ""},
    {";", 3075, ""},
    // unknown tables
    {"SELECT * FROM tblNoSuch", 3078, "tblNoSuch"},
    {"SELECT * FROM [qryNoSuch]", 3078, "qryNoSuch"},
    {"SELECT tblNoSuch.* FROM tblClient", 3078, "tblNoSuch"},
    {"DELETE * FROM tblNoSuch WHERE 1=1", 3078, ""},
    {"UPDATE tblNoSuch SET x = 1", 3078, ""},
    {"INSERT INTO tblNoSuch SELECT * FROM tblClient", 3078, ""},
    {"ALTER TABLE tblNoSuch ADD COLUMN x LONG", 3078, ""},
    {"ALTER TABLE tblSync ADD CONSTRAINT c FOREIGN KEY (UserId) REFERENCES tblNoSuch (UserId)",
     3078, ""},
    // INSERT by name: a source field the target lacks
    {"INSERT INTO tblCity SELECT tblClient.* FROM tblClient", 3127, "ClientId"},
    {"INSERT INTO tblCity (NoSuch) VALUES (1)", 3127, "NoSuch"},
    // one target per UPDATE; views are not written
    {"UPDATE tblSync INNER JOIN tblClient ON tblSync.SyncId = tblClient.SyncId SET "
     "tblSync.Deleted = Yes, "
     "tblClient.Private = Yes",
     3073, ""},
    {"UPDATE qryGetAllSyncableTimeCats SET HpcId = 1", 3073, ""},
    // unknown fields written
    {"UPDATE tblSync SET tblSync.NoSuch = 1", 3265, ""},
    {"ALTER TABLE tblSync ADD CONSTRAINT c FOREIGN KEY (NoSuch) REFERENCES tblUser (UserId)", 3265,
     ""},
    // ALTER on what exists already
    {"ALTER TABLE tblSync ADD COLUMN UserId LONG;", 3380, "UserId"},
    {"ALTER TABLE tblSync ADD COLUMN userid TEXT(10);", 3380, "tblSync"},
    {"ALTER TABLE tblSync ADD CONSTRAINT UserRelationship FOREIGN KEY (UserId) REFERENCES "
     "tblUser (UserId);",
     3012, "UserRelationship"},
};

// Each row becomes a test of its own under Table/JetErrors. That prefix keeps the parameterized
// suite apart from the plain TEST cases below, which are registered as JetErrors.
INSTANTIATE_TEST_SUITE_P(Table, JetErrors, ::testing::ValuesIn(kErrors));

// Garbage and near-misses: every outcome is a translation or a CDaoException, never a crash,
// a hang or another exception.
TEST(JetErrors, MalformedInputNeverCrashes)
{
    // One fixture serves all the inputs, so a statement that throws must leave the translator fit
    // for the next one.
    Fixture f;
    // The short entries stop in the middle of a construct or put a token where none fits. The long
    // ones at the end build deep nesting and long operator chains, such as 5000 open parentheses
    // or 10000 NOTs. Running out of stack on those would end the process, and no catch block could
    // turn that into a test failure. Some entries, such as the chain of additions, are valid SQL,
    // so success is accepted as well.
    QStringList inputs = {
        "(((((((((((((((((((((((((",
        "SELECT ((((((((((((((((((((((((((((((((((((((((((1",
        "#",
        "##",
        "[",
        "]",
        "`",
        "\"",
        "'",
        "SELECT 'a' & ",
        "SELECT * FROM (",
        "SELECT * FROM ()",
        "SELECT * FROM tblClient AS",
        "DELETE",
        "DELETE tblSync.",
        "DELETE tblSync.* FROM",
        "UPDATE",
        "UPDATE tblSync SET tblSync. = 1",
        "INSERT INTO",
        "INSERT INTO tblCity SELECT",
        "ALTER TABLE",
        "ALTER TABLE tblSync ADD",
        "ALTER TABLE tblSync ADD CONSTRAINT",
        "PARAMETERS",
        "PARAMETERS ;",
        "SELECT 1 BETWEEN 2",
        "SELECT 1 IN ()",
        "SELECT 1 IS 2",
        "SELECT NOT",
        "SELECT -",
        "SELECT 1e",
        "SELECT .5.5",
        "SELECT 1..2",
        "SELECT COUNT(*",
        "SELECT f(,)",
        "SELECT *.*",
        "SELECT t.*.* FROM tblClient t",
        "SELECT \xe2\x82\xac",
        "SELECT Yes.No",
        "SELECT On(1)",
        "SELECT [] FROM tblClient",
        "SELECT # 1/1/2024#",
        "SELECT #25:00#",
        "SELECT #1/1/10000#",
        "SELECT * FROM tblClient ORDER BY",
        "SELECT * FROM tblClient GROUP",
        "SELECT * FROM tblClient c c",
        "SELECT * FROM tblClient, tblClient",
        "SELECT EXISTS",
        "SELECT EXISTS (",
        "SELECT (SELECT)",
        "SELECT 1 FROM tblClient WHERE ClientId IN (SELECT",
        QString(5000, u'('),
        QStringLiteral("SELECT ") + QString(3000, u'-') + QStringLiteral("1"),
        QStringLiteral("SELECT 1") + QStringLiteral(" + 1").repeated(2000),
        QStringLiteral("SELECT 1") + QStringLiteral(" & 1").repeated(40000),
        QStringLiteral("SELECT * FROM tblClient WHERE ") + QStringLiteral("NOT ").repeated(10000)
            + QStringLiteral("1"),
    };
    // Random cuts and splices of real statements.
    const QStringList seeds = {
        "SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref ON "
        "tblUser.UserPrefId = "
        "tblUserPref.UserPrefId WHERE (((tblUser.UserName)='XXX'));",
        "DELETE tblSync.* FROM tblSync INNER JOIN tblTable ON tblSync.TableId = "
        "tblTable.TableId WHERE "
        "(((tblSync.Deleted)=Yes) AND ((tblTable.TableName)='tblTime'));",
        "UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.ModTime = Now() WHERE "
        "(((tblSync.SyncId)=1));",
        "PARAMETERS EntryId Long; SELECT * FROM tblTime WHERE StartTime Between #1/1/2024# And "
        "#12/31/2024# "
        "AND TimeId = [EntryId] AND Reference Like \"a*\" & 'b'",
        "INSERT INTO tblContact SELECT tblClient.ClientId FROM tblClient",
    };
    // The seed is fixed and the engine's output is used directly, without a distribution, so each
    // run and each standard library builds the same 600 strings. Adding a seed statement or
    // another draw changes the inputs that follow.
    std::mt19937 rng(20261231);
    for (int i = 0; i < 600; ++i) {
        QString s = seeds[int(rng() % seeds.size())];
        // The + 1 lets the cut fall after the last character: a text of 10 characters gives 0 to
        // 10. Case 0 can therefore keep the whole statement or nothing, and case 2 can append.
        const int cut = int(rng() % (s.size() + 1));
        switch (rng() % 4) {
        case 0:
            s = s.left(cut);
            break;
        case 1:
            // Removes 0 to 7 characters. A count that runs past the end is clipped by QString, and
            // a count of 0 leaves the statement as it was.
            s.remove(cut, int(rng() % 8));
            break;
        case 2:
            // The literal holds 12 characters, so the modulus must grow with it. A larger one
            // would read the terminator or beyond.
            s.insert(cut, QString(QChar(u"()[]#'\",.;*&"[rng() % 12])));
            break;
        default:
            // Joins the head of one statement to the tail of another, or of the same one, starting
            // 0 to 39 characters in. The seeds are all longer than that, so the tail is never
            // empty.
            s = s.left(cut) + seeds[int(rng() % seeds.size())].mid(int(rng() % 40));
            break;
        }
        inputs << s;
    }
    for (const QString &in : inputs) {
        try {
            const auto t = f.translate(in);
            (void)t;
        } catch (const hvdb::CDaoException &e) {
            // 3012 and 3380 are left out on purpose of the check: the ALTER inputs here all break
            // off before they name anything new, and none of the seeds is an ALTER.
            EXPECT_TRUE(e.code() == 3000 || e.code() == 3075 || e.code() == 3078 || e.code() == 3142
                        || e.code() == 3127 || e.code() == 3073 || e.code() == 3265)
                << e.code() << " for " << in.toStdString();
            EXPECT_FALSE(e.description().isEmpty());
        } catch (...) {
            // Names the input and lets the loop go on. An exception that left the test body would
            // skip the remaining inputs.
            ADD_FAILURE() << "unexpected exception for " << in.toStdString();
        }
    }
}

// Translations that succeed produce SQL that SQLite accepts as one statement.
TEST(JetErrors, TranslatedTextIsOneStatement)
{
    Fixture f;
    // Semicolons and double hyphens stand inside string literals and a bracketed name. They must
    // stay data and neither end the statement nor begin a comment in the SQLite text.
    for (const char *jet :
         {"SELECT ';' & \"; DROP TABLE tblUser; --\" FROM tblClient", "SELECT [a;b] FROM tblClient",
          "UPDATE tblClient SET ClientName = '--' WHERE ClientId = 1"}) {
        SCOPED_TRACE(jet);
        const auto t = f.translate(QString::fromUtf8(jet));
        // The bytes are kept in a variable because tail will point into them and is read after the
        // prepare call has returned.
        const QByteArray sql = t.sql.toUtf8();
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        // SQLite compiles only the first statement and sets tail to the text after it, so an
        // SQLITE_OK alone would not show that there is just one.
        ASSERT_EQ(sqlite3_prepare_v2(f.db(), sql.constData(), int(sql.size()), &st, &tail),
                  SQLITE_OK)
            << sqlite3_errmsg(f.db());
        sqlite3_finalize(st);
        EXPECT_EQ(QByteArray(tail).trimmed(), QByteArray());
    }
    // COUNT(*) gives one row whatever the number of users, so this checks that tblUser can still
    // be queried and not how many rows it has.
    EXPECT_EQ(f.query("SELECT COUNT(*) FROM tblUser").size(), 1u);
}

} // namespace
