// The exchange-file exports on 100,000 entries (target: under 1 s each): the QuickBooks time
// export, the QIF expense export and the two Timeslips exports, each from opening the
// overview's selection to the closed file(s), through the desktop core as the overviews call it.
//
// The database is generated once per run in a temporary folder by the shipped database's
// generator and filled with raw sqlite3 inserts; the profile goes to that folder too.

#include "DesktopDatabase.h"

#include "core/ExchangeHost.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/QuickbooksExport.h"
#include "core/QuickenExport.h"
#include "core/SelectionCondition.h"
#include "core/TimeslipsExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Applies to time entries and expenses alike: the fill writes this many rows into each of the two
// tables.
constexpr int kEntries = 100000;

// Entries over a year of working days (400 a day) among 20 clients with 3 projects each, every
// item linked to QuickBooks; 3 accounts for the QIF files; texts with a Windows-1252 letter.
const char kFill[] = R"SQL(
INSERT INTO tblUser (UserId, UserName) VALUES (1, 'bench');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tblClient (ClientName, ClientCode) SELECT 'Client ' || i, 'C' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59)
INSERT INTO tblProject (ProjectName, ProjectCode, ClientId)
  SELECT 'Project ' || i, 'P' || i, 1 + i / 3 FROM n;
INSERT INTO tblActivity (ActivityName, ActivityCode) VALUES ('Design', 'D'), ('Review', 'R');
INSERT INTO tblQuickBooks (TableId, EntryId, Refnum, Timestamp, LongName)
  SELECT 5, ClientId, ClientId, 887990000 + ClientId, 'QB ' || ClientName FROM tblClient
  UNION ALL SELECT 20, ProjectId, ProjectId, 887991000 + ProjectId, 'QB ' || ProjectName
  FROM tblProject
  UNION ALL SELECT 1, ActivityId, ActivityId, 887992000 + ActivityId, 'QB ' || ActivityName
  FROM tblActivity;
INSERT INTO tblCategory (CategoryName, CategoryCode) VALUES ('Billable', 'T'), ('Boston', 'E');
INSERT INTO tblExpenseType (ExpenseTypeName, ExpenseTypeCode)
  VALUES ('Hotel', 'H'), ('Meals', 'M'), ('Travel', 'T');
INSERT INTO tblPaidBy (PaidByName, PaidByCode) VALUES ('Visa', 'V'), ('Amex Gold', 'A'),
  ('Café Card', 'C');
INSERT INTO tblVendor (VendorName, VendorCode) VALUES ('Hilton', 'HI');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d)
INSERT INTO tblTime (UserId, StartTime, EndTime, ClientId, ProjectId, ActivityId, CategoryId,
                     Reference, Notes, ChargeCode)
  SELECT 1, 35857 + i / 400 + 0.375, 35857 + i / 400 + 0.375 + (1 + i %% 8) / 48.0, 1 + i %% 20,
         1 + (i %% 20) * 3 + i %% 3, 1 + i %% 2, 1, 'Réf ' || i, 'Notes of entry ' || i, i %% 3
  FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d)
INSERT INTO tblExpense (UserId, ExpenseTime, ExpenseTypeId, PaidById, VendorId, ClientId,
                        ProjectId, CategoryId, CurrencyId, ExchangeRate, ExpenseAmount,
                        BusinessPurpose, Notes)
  SELECT 1, 35857 + i / 400, 1 + i %% 3, 1 + i %% 3, 1, 1 + i %% 20, 1 + (i %% 20) * 3, 2, 1,
         CASE WHEN i %% 10 = 0 THEN NULL ELSE 1.25 END, 10 + i %% 90, 'Purpose ' || i,
         'Notes ' || i FROM n;
)SQL";

// Every entry: the overviews' selection of a date range and the user.
const SelectionCondition kTimeSelection{
    QStringLiteral("(((tblTime.StartTime) Between #01/01/1998# And #01/01/2000#) AND "
                   "((tblTime.UserId)=1))"),
    {}};
// The fill's days run from 35857 to 35857 + 99999 / 400 = 36106, all within 1998, and every row
// belongs to user 1. Both selections therefore take in the whole of their tables; a change to the
// dates in kFill must keep to this range.
const SelectionCondition kExpenseSelection{
    QStringLiteral("(((tblExpense.ExpenseTime) Between #01/01/1998# And #01/01/2000#) AND "
                   "((tblExpense.UserId)=1))"),
    {}};

// Answers the exports' questions with fixed values so that they run unattended. An error dialog
// ends the process, so an export that broke off early cannot pass as a fast one.
class Answers : public ExchangeHost
{
public:
    std::optional<QString> AskQuickBooksEmployee() override { return QStringLiteral("Ann"); }
    std::optional<QString> AskTimeslipsNickname() override { return QStringLiteral("ann"); }
    void ShowErrorDialog(const QString &problem, const QString &) override { fail(problem); }
    void BeginWait(const QString &) override {}
    void EndWait() override {}
    // Static because the message box handler in Fixture calls it without an object.
    static void fail(const QString &text)
    {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// Holds everything the four exports share. The folder is the first member and is thus destroyed
// last, after the document that has a database open in it.
struct Fixture {
    QTemporaryDir dir;
    QString db;
    std::unique_ptr<CHoravantDoc> doc;
    Answers answers;

    Fixture()
    {
        db = dir.filePath(QStringLiteral("bench.mdb"));
        hvmkdb::createDesktopDatabase(db, hvmkdb::SchemaLevel::Current, true);
        sqlite3 *raw = nullptr;
        sqlite3_open(QFile::encodeName(db).constData(), &raw);
        // The spare bytes leave room for the two numbers: each %d grows from two characters to the
        // five of 99999, while each %% shrinks to one.
        char sql[sizeof kFill + 32];
        // The recursion starts at 0 and goes on while i is below the limit, so a limit of 99,999
        // yields the values 0 to 99,999, which are 100,000 rows.
        std::snprintf(sql, sizeof sql, kFill, kEntries - 1, kEntries - 1);
        char *error = nullptr;
        // sqlite3_exec stops at the first statement that fails, and the process ends with it, so
        // no export is measured on a partly filled database.
        if (sqlite3_exec(raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "fill: %s\n", error);
            std::exit(1);
        }
        // Closed before the document opens the same file below, so this connection holds no lock
        // on it.
        sqlite3_close(raw);
        // The time export starts from the scratch file of a list import.
        QFile scratch(dir.filePath(QStringLiteral("bench.ifx")));
        scratch.open(QIODevice::WriteOnly);
        scratch.write("!TIMERHDR\tVER\tREL\r\nTIMERHDR\t5\t52\r\n");
        scratch.close();
        doc = std::make_unique<CHoravantDoc>();
        doc->m_db.Open(db);
        doc->m_strDBPath = db;
        // Must be the user of the filled rows, which the two selections also name.
        g_lUserId = 1;
        // Takes the place of the user at message boxes: a text that begins with "Exported " is
        // confirmed with OK, and any other ends the process through Answers::fail.
        SetMessageBoxHandler([](const QString &text, unsigned) {
            if (!text.startsWith(QLatin1String("Exported ")))
                Answers::fail(text);
            return IDOK;
        });
    }
};

// Built on first use, not at program start, so the application object and the profile folder from
// main are already there. Each benchmark first calls it ahead of its timed loop, which keeps the
// filling out of the figures.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Adds the size of the output to the results, in units of 1,000,000 bytes: 12,500,000 bytes show
// as 12.5. For a folder it sums the files directly inside and leaves out the folder's own size.
void report(benchmark::State &state, const QString &path)
{
    state.counters["entries"] = kEntries;
    QFileInfo info(path);
    qint64 bytes = info.isDir() ? 0 : info.size();
    if (info.isDir())
        for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files))
            bytes += f.size();
    state.counters["MB"] = double(bytes) / 1e6;
}

void BM_QuickbooksExportTime(benchmark::State &state)
{
    const QString out = fixture().dir.filePath(QStringLiteral("timer.iif"));
    for (auto _ : state)
        QuickbooksExportTime(out, kTimeSelection, fixture().answers);
    report(state, out);
}

void BM_QuickenExportExpense(benchmark::State &state)
{
    const QString folder = fixture().dir.filePath(QStringLiteral("qif"));
    // The export gets a folder where the others get a file name, so the folder is created before
    // the loop.
    QDir().mkpath(folder);
    for (auto _ : state)
        QuickenExportExpense(folder, kExpenseSelection);
    report(state, folder);
}

void BM_TimeslipsExportTime(benchmark::State &state)
{
    const QString out = fixture().dir.filePath(QStringLiteral("time.txt"));
    for (auto _ : state)
        TimeslipsExportTime(out, kTimeSelection, fixture().answers);
    report(state, out);
}

// Reads tblExpense through kExpenseSelection, where the time export above takes kTimeSelection;
// both use the fixed answers of the fixture.
void BM_TimeslipsExportExpense(benchmark::State &state)
{
    const QString out = fixture().dir.filePath(QStringLiteral("expense.txt"));
    for (auto _ : state)
        TimeslipsExportExpense(out, kExpenseSelection, fixture().answers);
    report(state, out);
}

} // namespace

// Five runs each, with a fixed count so that the library does not choose one by itself.
BENCHMARK(BM_QuickbooksExportTime)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QuickenExportExpense)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TimeslipsExportTime)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TimeslipsExportExpense)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // The document reads and writes the profile: keep it out of the user's own.
    QTemporaryDir config;
    // Set before the application object and the document exist, so that settings opened later
    // resolve to this folder. The folder lasts until main returns.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The fixture is static and would outlive main, so the document is destroyed here while the
    // application object and the profile folder still exist. If a filter selected no benchmark,
    // this call first builds the fixture.
    fixture().doc.reset();
    benchmark::Shutdown();
    return 0;
}
