// Execute of many distinct INSERT texts in one transaction, beside raw sqlite3 inserting the same
// rows through one statement with bound parameters, in the same run; and the resident memory of
// the process while ever more distinct texts run on one open database.
//
// Each measured run starts from a copy of one generated database (the shipped schema with a
// user and a hundred clients), so that both sides write into the same state.
//
//   build/bench/ExecuteBench [--rows=N] [--memory-texts=N]

#include "DesktopDatabase.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace {

int g_rows = 100000;
int g_memoryTexts = 300000;
constexpr int kClients = 100;

std::map<std::string, double> g_figures;

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hvbench-XXXXXX"));
    return dir;
}

// The generated template: shipped schema, one user, kClients clients.
const QString &templateDatabase()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = tempDir().filePath(QStringLiteral("template.mdb"));
    hvmkdb::createDesktopDatabase(path, hvmkdb::SchemaLevel::Current, true);
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db,
          "open");
    std::string sql = "BEGIN; INSERT INTO tblUser (UserId, UserName) VALUES (1, 'bench');";
    for (int i = 1; i <= kClients; ++i)
        sql += "INSERT INTO tblClient (ClientName, ClientCode) VALUES ('Client " + std::to_string(i)
            + "', 'C" + std::to_string(i) + "');";
    sql += "COMMIT;";
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "fill");
    sqlite3_close(db);
    return path;
}

// A fresh copy of the template for one run.
QString freshCopy(const char *name)
{
    const QString path = tempDir().filePath(QString::fromLatin1(name));
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    QFile::copy(templateDatabase(), path);
    return path;
}

// The row of entry i, the same on both sides.
struct Row {
    double start;
    std::string reference;
    std::string notes;
    int client;
};

Row row(int i)
{
    const double start = 43831.0 + i / 96.0; // 15-minute steps from 2020-01-01
    return Row{start, "Entry " + std::to_string(i), "Note " + std::to_string(i * 7),
               1 + i % kClients};
}

QString insertText(int i)
{
    const Row r = row(i);
    return QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, Notes, "
                          "ClientId, Private) VALUES (1, %1, %2, '%3', \"%4\", %5, No)")
        .arg(r.start, 0, 'g', 17)
        .arg(r.start + 1.0 / 96.0, 0, 'g', 17)
        .arg(QString::fromStdString(r.reference), QString::fromStdString(r.notes))
        .arg(r.client);
}

double rssMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Best iteration by wall clock and by this thread's CPU time (a busy machine disturbs it less).
class Timer
{
public:
    explicit Timer(std::string name) : m_name(std::move(name)) {}
    ~Timer()
    {
        g_figures[m_name] = m_wall;
        g_figures[m_name + "_cpu"] = m_cpu;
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
        m_wall = m_n == 0 ? wall : std::min(m_wall, wall);
        m_cpu = m_n == 0 ? cpu : std::min(m_cpu, cpu);
        ++m_n;
    }

private:
    std::string m_name;
    std::chrono::steady_clock::time_point m_t0;
    double m_c0 = 0;
    double m_wall = 0;
    double m_cpu = 0;
    long m_n = 0;
};

// The raw side: the engine's connection settings, one prepared INSERT, bound values.
void rawInserts(const QString &path, Timer &timer)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
          db, "open");
    check(sqlite3_exec(db, "PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL", nullptr, nullptr,
                       nullptr),
          db, "pragmas");
    timer.start();
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, Notes, "
                             "ClientId, Private) VALUES (1, ?1, ?2, ?3, ?4, ?5, 0)",
                             -1, &st, nullptr),
          db, "prepare");
    for (int i = 0; i < g_rows; ++i) {
        const Row r = row(i);
        sqlite3_bind_double(st, 1, r.start);
        sqlite3_bind_double(st, 2, r.start + 1.0 / 96.0);
        sqlite3_bind_text(st, 3, r.reference.c_str(), int(r.reference.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, r.notes.c_str(), int(r.notes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, r.client);
        check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    timer.stop();
    sqlite3_close(db);
}

// The engine's side: one workspace transaction, one distinct INSERT text per row.
void engineInserts(const QString &path, Timer &timer, double *rssGrowth)
{
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase db(&ws);
    db.Open(path);
    std::vector<QString> texts; // made beforehand: the text's own cost is the caller's
    texts.reserve(size_t(g_rows));
    for (int i = 0; i < g_rows; ++i)
        texts.push_back(insertText(i));
    const double rss0 = rssMiB();
    timer.start();
    ws.BeginTrans();
    for (const QString &text : texts)
        db.Execute(text, hvdb::dbFailOnError);
    ws.CommitTrans();
    timer.stop();
    *rssGrowth = std::max(*rssGrowth, rssMiB() - rss0);
    db.Close();
}

// Both in turn, so that a busy machine slows both alike.
void BM_ExecuteInsertsRatio(benchmark::State &state)
{
    Timer rawTimer("raw"), engineTimer("engine");
    double growth = 0;
    for (auto _ : state) {
        rawInserts(freshCopy("raw.mdb"), rawTimer);
        engineInserts(freshCopy("engine.mdb"), engineTimer, &growth);
    }
    g_figures["engine_rss_growth"] = growth;
    state.counters["rows"] = g_rows;
}

// The i-th of the distinct texts the memory figure runs: INSERTs (one literal shape) and
// UPDATEs of the rows inserted (each text its own translation).
QString mixedText(int i)
{
    if (i % 2 == 0)
        return insertText(i / 2);
    return QStringLiteral("UPDATE tblTime SET Reference = 'Changed %1' WHERE TimeId = %2")
        .arg(i)
        .arg(i / 2 + 1);
}

// Resident memory while ever more distinct texts run (in transactions of 10,000 texts).
void BM_ExecuteDistinctTextsMemory(benchmark::State &state)
{
    for (auto _ : state) {
        hvdb::CDaoWorkspace ws;
        hvdb::CDaoDatabase db(&ws);
        db.Open(freshCopy("memory.mdb"));
        // A first round warms the page cache and the allocator.
        const int warm = std::min(10000, g_memoryTexts);
        ws.BeginTrans();
        for (int i = 0; i < warm; ++i)
            db.Execute(mixedText(i), hvdb::dbFailOnError);
        ws.CommitTrans();
        const double start = rssMiB();
        double peak = start;
        for (int i = warm; i < g_memoryTexts; i += 10000) {
            ws.BeginTrans();
            for (int j = i; j < std::min(i + 10000, g_memoryTexts); ++j)
                db.Execute(mixedText(j), hvdb::dbFailOnError);
            ws.CommitTrans();
            peak = std::max(peak, rssMiB());
        }
        g_figures["memory_start"] = start;
        g_figures["memory_peak"] = peak;
        g_figures["memory_end"] = rssMiB();
        db.Close();
    }
}

BENCHMARK(BM_ExecuteInsertsRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExecuteDistinctTextsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Takes "--rows=N" and "--memory-texts=N" out of the arguments.
void readOwnArguments(int &argc, char **argv)
{
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--memory-texts=", 15) == 0)
            g_memoryTexts = std::max(1, std::atoi(argv[i] + 15));
        else
            argv[out++] = argv[i];
    }
    argc = out;
}

} // namespace

int main(int argc, char **argv)
{
    readOwnArguments(argc, argv);
    try {
        templateDatabase();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const hvdb::CDaoException &e) {
        std::fprintf(stderr, "engine error %d: %s\n", e.code(), qPrintable(e.description()));
        return 1;
    }
    const auto get = [](const char *k) {
        const auto it = g_figures.find(k);
        return it == g_figures.end() ? 0.0 : it->second;
    };
    const auto ratio = [&](const char *a, const char *b) {
        return get(b) > 0 ? get(a) / get(b) : 0.0;
    };
    std::printf("\n%d inserts in one transaction, best of the iterations (taken in turn).\n",
                g_rows);
    std::printf("Wall clock: Execute of distinct texts %.0f ms, raw sqlite3 with bound "
                "parameters %.0f ms, ratio %.2f (target <= 3)\n",
                get("engine"), get("raw"), ratio("engine", "raw"));
    std::printf("CPU time:   Execute of distinct texts %.0f ms, raw sqlite3 with bound "
                "parameters %.0f ms, ratio %.2f\n",
                get("engine_cpu"), get("raw_cpu"), ratio("engine_cpu", "raw_cpu"));
    std::printf("Resident memory growth during the Execute run: %.1f MiB\n",
                get("engine_rss_growth"));
    std::printf("Resident memory over %d distinct texts (INSERTs and UPDATEs) on one open "
                "database: %.1f MiB after "
                "the first 10,000, peak %.1f MiB, end %.1f MiB (target: within 20 MB of the "
                "start)\n",
                g_memoryTexts, get("memory_start"), get("memory_peak"), get("memory_end"));
    return 0;
}
