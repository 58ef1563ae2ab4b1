// Dynasets over a million time entries: the first screenful must not read the rest, and a full
// scan must stay close to stepping the same statement with the raw sqlite3 API.
//
// The database is generated once per run in a temporary folder: the shipped schema (or a
// reduced one when the generator is not available) and raw sqlite3 inserts.

#include "DesktopDatabase.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoRecordset.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kEntries = 1000000;
// Entries are dealt out with 1 + i % kClients, so each client id is used by 1,000,000 / 100 =
// 10,000 of them.
constexpr int kClients = 100;

// Valid in both dialects, so that the raw figure steps the very same text.
const char kScanSql[] =
    "SELECT tblTime.TimeId, tblTime.StartTime, tblTime.EndTime, tblTime.Reference, "
    "tblTime.ClientId, tblClient.ClientName FROM tblTime LEFT JOIN tblClient ON "
    "tblTime.ClientId = tblClient.ClientId";

// Run only when createDesktopDatabase throws. It has to keep the columns that kScanSql and the two
// INSERT statements name. In the empty tblClient the key counts from 1, so the clients get the ids
// 1 to 100 that the time entries refer to.
const char kReducedSchema[] = R"SQL(
CREATE TABLE MSysHvProperties (Name VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Type INTEGER NOT NULL, Value);
CREATE TABLE MSysHvQueryDefs (Name VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Type INTEGER NOT NULL DEFAULT 0, SQL TEXT NOT NULL, Options TEXT);
CREATE TABLE tblClient (ClientId INTEGER PRIMARY KEY AUTOINCREMENT,
  ClientName VARCHAR(64) COLLATE NOCASE, ClientCode VARCHAR(16) COLLATE NOCASE);
CREATE TABLE tblTime (TimeId INTEGER PRIMARY KEY AUTOINCREMENT,
  UserId INTEGER, StartTime DATETIME, EndTime DATETIME,
  Reference VARCHAR(255) COLLATE NOCASE, Notes TEXT COLLATE NOCASE,
  ClientId INTEGER REFERENCES tblClient (ClientId), SyncId INTEGER, TimeAuxId INTEGER);
)SQL";

// Best times in milliseconds, written by the Timer destructors under the timer's name and under
// that name plus "_cpu", and read by main once the runs are over. A later Timer of the same name
// replaces the earlier figures.
std::map<std::string, double> g_msPerIteration;

// SQLITE_DONE passes as well as SQLITE_OK, so the same check serves exec, prepare and the step of
// an INSERT. A statement that returns rows would fail here, since SQLITE_ROW is neither. The exit
// still runs static destructors, which removes the temporary folder.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The first call builds and fills the file; later calls return the same path. The static
// QTemporaryDir owns the folder until the process exits, so the path stays valid for every
// benchmark.
QString makeDatabase()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hvbench-XXXXXX"));
    static QString path;
    // The path is set before the file is filled, but check ends the process on an SQLite error, so
    // a later call does not get a half-filled database from such a failure.
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("bench.mdb"));
    const auto started = std::chrono::steady_clock::now();
    bool shipped = true;
    try {
        hvmkdb::createDesktopDatabase(path);
    } catch (const hvdb::CDaoException &) {
        shipped = false;
    }
    sqlite3 *db = nullptr;
    // The create flag matters for the fallback, where the generator may have thrown before there
    // was a file.
    check(sqlite3_open_v2(path.toUtf8().constData(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
          db, "open");
    if (!shipped)
        check(sqlite3_exec(db, kReducedSchema, nullptr, nullptr, nullptr), db, "schema");
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN", nullptr, nullptr, nullptr), db,
          "begin");
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO tblClient (ClientName, ClientCode) VALUES (?1, ?2)",
                             -1, &st, nullptr),
          db, "prepare client");
    for (int i = 1; i <= kClients; ++i) {
        const std::string name = "Client " + std::to_string(i);
        const std::string code = "C" + std::to_string(i);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, "insert client");
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, ClientId) "
                           "VALUES (1, ?1, ?2, ?3, ?4)",
                           -1, &st, nullptr),
        db, "prepare entry");
    for (int i = 0; i < kEntries; ++i) {
        // A day has 96 quarter hours: i = 96 gives 43832.0, the next midnight. The divisor must be
        // a floating-point number, because an integer division would drop the time of day.
        const double start = 43831.0 + i / 96.0; // from 2020-01-01, 15-minute steps
        const std::string ref = "Entry " + std::to_string(i);
        sqlite3_bind_double(st, 1, start);
        sqlite3_bind_double(st, 2, start + 1.0 / 96.0);
        sqlite3_bind_text(st, 3, ref.c_str(), -1, SQLITE_TRANSIENT);
        // Client ids go round from 1 to 100: i = 99 gives 100 and i = 100 gives 1 again.
        sqlite3_bind_int(st, 4, 1 + i % kClients);
        check(sqlite3_step(st), db, "insert entry");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The checkpoint has to follow COMMIT. It moves the log's pages into the database file and
    // empties the log, so the benchmarks start on one complete file.
    check(sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
          db, "commit");
    sqlite3_close(db);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Generated %d time entries (%s schema) in %.1f s: %s\n", kEntries,
                shipped ? "shipped" : "reduced", seconds, qPrintable(path));
    return path;
}

// Counts only the calling thread, so work done on another thread would not show. Seconds and
// nanoseconds are joined as milliseconds: 2 s and 500,000,000 ns give 2500.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Times each iteration by hand as well, so that main can print the ratio: the best of the
// iterations by wall clock and by this thread's CPU time (a busy machine disturbs it less).
class Timer
{
public:
    // Only the pointer is kept, so the name must outlive the timer; the callers pass string
    // literals.
    explicit Timer(const char *name) : m_name(name) {}
    // The figures become visible to main only here, when the timer goes out of scope at the end of
    // its benchmark. A timer that never ran stores 0.
    ~Timer()
    {
        g_msPerIteration[m_name] = m_wall;
        g_msPerIteration[m_name + std::string("_cpu")] = m_cpu;
    }
    void start()
    {
        m_t0 = std::chrono::steady_clock::now();
        m_c0 = threadCpuMs();
    }
    void stop()
    {
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_t0)
                .count();
        const double cpu = threadCpuMs() - m_c0;
        // The first measurement is taken as it is. Compared with the initial 0, the minimum would
        // stay at 0 for good.
        m_wall = m_n == 0 ? wall : std::min(m_wall, wall);
        m_cpu = m_n == 0 ? cpu : std::min(m_cpu, cpu);
        ++m_n;
    }

private:
    const char *m_name;
    std::chrono::steady_clock::time_point m_t0;
    double m_c0 = 0;
    double m_wall = 0;
    double m_cpu = 0;
    long m_n = 0;
};

void BM_DynasetOpenFirst50(benchmark::State &state)
{
    hvdb::CDaoDatabase db;
    db.Open(makeDatabase());
    // No iteration count is fixed for this benchmark, so the library may call the function several
    // times with growing counts. Each call makes its own Timer, and the figures of the last call
    // remain.
    Timer timer("first50");
    for (auto _ : state) {
        timer.start();
        hvdb::CDaoRecordset rs(&db);
        rs.Open(hvdb::dbOpenDynaset, QString::fromLatin1(kScanSql));
        double sum = 0;
        // Stops at 50 rows or at the end of a shorter set, whichever comes first.
        for (int i = 0; i < 50 && !rs.IsEOF(); ++i) {
            sum += rs.GetFieldValue(1).toDouble();
            // Fetched by name where the line above goes by index, so the name lookup is part of
            // the measured time.
            benchmark::DoNotOptimize(rs.GetFieldValue(QStringLiteral("ClientName")));
            rs.MoveNext();
        }
        benchmark::DoNotOptimize(sum);
        // DAO counts a dynaset's records as they are visited, so a figure near 1,000,000 here
        // would show that the open or the first rows had read the whole set.
        state.counters["records_counted"] = double(rs.GetRecordCount());
        rs.Close();
        timer.stop();
    }
}

// Opens a new recordset for each call, so the cost of opening counts towards the scan. It adds to
// *sum without clearing it; the caller must set the start value.
long dynasetScan(hvdb::CDaoDatabase &db, double *sum)
{
    hvdb::CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenDynaset, QString::fromLatin1(kScanSql));
    long rows = 0;
    while (!rs.IsEOF()) {
        *sum += rs.GetFieldValue(1).toDouble();
        ++rows;
        rs.MoveNext();
    }
    return rows;
}

// Prepares the statement on each call, as dynasetScan opens its recordset on each call, and reads
// the same single column, so that both do comparable work per row.
long rawScan(sqlite3 *db, double *sum)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, kScanSql, -1, &st, nullptr);
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        *sum += sqlite3_column_double(st, 1);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The caller owns the connection and closes it. SQLITE_OPEN_NOMUTEX drops the connection's own
// lock, so only one thread may use it at a time.
sqlite3 *openRaw()
{
    // The same open flags as the engine's own connections.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(makeDatabase().toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

void BM_DynasetFullScan(benchmark::State &state)
{
    hvdb::CDaoDatabase db;
    db.Open(makeDatabase());
    for (auto _ : state) {
        double sum = 0;
        state.counters["rows"] = double(dynasetScan(db, &sum));
        benchmark::DoNotOptimize(sum);
    }
}

void BM_RawFullScan(benchmark::State &state)
{
    sqlite3 *db = openRaw();
    for (auto _ : state) {
        double sum = 0;
        state.counters["rows"] = double(rawScan(db, &sum));
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
}

// The two scans in turn, so that a busy machine slows both alike; the ratio uses the best
// iteration of each.
void BM_FullScanRatio(benchmark::State &state)
{
    hvdb::CDaoDatabase db;
    db.Open(makeDatabase());
    sqlite3 *raw = openRaw();
    // Two timers are needed because the library's own time for this benchmark is the sum of both
    // scans. Both store their figures when the function returns.
    Timer dynasetTimer("dynaset_scan"), rawTimer("raw_scan");
    for (auto _ : state) {
        double sum = 0;
        rawTimer.start();
        rawScan(raw, &sum);
        rawTimer.stop();
        dynasetTimer.start();
        dynasetScan(db, &sum);
        dynasetTimer.stop();
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(raw);
}

BENCHMARK(BM_DynasetOpenFirst50)->Unit(benchmark::kMillisecond);
// With a fixed count the library does not look for one itself, and a scan of a million rows runs
// ten times.
BENCHMARK(BM_DynasetFullScan)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RawFullScan)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FullScanRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // Generating here, before the library starts, keeps it out of every measured run.
    makeDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a command-line filter has no entry in the map; it reads as 0 and
    // adds no key.
    const auto get = [](const char *k) {
        const auto it = g_msPerIteration.find(k);
        return it == g_msPerIteration.end() ? 0.0 : it->second;
    };
    // A missing or zero divisor gives 0 rather than a division by zero; 300 ms beside 200 ms gives
    // 1.50.
    const auto ratio = [&](const char *a, const char *b) {
        return get(b) > 0 ? get(a) / get(b) : 0.0;
    };
    std::printf("\nBest of the iterations (the scans taken in turn).\n");
    std::printf("Open a dynaset over %d entries and read the first 50 rows: %.3f ms "
                "(CPU %.3f ms; target < 50 ms)\n",
                kEntries, get("first50"), get("first50_cpu"));
    std::printf("Full scan, wall clock: dynaset %.1f ms, raw sqlite3 %.1f ms, ratio %.2f\n",
                get("dynaset_scan"), get("raw_scan"), ratio("dynaset_scan", "raw_scan"));
    std::printf("Full scan, CPU time:   dynaset %.1f ms, raw sqlite3 %.1f ms, ratio %.2f "
                "(target <= 1.5)\n",
                get("dynaset_scan_cpu"), get("raw_scan_cpu"),
                ratio("dynaset_scan_cpu", "raw_scan_cpu"));
    return 0;
}
