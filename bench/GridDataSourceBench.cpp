// A grid over a dynaset of a million time entries through CDaoCUGDataSource: opening and
// painting the first screen, scrolling one page (near the top and after 100,000 rows were
// reached), and the memory the grid, the source and the recordset take as the user reaches rows.
//
// The database is made once per run in a temporary folder by the shipped database's generator,
// then filled with raw sqlite3 inserts. The source shows the time grid's seven columns from the
// time overview's list query (every date, the user's entries, no private ones, by start).
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; HOME and the XDG folders point into the
// temporary folder, so that the document's profile is not the user's.

#include "BenchSupport.h"
#include "DesktopDatabase.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "ui/grids/DaoCUGDataSource.h"

#include "hvdb/DaoException.h"
#include "hvdb/DaoRecordset.h"
#include "hvgrid/GridCell.h"
#include "hvgrid/GridControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times and weighs a grid over a generated SQLite file, then prints a summary table. main prepares
// the environment, builds the database, opens it through the document and sets the user, and only
// then measures memory and runs the two registered benchmarks. Both benchmarks and the memory run
// get their grid from openGrid, fed by a TimeLikeSource that reads cells out of the recordset.
// Samples travel through g_ms: the benchmark bodies append under a text key, and printStats looks
// the same key up at the end, so a key changed on one side must be changed on the other.
constexpr int kEntries = 1000000;
constexpr int kItems = 100; // clients, projects and activities each

using Clock = std::chrono::steady_clock;

// Keys are built from strings such as "scroll_from_0" + "_fetching" + "_cpu"; the same spelling is
// repeated in main's printStats calls.
std::map<std::string, std::vector<double>> g_ms; // milliseconds of each iteration, by measure

// The steady clock does not jump when the system time is set, so a difference cannot turn
// negative.
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts only the time the calling thread spent running, so waiting and work in other threads are
// left out; set beside msSince, the gap shows how much of a page was not this thread's work.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The second field of statm is the resident size in pages, hence the multiplication: 25,600 pages
// of 4,096 bytes give 100 MiB. If the file cannot be read, both numbers stay 0 and so does the
// result.
double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Created at the first call and kept until the process ends, when the destructor removes the
// folder with the database in it. That also happens after std::exit, because the object is static.
QTemporaryDir &benchDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hvgridbench-XXXXXX"));
    return dir;
}

// SQLITE_DONE counts as success because that is what sqlite3_step returns for a finished INSERT.
// Anything else ends the process, since figures from a half-filled database would mean nothing.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void insertItems(sqlite3 *db, const char *sql)
{
    hvbench::insertNumberedItems(db, sql, kItems);
}

QString makeDatabase()
{
    const QString path = benchDir().filePath(QStringLiteral("bench.mdb"));
    const auto started = Clock::now();
    hvmkdb::createDesktopDatabase(path, hvmkdb::SchemaLevel::Current, true);
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error here instead of a new, empty database.
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db,
          "open");
    // The journal mode has to be set before BEGIN, as SQLite cannot change into WAL inside a
    // transaction. The transaction stays open until the COMMIT below, which spares a commit for
    // every one of the million rows. UserId 1 is the user that listSql and g_lUserId name.
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; BEGIN; INSERT INTO tblUser (UserId, UserName, "
                       "UserCode) VALUES (1, 'bench', 'B');",
                       nullptr, nullptr, nullptr),
          db, "begin");
    insertItems(db, "INSERT INTO tblClient (ClientId, ClientName, ClientCode) VALUES (?1, ?2, ?3)");
    // ?1 serves as both ProjectId and ClientId, so project n belongs to client n.
    insertItems(db,
                "INSERT INTO tblProject (ProjectId, ProjectName, ProjectCode, ClientId) "
                "VALUES (?1, ?2, ?3, ?1)");
    insertItems(db,
                "INSERT INTO tblActivity (ActivityId, ActivityName, ActivityCode) "
                "VALUES (?1, ?2, ?3)");
    sqlite3_stmt *st = nullptr;
    // ?4 fills ClientId and ProjectId alike, which agrees with the pairing of projects and clients
    // above. TimeAuxId is not set.
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblTime (UserId, StartTime, EndTime, TimerOn, Reference, "
                             "ClientId, ProjectId, ActivityId, Private) "
                             "VALUES (1, ?1, ?2, 0, ?3, ?4, ?4, ?5, 0)",
                             -1, &st, nullptr),
          db, "prepare entry");
    for (int i = 0; i < kEntries; ++i) {
        const double start = 43831.0 + i / 96.0; // from 2020-01-01, 15-minute steps
        const std::string ref = "Entry " + std::to_string(i);
        sqlite3_bind_double(st, 1, start);
        // 1/192 of a day is 7.5 minutes, so lengths run from 7.5 to 37.5 minutes: i = 3 gives
        // 4/192, half an hour. The longer ones overlap the next entry, which starts 15 minutes
        // later.
        sqlite3_bind_double(st, 2, start + (1 + i % 5) / 192.0);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on ref,
        // which is gone after this pass.
        sqlite3_bind_text(st, 3, ref.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, 1 + i % kItems);
        // The activity changes every seven entries and the client every entry, so the two do not
        // move in step. Both stay within 1 to 100: i = 700 gives 100 % 100 + 1 = 1.
        sqlite3_bind_int(st, 5, 1 + (i / 7) % kItems);
        check(sqlite3_step(st), db, "insert entry");
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The checkpoint must follow COMMIT; it moves the log's contents into the database file and
    // empties the log, so the measured queries do not read through a log of a million inserts.
    // ANALYZE stores the statistics the query planner uses.
    check(sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE); ANALYZE;", nullptr, nullptr,
                       nullptr),
          db, "commit");
    sqlite3_close(db);
    std::printf("Generated %d time entries in %.1f s: %s\n", kEntries,
                std::chrono::duration<double>(Clock::now() - started).count(), qPrintable(path));
    return path;
}

// The time overview's list query from `begin` to `end` for user 1, private entries hidden.
QString listSql(const char *begin = "01/01/1990", const char *end = "12/31/9999")
{
    return QStringLiteral(
               "SELECT tblTime.StartTime, tblTime.EndTime, tblClient.ClientName, "
               "tblProject.ProjectName, tblActivity.ActivityName, tblTime.Reference, "
               "tblTime.TimeId, tblTime.TimerOn, tblTimeAux.NoTimeSpan, "
               "tblTimeAux.TimerLastStoppedAt, tblTime.ClientId, tblTime.ProjectId, "
               "tblTime.ActivityId, tblClient.ClientCode, tblProject.ProjectCode, "
               "tblActivity.ActivityCode, tblTime.SyncId, tblTime.UserId FROM (((tblTime LEFT "
               "JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON "
               "tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON "
               "tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux ON "
               "tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE (((tblTime.StartTime) Between "
               "#%1# And #%2#) AND ((tblTime.UserId)=1) AND ((tblTime.Private)=No)) ORDER BY "
               "tblTime.StartTime, tblTime.TimeId;")
        .arg(QLatin1String(begin), QLatin1String(end));
}

// The time grid's columns and cell texts, close to what its own source will show.
class TimeLikeSource : public CDaoCUGDataSource
{
public:
    TimeLikeSource() : CDaoCUGDataSource(27) {}

    // The count must agree with the names below, the switch in GetCellFromRecord, and the widths
    // and FitToWindow range in openGrid.
    int GetColumnCount() override { return 7; }
    // col indexes the array unchecked, so it has to be 0 to 6.
    int GetColumnName(int col, QString *text) override
    {
        static const char *const names[] = {"Date",     "Time",      "Client", "Project",
                                            "Activity", "Reference", "Total"};
        *text = QLatin1String(names[col]);
        return 0;
    }
    // The row number is ignored: values come from the recordset's current record, so the recordset
    // must already stand on the wanted row when this is called.
    void GetCellFromRecord(int col, long, GridCell *cell) override
    {
        ++cellsRead;
        hvdb::CDaoRecordset &rs = *GetRecordset();
        const auto field = [&](const char *name) { return rs.GetFieldValue(QLatin1String(name)); };
        switch (col) {
        case 0:
            cell->SetText(field("StartTime").toDate().date().toString(QStringLiteral("MM/dd/yy")));
            break;
        case 1:
            // Entry 36 starts at 43831.375 and lasts 2/192 of a day, which reads "9:00 am-9:15
            // am".
            cell->SetText((field("StartTime").toDate().time().toString(QStringLiteral("h:mm ap"))
                           + QLatin1Char('-')
                           + field("EndTime").toDate().time().toString(QStringLiteral("h:mm ap")))
                              .toLower());
            break;
        case 2:
            cell->SetText(field("ClientName").toString());
            break;
        case 3:
            cell->SetText(field("ProjectName").toString());
            break;
        case 4:
            cell->SetText(field("ActivityName").toString());
            break;
        case 5:
            cell->SetText(field("Reference").toString());
            break;
        default: {
            const double hours =
                (field("EndTime").toDate().days - field("StartTime").toDate().days) * 24.0;
            const int h = int(hours);
            // Adding 0.5 rounds to the nearest minute. Differences of day fractions are inexact,
            // and half an hour that came out as 29.9999 minutes would otherwise be cut to 29
            // instead of showing "0:30".
            const int m = int((hours - h) * 60.0 + 0.5);
            cell->SetText(QString::asprintf("%d:%.2d", h, m));
            break;
        }
        }
    }
    // The recordset is touched only when open; otherwise the answer is 0.
    long reached() const { return IsOpen() ? GetRecordset()->GetRecordCount() : 0; }
    // A running total that is never set back; BM_ScrollOnePage takes differences of it.
    long cellsRead = 0;
};

// A grid as the time overview sets it up, over a source opened on sql: made, shaped, shown.
std::unique_ptr<GridControl> openGrid(TimeLikeSource *source, const QString &sql)
{
    // The grid is given a bare pointer to the source, which the caller keeps. The source must
    // outlive the grid, so callers declare it first and the grid is destroyed before it.
    if (source->Open(sql) != 0)
        std::exit(1);
    auto grid = std::make_unique<GridControl>();
    grid->resize(800, 600);
    grid->SetUniformRowHeight(true);
    grid->SetDefRowHeight(16);
    grid->SetTH_Height(17);
    grid->SetMultiSelectMode(true);
    grid->EnableMenu(true);
    grid->SetDefDataSource(grid->AddDataSource(source));
    grid->ShapeFromDataSource();
    grid->SetSH_Width(17);
    // The widths add up to 640 pixels in a grid 800 wide; FitToWindow then works on the same seven
    // columns, and the proportions are remembered only after that.
    const int widths[] = {65, 100, 90, 90, 90, 165, 40};
    for (int c = 0; c < 7; ++c)
        grid->SetColWidth(c, widths[c]);
    grid->SetHS_Height(0);
    grid->show();
    grid->FitToWindow(0, 6);
    grid->GotoRow(0);
    grid->RememberColumnProportions();
    // Lets the window system expose the window, giving up after 100 rounds of at most 5 ms. In the
    // opening benchmark this wait is part of the measured time.
    for (int i = 0; i < 100 && !(grid->windowHandle() && grid->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return grid;
}

void BM_OpenAndPaintFirstScreen(benchmark::State &state)
{
    const bool million = state.range(0) != 0;
    // One day of entries (97) for comparison.
    const QString sql = million ? listSql() : listSql("01/01/2020", "01/02/2020");
    const std::string name = million ? "open_1000000" : "open_100";
    long reached = 0, rows = 0;
    for (auto _ : state) {
        TimeLikeSource source;
        const auto start = Clock::now();
        auto grid = openGrid(&source, sql);
        // grab renders the widget into a pixmap before it returns, so the paint is complete when
        // the time is taken.
        const QPixmap screen = grid->grab();
        const double t = msSince(start);
        benchmark::DoNotOptimize(screen.cacheKey());
        state.SetIterationTime(t / 1000.0);
        g_ms[name].push_back(t);
        reached = source.reached();
        rows = grid->GetNumberRows();
        state.PauseTiming();
        // The grid is destroyed outside the timed span and while its source still exists, which is
        // why the row counts are read before.
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["grid_rows"] = double(rows);
    state.counters["records_reached"] = double(reached);
}

// One page down and the grid painted again; from the top, or after reaching `from` rows.
void BM_ScrollOnePage(benchmark::State &state)
{
    const long from = state.range(0);
    const std::string name = "scroll_from_" + std::to_string(from);
    TimeLikeSource source;
    auto grid = openGrid(&source, listSql());
    // Brings the grid to the starting row before any timing; the grab after it keeps the first
    // paint out of the first sample.
    if (from > 0)
        grid->SetTopRow(from);
    grid->grab();
    QScrollBar *bar = grid->verticalScrollBar();
    // A page step of 0 would leave the bar where it is, so at least 1 is used.
    const int page = qMax(1, bar->pageStep());
    long cells = 0, fetches = 0;
    for (auto _ : state) {
        const long rowsBefore = grid->GetNumberRows();
        const long cellsBefore = source.cellsRead;
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        // Each pass goes on from where the last one stopped, so the 300 passes walk down the list.
        // The bar limits the value to its current maximum.
        bar->setValue(bar->value() + page);
        // repaint draws at once, whereas update would only queue the work. The row headings are a
        // separate widget and need their own call.
        grid->viewport()->repaint();
        grid->verticalHeader()->viewport()->repaint();
        QCoreApplication::processEvents(); // the view lays out the rows fetched on the way
        const double t = msSince(start);
        const double cpu = threadCpuMs() - cpuStart;
        state.SetIterationTime(t / 1000.0);
        g_ms[name].push_back(t);
        // A page counts as fetching when the grid has more rows afterwards than before. Its wall
        // time is stored twice, under the common name and under its kind; the CPU time goes under
        // the kind only.
        const std::string kind = grid->GetNumberRows() > rowsBefore ? "_fetching" : "_plain";
        fetches += kind == "_fetching";
        g_ms[name + kind].push_back(t);
        g_ms[name + kind + "_cpu"].push_back(cpu);
        // Overwritten on every pass, so the counter below describes the last page, not an average.
        cells = source.cellsRead - cellsBefore;
    }
    state.counters["cells_read_per_page"] = double(cells);
    state.counters["pages_fetching"] = double(fetches);
    state.counters["records_reached"] = double(source.reached());
}

// The argument picks the query: 0 for one day, 1 for the million. UseManualTime makes the library
// report the values given to SetIterationTime.
BENCHMARK(BM_OpenAndPaintFirstScreen)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
// The argument is the row to start from and also becomes part of the g_ms key.
BENCHMARK(BM_ScrollOnePage)
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// Growth in MiB over the level before the grid was opened. The values are cumulative: at100k
// contains at10k.
struct MemoryFigures {
    double open = 0, at10k = 0, at100k = 0, atAll = 0;
    double secondsToAll = 0;
};

// Measured first, in a fresh process, so that memory freed by other runs does not hide growth.
MemoryFigures measureMemory()
{
    MemoryFigures m;
    {
        TimeLikeSource warmUp; // the first window's one-time costs
        openGrid(&warmUp, listSql("01/01/2020", "01/02/2020"))->grab();
    }
    // Taken once the warm-up grid and its source are destroyed, so that only what they leave
    // behind is in the base.
    const double base = residentMiB();
    TimeLikeSource source;
    auto grid = openGrid(&source, listSql());
    grid->grab();
    m.open = residentMiB() - base;
    // Rows count from 0, so going to row 9999 reaches 10,000 rows.
    grid->GotoRow(9999);
    grid->grab();
    m.at10k = residentMiB() - base;
    grid->GotoRow(99999);
    grid->grab();
    m.at100k = residentMiB() - base;
    // 100,000 rows are already reached when the clock starts, so it covers the remaining 900,000
    // and one paint.
    const auto start = Clock::now();
    grid->GotoRow(kEntries - 1);
    grid->grab();
    m.secondsToAll = msSince(start) / 1000.0;
    m.atAll = residentMiB() - base;
    return m;
}

// n = 0 means that no sample was stored under the name; the other figures are then 0 too.
struct Stats {
    double best = 0, mean = 0, worst = 0;
    size_t n = 0;
};

Stats stats(const std::string &name)
{
    Stats s;
    // find leaves g_ms unchanged for an unknown name, and the early return keeps the minimum and
    // maximum from being read out of an empty vector. A name can lack samples when a benchmark was
    // filtered out on the command line or no page was of that kind.
    const auto it = g_ms.find(name);
    if (it == g_ms.end() || it->second.empty())
        return s;
    const std::vector<double> &v = it->second;
    double sum = 0;
    for (double x : v)
        sum += x;
    s.best = *std::min_element(v.begin(), v.end());
    s.worst = *std::max_element(v.begin(), v.end());
    s.mean = sum / double(v.size());
    s.n = v.size();
    return s;
}

// The target is only printed after the figures; nothing compares it with them.
void printStats(const char *label, const std::string &name, const char *target = "")
{
    const Stats s = stats(name);
    std::printf("  %-44s %7.2f / %7.2f / %7.2f ms (%zu)%s\n", label, s.best, s.mean, s.worst, s.n,
                target);
}

} // namespace

int main(int argc, char **argv)
{
    // The variables from here to XDG_RUNTIME_DIR must be set before QApplication is constructed,
    // which picks its platform plugin from the environment. A platform chosen by the caller is
    // kept, while HOME and the XDG folders are replaced.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray home = benchDir().path().toUtf8();
    QDir(benchDir().path()).mkpath(QStringLiteral(".config"));
    QDir(benchDir().path()).mkpath(QStringLiteral("runtime"));
    // A runtime folder has to be accessible to its owner alone; Qt checks the permissions of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(benchDir().filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
    QApplication app(argc, argv);
    const QString path = makeDatabase();
    CHoravantDoc doc;
    // openGrid hands its source nothing but SQL, so the database has to be open before the first
    // grid is made.
    doc.m_db.Open(path);
    g_lUserId = 1;

    const MemoryFigures memory = measureMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nGrid over the time list through CDaoCUGDataSource (800x600, 7 columns); "
                "best / mean / worst (iterations):\n");
    std::printf("Open and paint the first screen:\n");
    printStats("one day, 97 entries", "open_100");
    printStats("1,000,000 entries", "open_1000000", "  target < 100 ms");
    std::printf("Scroll one page and repaint:\n");
    printStats("from the top, every page", "scroll_from_0", "  target < 20 ms");
    printStats("from the top, pages that fetch more rows", "scroll_from_0_fetching");
    printStats("  the same, this thread's CPU time", "scroll_from_0_fetching_cpu");
    printStats("from the top, the other pages", "scroll_from_0_plain");
    printStats("  the same, this thread's CPU time", "scroll_from_0_plain_cpu");
    printStats("after 100,000 rows, every page", "scroll_from_100000");
    printStats("after 100,000 rows, pages that fetch", "scroll_from_100000_fetching");
    printStats("  the same, this thread's CPU time", "scroll_from_100000_fetching_cpu");
    printStats("after 100,000 rows, the other pages", "scroll_from_100000_plain");
    printStats("  the same, this thread's CPU time", "scroll_from_100000_plain_cpu");
    std::printf("Resident memory growth of grid, source and recordset (MiB):\n");
    std::printf("  open: %.1f; 10,000 rows reached: %.1f; 100,000: %.1f; all 1,000,000: %.1f "
                "(reaching all took %.1f s)\n",
                memory.open, memory.at10k, memory.at100k, memory.atAll, memory.secondsToAll);
    return 0;
}
