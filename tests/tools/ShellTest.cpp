// The command-line programs: the engine shell hvdb and the generator hvmkdb, run as a user runs
// them.

#include "RawDb.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

using hvtest::RawDb;

// The exit code stays -1 unless the program started and ended normally, so a crash or a failed
// start can't pass for the 0, 1 or 2 that the tests expect.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program, hands it the input, waits for its end and then collects both streams whole.
// If it has not started within 10 seconds, the default Result comes back, with exit code -1 and
// empty texts.
Result run(const char *program, const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    Result r;
    if (!p.waitForStarted(10000))
        return r;
    if (!input.isEmpty())
        p.write(input);
    // Signals end of file once the pending input is written. Without it, a program that reads
    // standard input to its end would keep waiting until the 60 second limit.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Result hvdb(const QStringList &args, const QByteArray &input = QByteArray())
{
    return run(HVDB_EXECUTABLE, args, input);
}

// "code: description", one line.
const QRegularExpression kErrorLine(QStringLiteral("^\\d{4}: \\S.*\\n$"));

// GoogleTest builds a new fixture object for each test, so each one makes its own database and may
// change it without touching what the others see.
class Shell : public ::testing::Test
{
protected:
    void SetUp() override { path = hvtest::makeDatabase(dir); }
    hvtest::TempDir dir;
    QString path;
};

TEST_F(Shell, SelectPrintsAHeaderAndTabSeparatedRows)
{
    const Result r =
        hvdb({path,
              QStringLiteral(
                  "SELECT TableId, TableName FROM tblTable WHERE TableId <= 5 ORDER BY TableId;")});
    // Only ids 1 and 5 fall in the range. The whole output is compared, so row order matters and
    // the query needs its ORDER BY. The closing semicolon is accepted.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("TableId\tTableName\n1\ttblActivity\n5\ttblClient\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(Shell, SelectWithoutRowsPrintsTheHeaderOnly)
{
    const Result r = hvdb({path, QStringLiteral("SELECT ClientId, ClientName FROM tblClient")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("ClientId\tClientName\n"));
}

// A value holding a tab or a line end must not break the row into fields or lines.
TEST_F(Shell, EscapesTabsAndLineEndsInValues)
{
    // SQL gets a real tab, a real line feed and a single backslash, because C++ reads the doubled
    // one as one. The shell must print them as \t, \n and \\; doubling the backslash keeps a
    // literal one apart from an escape. The NULL code becomes an empty field, so the row ends with
    // a tab and the line end.
    RawDb(path).exec("INSERT INTO tblClient (ClientId, ClientName, ClientCode) "
                     "VALUES (1, 'A' || char(9) || 'B' || char(10) || 'C\\D', NULL)");
    const Result r = hvdb({path, QStringLiteral("SELECT ClientName, ClientCode FROM tblClient")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("ClientName\tClientCode\nA\\tB\\nC\\\\D\t\n"));
}

TEST_F(Shell, PrintsDatesAmountsAndFlagsReadably)
{
    // Dates are stored as days since 1899-12-30: 45292 is 2024-01-01 and the .5 is noon. The
    // amount prints with four decimals, while the plain number 0.5 stays short. Notes is not
    // inserted and prints as an empty field.
    RawDb(path).exec("INSERT INTO tblExpense (ExpenseId, ExpenseTime, ExpenseAmount, IsReceipt, "
                     "ExchangeRate) VALUES (1, 45292.5, 12.5, 1, 0.5)");
    const Result r = hvdb(
        {path,
         QStringLiteral(
             "SELECT ExpenseTime, ExpenseAmount, IsReceipt, ExchangeRate, Notes FROM tblExpense")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("ExpenseTime\tExpenseAmount\tIsReceipt\tExchangeRate\tNotes\n"
                             "2024-01-01 12:00:00\t12.5000\t1\t0.5\t\n"));
}

TEST_F(Shell, OtherStatementsPrintTheRecordsAffected)
{
    // The update writes each name back to itself, so the 3 counts the rows matched, not the values
    // that changed. No header is printed before the count.
    Result r =
        hvdb({path,
              QStringLiteral(
                  "UPDATE tblTable SET tblTable.TableName = TableName WHERE (TableId < 10);")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("3\n"));

    // Matching no row is a success: the count is 0 and so is the exit code.
    r = hvdb({path, QStringLiteral("DELETE * FROM tblTable WHERE TableId = 99;")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("0\n"));
}

// A stored query or a table named alone is listed; a stored action query is run.
TEST_F(Shell, NamedQueriesAndTablesRunByName)
{
    Result r = hvdb({path, QStringLiteral("[qryGetPhrases]")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("EntryId\t"))) << r.out.toStdString();

    r = hvdb({path, QStringLiteral("tblTable")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 10); // header and the nine rows

    // An action query run by name prints its count like a typed statement, with no header.
    r = hvdb({path, QStringLiteral("qryMarkAllCurrenciesAsDeleted")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("0\n"));
}

// Each failure must keep the same contract: exit code 1, one error line on standard error and
// nothing on standard output.
TEST_F(Shell, FailuresPrintCodeAndDescriptionAndExitWithOne)
{
    struct Case {
        QString file;
        const char *sql;
        int code; // 0: any engine code
    };
    const QString missing = dir.file(QStringLiteral("missing.mdb"));
    const QString text = dir.file(QStringLiteral("text.mdb"));
    ASSERT_TRUE(hvtest::writeFile(text, "not a database\n"));
    const QString foreign = dir.file(QStringLiteral("foreign.db"));
    // A plain SQLite file that is not a desktop database: one table t with one row.
    RawDb(foreign, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
        .exec("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1);");
    // The third case begins with a valid SELECT, yet its output must be empty too, so the text has
    // to be refused before any row is printed. A semicolon with nothing after it is fine, as other
    // tests show.
    const Case cases[] = {
        {path, "SELEC * FROM tblClient", 0},
        {path, "SELECT * FROM tblNothing", 3078},
        {path, "SELECT 1 FROM tblTable; DELETE * FROM tblTable", 3142},
        {path, "DELETE * FROM tblExpenseType WHERE ExpenseTypeId = 163571228 AND Bogus = 1", 0},
        {missing, "SELECT * FROM tblTable", 3024},
        {text, "SELECT * FROM tblTable", 0},
        {foreign, "DELETE * FROM t", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const Result r = hvdb({c.file, QString::fromLatin1(c.sql)});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(kErrorLine.match(r.err).hasMatch()) << r.err.toStdString();
        // A code of 0 skips only the comparison of the number; the line must still match
        // kErrorLine, with four digits and a description.
        if (c.code) {
            EXPECT_TRUE(r.err.startsWith(QString::number(c.code) + QLatin1String(": ")))
                << r.err.toStdString();
        }
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Failing must leave the files as they were: the missing one is not created, the text file
    // keeps its bytes and the foreign table keeps its row.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(hvtest::fileBytes(text), QByteArray("not a database\n"));
    EXPECT_EQ(RawDb(foreign).count("SELECT count(*) FROM t"), 1);
    // Nothing of the failed statements took effect.
    const Result check = hvdb({path, QStringLiteral("SELECT Count(*) AS n FROM tblTable")});
    EXPECT_EQ(check.out, QStringLiteral("n\n9\n"));
}

TEST_F(Shell, ReadsStatementsFromStandardInput)
{
    // Each line is a statement of its own. The blank line is skipped, and the bad one is reported
    // without stopping the UPDATE after it, whose count is the final 1 in the output. One failure
    // is enough to make the exit code 1.
    const Result r = hvdb({path},
                          "SELECT TableName FROM tblTable WHERE TableId = 27\n"
                          "\n"
                          "this is no statement\n"
                          "UPDATE tblTable SET TableName = 'tblTime' WHERE TableId = 27\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("TableName\ntblTime\n1\n"));
    EXPECT_TRUE(kErrorLine.match(r.err).hasMatch()) << r.err.toStdString();
}

TEST(Generator, WritesTheLevelAskedFor)
{
    hvtest::TempDir dir;
    const QString file = dir.file(QStringLiteral("old.mdb"));
    Result r =
        run(HVMKDB_EXECUTABLE,
            {QStringLiteral("--out"), file, QStringLiteral("--level"), QStringLiteral("pre2020")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The query must fail here: a file of this level can't answer a SELECT of UserId from tblSync.
    r = hvdb({file, QStringLiteral("SELECT UserId FROM tblSync")});
    EXPECT_EQ(r.exitCode, 1);

    // A second run must not replace the file.
    r = run(HVMKDB_EXECUTABLE, {QStringLiteral("--out"), file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("3204"))) << r.err.toStdString();

    // The file still exists, so exit code 2 instead of 1 shows that an unknown level is refused as
    // a usage error ahead of the existing file.
    r = run(HVMKDB_EXECUTABLE,
            {QStringLiteral("--out"), file, QStringLiteral("--level"), QStringLiteral("1999")});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
