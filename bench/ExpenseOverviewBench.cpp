// The expense overview on 500,000 expenses of five users: a filter change (Search with a month's
// range) up to the first screen painted with its count and its total converted by exchange rate;
// for comparison, the "All" preset after a month.
//
// The database is made once per run in a temporary folder by the shipped database's generator,
// then filled with raw sqlite3 inserts: 500,000 expenses over two years (2025 and 2026), every
// fifth one the logged-on user's (about 4,200 of that user's in a month), in four currencies,
// with account, payee, client, project and trip set. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise; HOME and the XDG folders point into the temporary folder (or $HV_BENCH_DIR, where
// the database is kept for the next run).

#include "BenchSupport.h"
#include "DesktopDatabase.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "ui/controls/DateComboBox.h"
#include "ui/grids/ExpenseGrid.h"
#include "ui/overviews/ExpenseOverview.h"

#include "hvreg/Profile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Row i of the fill is a pure function of i and these constants, so each generated database holds
// the same data. User, currency, items and day are all derived from i by division or remainder.
constexpr int kExpenses = 500000;
constexpr int kUsers = 5;
// Ids run from 1 to kItems in each item table, and the expense rows pick theirs as 1 + something %
// kItems, so raising it in one place keeps both in step.
constexpr int kItems = 50;          // of every item kind
constexpr double kFirstDay = 45658; // 2025-01-01
constexpr double kDays = 730;

using Clock = std::chrono::steady_clock;

// Milliseconds per timed iteration under the keys "month" and "all"; BM_FilterChange appends and
// main reads after the runs.
std::map<std::string, std::vector<double>> g_ms;

// Every call gives the same folder, since the temporary one is a function static that is made on
// the first call and removed at program exit. A folder named by HV_BENCH_DIR is created if needed
// and stays.
QDir benchDir()
{
    static QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/hvexpenseviewbench-XXXXXX"));
    const QString kept = qEnvironmentVariable("HV_BENCH_DIR");
    if (!kept.isEmpty()) {
        QDir().mkpath(kept);
        return QDir(kept);
    }
    return QDir(temp.path());
}

void check(int rc, sqlite3 *db, const char *what)
{
    // SQLITE_OK is the good result of open, prepare and exec, SQLITE_DONE that of a step that
    // returns no row. Anything else ends the process.
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void exec(sqlite3 *db, const std::string &sql)
{
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

// The prefix names the columns as well: "Client" with tblClient fills ClientId, ClientName and
// ClientCode. Ids are given explicitly because the expense rows refer to them by number, and OR
// REPLACE takes over a row that already has one of them.
void insertItems(sqlite3 *db, const std::string &table, const std::string &prefix)
{
    const std::string sql = "INSERT OR REPLACE INTO " + table + " (" + prefix + "Id, " + prefix
        + "Name, " + prefix + "Code) VALUES (?1, ?2, ?3)";
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, sql.c_str());
    for (int i = 1; i <= kItems; ++i) {
        const std::string name = prefix + " " + std::to_string(i);
        const std::string code = "I" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        // SQLITE_TRANSIENT makes sqlite copy the text, as both strings end with this pass of the
        // loop.
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, code.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, sql.c_str());
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

QString makeDatabase()
{
    const QString path = benchDir().filePath(QStringLiteral("bench.mdb"));
    // Only the file's existence is tested, so after a change to the constants or to the filling
    // below, a kept bench.mdb has to be deleted to be made anew.
    if (!qEnvironmentVariableIsEmpty("HV_BENCH_DIR") && QFileInfo::exists(path))
        return path;
    const auto started = Clock::now();
    hvmkdb::createDesktopDatabase(path, hvmkdb::SchemaLevel::Current, true);
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db,
          "open");
    exec(db, "PRAGMA journal_mode=WAL; BEGIN;");
    for (int u = 1; u <= kUsers; ++u)
        exec(db,
             "INSERT INTO tblUser (UserId, UserName, UserCode) VALUES (" + std::to_string(u)
                 + ", 'user" + std::to_string(u) + "', 'U" + std::to_string(u) + "');");
    for (const char *kind : {"Client", "Project", "ExpenseType", "PaidBy", "Vendor"})
        insertItems(db, std::string("tbl") + kind, kind);
    exec(db,
         "INSERT OR REPLACE INTO tblCategory (CategoryId, CategoryName, CategoryCode) VALUES "
         "(1, 'Trip 1', 'E'), (2, 'Trip 2', 'E');");
    // The rates match the rates array below. The fourth currency has none, so the total also meets
    // amounts that have no exchange rate.
    exec(db,
         "INSERT OR REPLACE INTO tblCurrency (CurrencyId, CurrencyName, CurrencySymbol, "
         "ExchangeRate) "
         "VALUES (1, 'USD', 'USD', 1.0), (2, 'EUR', 'EUR', 2.0), (3, 'GBP', 'GBP', 0.5), "
         "(4, 'XXX', 'XXX', NULL);");
    sqlite3_stmt *st = nullptr;
    // Nine parameters fill twelve columns: ?6 serves both expense type and account, ?7 payee,
    // client and project alike.
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblExpense (UserId, ExpenseTime, ExpenseAmount, "
                             "ExchangeRate, CurrencyId, ExpenseTypeId, PaidById, VendorId, "
                             "ClientId, ProjectId, CategoryId, BusinessPurpose, Private) VALUES "
                             "(?1, ?2, ?3, ?4, ?5, ?6, ?6, ?7, ?7, ?7, ?8, ?9, 0)",
                             -1, &st, nullptr),
          db, "prepare expense");
    const double rates[] = {1.0, 2.0, 0.5, 0.0};
    // For example, i = 15 gives user 1, currency 4 with a NULL rate, amount 16.25, type and
    // account 6, payee, client and project 3, and trip 2. Since 5 users and 4 currencies share no
    // factor, each user gets expenses in every currency.
    for (int i = 0; i < kExpenses; ++i) {
        const int currency = 1 + i % 4;
        const std::string purpose = "Expense " + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + i % kUsers);
        // Days rise evenly with i, about 685 expenses on each, and floor drops the time of day.
        // The last row gives 45658 + 729 = 46387, which is 2026-12-31. kDays being a double keeps
        // the product out of int range limits.
        sqlite3_bind_double(st, 2, std::floor(kFirstDay + kDays * i / kExpenses));
        sqlite3_bind_double(st, 3, 1.25 + i % 200);
        if (currency == 4)
            sqlite3_bind_null(st, 4);
        else
            sqlite3_bind_double(st, 4, rates[currency - 1]);
        sqlite3_bind_int(st, 5, currency);
        sqlite3_bind_int(st, 6, 1 + (i / 3) % kItems);
        sqlite3_bind_int(st, 7, 1 + (i / 7) % kItems);
        sqlite3_bind_int(st, 8, 1 + i % 2);
        sqlite3_bind_text(st, 9, purpose.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, "insert expense");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The checkpoint needs the transaction closed; it moves the log's content into the main file
    // and empties the log. ANALYZE then stores the statistics that sqlite's query planner uses.
    exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE); ANALYZE;");
    sqlite3_close(db);
    std::printf("Generated %d expenses of %d users in %.1f s: %s\n", kExpenses, kUsers,
                std::chrono::duration<double>(Clock::now() - started).count(), qPrintable(path));
    return path;
}

std::unique_ptr<CExpenseOverview> openOverview()
{
    auto view = std::make_unique<CExpenseOverview>();
    view->resize(1000, 700);
    view->show();
    // Waits until the window is exposed, so that later repaints really draw, but gives up after
    // 100 rounds rather than hang on a platform that never exposes it.
    for (int i = 0; i < 100 && !(view->windowHandle() && view->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view->OnInitialUpdate();
    QCoreApplication::processEvents();
    return view;
}

// The combo boxes are found by object name, which is the control id in decimal; findChild returns
// null for a name that does not exist, and the result is used unchecked. Dates are
// month/day/two-digit year.
void setRange(CExpenseOverview &view, const char *from, const char *to)
{
    view.findChild<CDateComboBox *>(QString::number(IDC_EXPENSE_BEGIN_DATE))
        ->setEditText(QLatin1String(from));
    view.findChild<CDateComboBox *>(QString::number(IDC_EXPENSE_END_DATE))
        ->setEditText(QLatin1String(to));
}

// repaint() draws before it returns, whereas update() would only queue the drawing and leave it
// outside the measured time. The grid's viewport is a widget of its own and is painted explicitly.
void paint(CExpenseOverview &view)
{
    view.Grid()->viewport()->repaint();
    view.repaint();
}

// Search with one month or the next (a change every time), or the "All" preset after a month.
void BM_FilterChange(benchmark::State &state)
{
    const bool all = state.range(0) != 0;
    const std::string name = all ? "all" : "month";
    auto view = openOverview();
    long count = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Even passes take November 2026 and odd ones October, so consecutive searches differ in
        // range.
        const bool odd = n++ % 2 != 0;
        setRange(*view, odd ? "10/01/26" : "11/01/26", odd ? "10/31/26" : "11/30/26");
        // The month is searched and painted outside the measured span, so that "All" starts from a
        // month's list each time instead of from its own previous result.
        if (all) {
            view->SendCommand(IDC_SEARCH);
            paint(*view);
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        view->SendCommand(all ? int(ID_DATE_ALL) : int(IDC_SEARCH));
        paint(*view);
        const double t = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The benchmark library expects seconds here, while g_ms keeps milliseconds.
        state.SetIterationTime(t / 1000.0);
        g_ms[name].push_back(t);
        count = view->Count();
    }
    state.counters["expenses_listed"] = double(count);
}

// A fixed iteration count keeps the library from calling the function repeatedly to find one,
// which would add those trial samples to g_ms as well.
BENCHMARK(BM_FilterChange)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name when the QApplication is constructed, so this and the folder
    // variables below are set before it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray home = benchDir().absolutePath().toUtf8();
    benchDir().mkpath(QStringLiteral(".config"));
    benchDir().mkpath(QStringLiteral("runtime"));
    // The XDG runtime directory must be accessible to its owner alone, and Qt checks this.
    QFile::setPermissions(benchDir().filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
    QApplication app(argc, argv);
    const QString path = makeDatabase();
    hvreg::Profile::setRegistryKey(QStringLiteral("Pemrik Software"), QStringLiteral("Horavant"));
    {
        // The document outlives every view: each benchmark run destroys its own view on return,
        // and this block closes only after the last run.
        CHoravantDoc doc;
        doc.m_db.Open(path);
        doc.m_dtBeginDate = hvdb::OleDate::fromDate(QDate(2026, 11, 1));
        doc.m_dtEndDate = hvdb::OleDate::fromDate(QDate(2026, 11, 30));
        // User 1 owns the rows whose i is a multiple of 5, which makes 100,000 expenses over the
        // two years.
        g_lUserId = 1;
        g_strAliasClient = QStringLiteral("Client");
        g_strAliasProject = QStringLiteral("Project");
        g_strAliasExpenseType = QStringLiteral("Expense Type");
        g_strAliasPaidby = QStringLiteral("Account");
        g_strAliasPayee = QStringLiteral("Payee");
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::printf("\nExpense overview on %d expenses of %d users (1000x700 view):\n", kExpenses,
                kUsers);
    // If a command-line filter skipped a benchmark, operator[] creates an empty vector for its
    // key, and that is what gets passed on.
    hvbench::printSpread("filter change to painted list and totals, a month", g_ms["month"],
                         "target < 150 ms");
    hvbench::printSpread("filter change to painted list and totals, All", g_ms["all"], "");
    return 0;
}
