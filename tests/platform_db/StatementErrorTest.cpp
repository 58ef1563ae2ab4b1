// Statements SQLite refuses reach the caller with Jet's code and text, SQLite's message after
// it, through both ways the programs run statements (Execute and a recordset).

#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace hvdb;
using namespace enginetest;

namespace {

// Checks that statements SQLite refuses surface as exceptions with the expected code, opening text
// and closing message, and that a very long condition still runs. Each StatementCase pairs a
// statement with what its failure must carry; failure runs it and hands back the exception, if
// there was one, for the loop to compare. Cases are independent of one another, as a refused
// statement must leave the data unchanged.
struct StatementCase {
    const char *name;
    QString jet;
    int code;
    const char *text;    // Jet's text, as the description starts
    const char *message; // SQLite's, in parentheses after it
};

// Gives first followed by n copies of each: with "SELECT 1", " + 1" and 2000, a sum of 2,001 ones.
QString repeated(const QString &first, const QString &each, int n)
{
    return first + each.repeated(n);
}

class StatementErrors : public EngineTest
{
protected:
    // The failure of `jet` run as the programs run it: SELECTs opened as a snapshot, the rest
    // through Execute with dbFailOnError.
    std::optional<CDaoException> failure(const QString &jet)
    {
        return hvtest::capture([&] {
            // The test is case-sensitive and looks at the very first characters, so a query in the
            // table has to begin with SELECT in capitals to be opened as a set.
            if (jet.startsWith(QLatin1String("SELECT"))) {
                CDaoRecordset rs(&db);
                rs.Open(dbOpenSnapshot, jet);
            } else {
                db.Execute(jet, dbFailOnError);
            }
        });
    }
};

TEST_F(StatementErrors, CarryJetsCodeAndSqlitesMessage)
{
    // Each pass wraps the text in one more pair of brackets: 'a' becomes ('b' & 'a'), then ('b' &
    // ('b' & 'a')), up to 40 levels.
    QString nestedCalls = QStringLiteral("'a'");
    for (int i = 0; i < 40; ++i)
        nestedCalls = QStringLiteral("('b' & ") + nestedCalls + u')';
    // The two sub-select cases expect the same code although SQLite words them differently, and so
    // do the two statements that are too complex. A text may stop early, since only the start of
    // the description is compared with it.
    const StatementCase cases[] = {
        {"undefined function", QStringLiteral("SELECT String(300, 'x') FROM tblClient"), 3085,
         "Undefined function 'String' in expression.", "no such function: String"},
        {"undefined function in a write",
         QStringLiteral("UPDATE tblClient SET ClientName = StrConv(ClientName, 3)"), 3085,
         "Undefined function 'StrConv' in expression.", "no such function: StrConv"},
        {"ambiguous field",
         QStringLiteral("SELECT ClientId FROM tblClient INNER JOIN tblTime ON tblClient.ClientId "
                        "= tblTime.ClientId"),
         3079,
         "The specified field 'ClientId' could refer to more than one table listed in the FROM "
         "clause of your SQL statement.",
         "ambiguous column name: ClientId"},
        {"sub-select of two fields",
         QStringLiteral("SELECT ClientName FROM tblClient WHERE ClientId IN (SELECT ClientId, "
                        "TimeId FROM tblTime)"),
         3306, "You have written a subquery that can return more than one field",
         "sub-select returns 2 columns - expected 1"},
        {"sub-select of two fields in a write",
         QStringLiteral("DELETE FROM tblTime WHERE ClientId = (SELECT ClientId, ClientName FROM "
                        "tblClient WHERE ClientId = 1)"),
         3306, "You have written a subquery", "row value misused"},
        {"HAVING without an aggregate",
         QStringLiteral("SELECT ClientName FROM tblClient HAVING ClientId > 1"), 3122,
         "You tried to execute a query that does not include the specified expression "
         "'ClientId > 1' as part of an aggregate function.",
         "HAVING clause on a non-aggregate query"},
        {"2,000 chained + 1", repeated(QStringLiteral("SELECT 1"), QStringLiteral(" + 1"), 2000),
         3000, "Query expression too complex: '1 + 1 + 1", nullptr},
        {"calls nested deeper than SQLite parses", QStringLiteral("SELECT ") + nestedCalls, 3000,
         "Query expression too complex.", "parser stack overflow"},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = failure(c.jet);
        // Ends the test at the first statement that runs without an error, because the lines below
        // read the exception.
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->code(), c.code) << e->what();
        EXPECT_TRUE(e->description().startsWith(QString::fromUtf8(c.text))) << e->what();
        // The case of 2,000 additions names no SQLite message, so only its code and opening text
        // are checked.
        if (c.message) {
            EXPECT_TRUE(e->description().endsWith(u'(' + QString::fromUtf8(c.message) + u')'))
                << e->what();
        }
    }
    EXPECT_EQ(count("SELECT count(*) FROM tblTime"), 4); // nothing was written
}

// The statements the programs build from a selection of many items run.
TEST_F(StatementErrors, ManyTermsRun)
{
    QString where = QStringLiteral("ClientId = 1");
    // Adds ids 100 to 249, which makes 151 terms joined by OR.
    for (int i = 0; i < 150; ++i)
        where += QStringLiteral(" OR ClientId = %1").arg(100 + i);
    db.Execute(QStringLiteral("UPDATE tblTime SET Reference = 'picked' WHERE ") + where,
               dbFailOnError);
    EXPECT_EQ(db.GetRecordsAffected(), 2);
    CDaoRecordset rs(&db);
    // The same long condition is used again, now in a query opened as a dynaset, so both ways of
    // running it are covered.
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT TimeId, Reference FROM tblTime WHERE ") + where
                + QStringLiteral(" ORDER BY TimeId"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Reference")).toString(), QStringLiteral("picked"));
    // A dynaset counts the rows reached so far, so the count is complete only after moving to the
    // last one.
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

} // namespace
