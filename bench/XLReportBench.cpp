// The spreadsheet report server on 100,000 entries: Generate of the time and the expense
// report with the pivot table, from opening the snapshot to the saved .xlsx (target: under
// 5 s each). The objects are called by dispatch id, as the desktop program calls them.
//
// The database is generated once per run in a temporary folder by the shipped database's
// generator, filled with raw sqlite3 inserts.

#include "DesktopDatabase.h"
#include "ExpenseReportXL1.h"
#include "HoravsumXL1.h"
#include "core/OverviewFromClauses.h"

#include "hvxlreport/ReportInterface.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kEntries = 100000;

// The LEFT JOINs keep entries that lack a related row. The generated entries set no TimeAuxId, and
// an inner join on tblTimeAux would drop those without one.
const char kTimeSelect[] =
    "SELECT tblTime.*, tblClient.ClientName, tblProject.ProjectName, tblActivity.ActivityName, "
    "tblClient.ClientCode, tblProject.ProjectCode, tblActivity.ActivityCode, "
    "tblTimeAux.NoTimeSpan, tblTimeAux.TimerLastStoppedAt FROM (((tblTime LEFT JOIN tblClient ON "
    "tblTime.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON tblTime.ProjectId = "
    "tblProject.ProjectId) LEFT JOIN tblActivity ON tblTime.ActivityId = tblActivity.ActivityId) "
    "LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE (1=1) ORDER BY "
    "tblTime.StartTime;";

// The selection the expense overview sends, over its own FROM clause.
const std::string kExpenseSelect =
    std::string(
        "SELECT tblExpense.*, tblCurrency.CurrencySymbol, tblPaidBy.PaidByName, "
        "tblVendor.VendorName, tblClient.ClientName, tblProject.ProjectName, "
        "tblCategory.CategoryName "
        "AS TripName, tblExpenseType.ExpenseTypeName, tblPaidBy.PaidByCode, tblVendor.VendorCode, "
        "tblExpenseType.ExpenseTypeCode, tblClient.ClientCode, tblProject.ProjectCode ")
    + kExpenseSelectionFrom + " WHERE (1=1) ORDER BY tblExpense.ExpenseTime;";

// Entries over a year of working days (400 a day), among 20 clients with 3 projects each.
const char kFill[] = R"SQL(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tblClient (ClientName, ClientCode) SELECT 'Client ' || i, 'C' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59)
INSERT INTO tblProject (ProjectName, ProjectCode, ClientId)
  SELECT 'Project ' || i, 'P' || i, 1 + i / 3 FROM n;
INSERT INTO tblActivity (ActivityName, ActivityCode) VALUES ('Design', 'D'), ('Review', 'R');
INSERT INTO tblExpenseType (ExpenseTypeName, ExpenseTypeCode)
  VALUES ('Hotel', 'H'), ('Meals', 'M'), ('Travel', 'T');
INSERT INTO tblPaidBy (PaidByName, PaidByCode) VALUES ('Visa', 'V');
INSERT INTO tblVendor (VendorName, VendorCode) VALUES ('Hilton', 'HI');
INSERT INTO tblCategory (CategoryName, CategoryCode) VALUES ('Boston', 'E');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d)
INSERT INTO tblTime (StartTime, EndTime, ClientId, ProjectId, ActivityId, Reference, Notes)
  SELECT 35857 + i / 400 + 0.375, 35857 + i / 400 + 0.375 + (1 + i %% 8) / 48.0, 1 + i %% 20,
         1 + (i %% 20) * 3 + i %% 3, 1 + i %% 2, 'Ref ' || i, 'Notes of entry ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d)
INSERT INTO tblExpense (ExpenseTime, ExpenseTypeId, PaidById, VendorId, ClientId, ProjectId,
                        CategoryId, CurrencyId, ExchangeRate, ExpenseAmount, BusinessPurpose)
  SELECT 35857 + i / 400, 1 + i %% 3, 1, 1, 1 + i %% 20, 1 + (i %% 20) * 3, 1, 1,
         CASE WHEN i %% 10 = 0 THEN NULL ELSE 1.25 END, 10 + i %% 90, 'Purpose ' || i FROM n;
)SQL";

// The database both reports read, in a folder that is deleted with this object at the end of the
// program. Entry i falls on day 35857 + i / 400 in whole numbers, so 100,000 entries cover 250
// days. Entry 401 starts on day 35858 at 09:00, lasts 2/48 of a day, an hour, and has client 2 and
// project 6, one of that client's three.
struct Fixture {
    QTemporaryDir dir;
    QString db;

    Fixture()
    {
        db = dir.filePath(QStringLiteral("bench.mdb"));
        // The tables have to exist before the fill, which holds only inserts.
        hvmkdb::createDesktopDatabase(db, hvmkdb::SchemaLevel::Current, true);
        sqlite3 *raw = nullptr;
        sqlite3_open(QFile::encodeName(db).constData(), &raw);
        // The 32 spare bytes cover the growth when each two-character %d becomes the five digits
        // of 99999. Every %% shrinks to one character.
        char sql[sizeof kFill + 32];
        // Both series count from 0, so the last index is one less than the number of entries. The
        // text passes through printf formatting, which is why the SQL writes its modulo operator
        // as %%.
        std::snprintf(sql, sizeof sql, kFill, kEntries - 1, kEntries - 1);
        char *error = nullptr;
        // sqlite3_exec stops at the first statement that fails. The program then ends, as timings
        // over a partly filled database would mean nothing.
        if (sqlite3_exec(raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "fill: %s\n", error);
            std::exit(1);
        }
        // The report gets only the path and opens the file itself, so this connection is closed
        // first.
        sqlite3_close(raw);
    }
};

// Builds the database on the first call and returns the same one afterwards. The first call comes
// from generate, so nothing is made when no benchmark is selected.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Sets the properties once, then times Generate alone. The values stay on the report object, so
// every iteration works with the same user name, aliases and output file.
void generate(benchmark::State &state, const std::shared_ptr<hvauto::Dispatch> &report,
              const char *select, const QMap<hvxlreport::DispId, QString> &terms)
{
    // This first use of fixture() may build the whole database, and it stands before the timed
    // loop for that reason. Both reports and all iterations share the one output path.
    const QString out = fixture().dir.filePath(QStringLiteral("report.xlsx"));
    // A QMap is walked in the order of its keys, so the properties are set by ascending dispatch
    // id and not in the order the callers list them.
    for (auto it = terms.cbegin(); it != terms.cend(); ++it)
        report->invoke(it.key(), hvauto::PropertyPut, {it.value()});
    report->invoke(hvxlreport::kOutputFile, hvauto::PropertyPut, {out});
    for (auto _ : state)
        report->invoke(hvxlreport::kGenerate, hvauto::Method,
                       {fixture().db, QString::fromLatin1(select)});
    state.counters["entries"] = kEntries;
    // Read after the loop, so it is the size of the file as the last iteration left it, in units
    // of 1,000,000 bytes: 3,200,000 bytes show as 3.2.
    state.counters["MB"] = double(QFileInfo(out).size()) / 1e6;
}

// The report object is created before generate is entered, so its construction is not part of the
// measured time.
void BM_TimeReport(benchmark::State &state)
{
    generate(state, std::make_shared<HoravsumXL1>(), kTimeSelect,
             {{hvxlreport::kUserName, QStringLiteral("Ann")},
              {hvxlreport::kClientAlias, QStringLiteral("Client")},
              {hvxlreport::kProjectAlias, QStringLiteral("Project")},
              {hvxlreport::kActivityAlias, QStringLiteral("Activity")}});
}

// kExpenseSelect lives as long as the program, so the pointer from c_str() stays valid throughout
// the run.
void BM_ExpenseReport(benchmark::State &state)
{
    generate(state, std::make_shared<ExpenseReportXL1>(), kExpenseSelect.c_str(),
             {{hvxlreport::kUserName, QStringLiteral("Ann")},
              {hvxlreport::kExpenseTypeAlias, QStringLiteral("Expense Type")},
              {hvxlreport::kPaidByAlias, QStringLiteral("Account")},
              {hvxlreport::kVendorAlias, QStringLiteral("Payee")},
              {hvxlreport::kClientAlias, QStringLiteral("Client")},
              {hvxlreport::kProjectAlias, QStringLiteral("Project")}});
}

} // namespace

// The iteration count is fixed at three, so the library does not choose one itself, and the time
// it shows is the mean of the three.
BENCHMARK(BM_TimeReport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExpenseReport)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
