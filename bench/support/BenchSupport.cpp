/*
 * Makes the databases the benchmarks run on, gives them plain sqlite3 access to compare the engine
 * with, and gathers the results into one table. Both kinds of database come from the same
 * generator: the filled ones are kept on disk for later runs, the empty ones last as long as the
 * process. Timings are collected in Best objects, passed on as rows of a shared list, and printed
 * together at the end. The checked sqlite3 calls end the program with status 1 on an error, so
 * callers get no error code. The shared lists have no lock, so they must be used from one thread
 * at a time.
 */
#include "BenchSupport.h"

#include "DatabaseImpl.h"
#include "DesktopDatabase.h"

#include "hvdb/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>

namespace hvbench {

namespace {

// TimeSyncBench.cpp repeats these three sizes as plain numbers when it picks names and ids, so a
// change here must be made there too.
constexpr int kClients = 200;
constexpr int kProjects = 1000;
constexpr int kActivities = 60;
// Bump when the generated content changes, so that kept files are made anew.
constexpr int kGeneratorVersion = 1;

// Accepts the success codes of both preparing and stepping, so one check serves all calls. The
// message is read from the connection, so it must be called before another call on db replaces it.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The SQL text doubles as the label of the error message. The caller must finalize the statement.
sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
    return st;
}

// Runs a statement that returns no rows and makes it ready for the next one. A reset keeps the
// bound values, so a parameter that is not bound again repeats its last value.
void step(sqlite3 *db, sqlite3_stmt *st, const char *what)
{
    check(sqlite3_step(st), db, what);
    sqlite3_reset(st);
}

// SQLite copies the text, which it must, as callers pass temporary strings that are gone before
// the statement is stepped. Parameters count from 1.
void bindText(sqlite3_stmt *st, int i, const std::string &s)
{
    sqlite3_bind_text(st, i, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
}

// The user and the lists every generated database holds.
void insertLists(sqlite3 *db)
{
    // The preferences row goes in before the user that refers to it. The generated time entries
    // belong to this user 1.
    rawExec(db,
            "INSERT INTO tblUserPref (UserPrefId) VALUES (1);"
            "INSERT INTO tblUser (UserId, UserName, FullName, UserPrefId) "
            "VALUES (1, 'bench', 'Bench User', 1)");
    sqlite3_stmt *st = prepare(db,
                               "INSERT INTO tblClient (ClientName, ClientCode, Rate) "
                               "VALUES (?1, ?2, 80)");
    for (int i = 1; i <= kClients; ++i) {
        bindText(st, 1, "Client " + std::to_string(i));
        bindText(st, 2, "C" + std::to_string(i));
        step(db, st, "client");
    }
    sqlite3_finalize(st);
    st = prepare(db,
                 "INSERT INTO tblProject (ProjectName, ProjectCode, ClientId) "
                 "VALUES (?1, ?2, ?3)");
    for (int i = 1; i <= kProjects; ++i) {
        bindText(st, 1, "Project " + std::to_string(i));
        bindText(st, 2, "P" + std::to_string(i));
        // Spreads the projects evenly, five to a client: project 1 goes to client 2, and project
        // 200 to client 1.
        sqlite3_bind_int(st, 3, 1 + i % kClients);
        step(db, st, "project");
    }
    sqlite3_finalize(st);
    st = prepare(db, "INSERT INTO tblActivity (ActivityName, ActivityCode) VALUES (?1, ?2)");
    for (int i = 1; i <= kActivities; ++i) {
        bindText(st, 1, "Activity " + std::to_string(i));
        bindText(st, 2, "A" + std::to_string(i));
        step(db, st, "activity");
    }
    sqlite3_finalize(st);
}

// Expects the user and the lists to be there already, and an open transaction, without which every
// row would be committed by itself.
void insertEntries(sqlite3 *db, int entries)
{
    sqlite3_stmt *aux = prepare(db, "INSERT INTO tblTimeAux (NoTimeSpan, FlatFee) VALUES (?1, ?2)");
    sqlite3_stmt *st =
        prepare(db,
                "INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, Notes, ClientId, "
                "ProjectId, ActivityId, ChargeCode, TimeAuxId) "
                "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, ?8)");
    for (int i = 0; i < entries; ++i) {
        // From 2000-01-01 in 15-minute steps, a little out of order.
        const double start = 36526.0 + (i + (i % 7) * 3 % 5) / 96.0;
        // The start falls in quarter-hour slot i + (i % 7) * 3 % 5. Entries 0 to 7 get slots 0, 4,
        // 3, 7, 6, 5, 9 and 7, so the order of insertion is not the order of time, and two entries
        // can share a start.
        sqlite3_bind_double(st, 1, start);
        sqlite3_bind_double(st, 2, start + 1.0 / 96.0);
        bindText(st, 3, "Entry " + std::to_string(i));
        // Every tenth entry has notes. The others bind NULL explicitly, since the earlier text
        // would otherwise stay bound.
        if (i % 10 == 0)
            bindText(st, 4, "Notes of entry " + std::to_string(i));
        else
            sqlite3_bind_null(st, 4);
        sqlite3_bind_int(st, 5, 1 + i % kClients);
        sqlite3_bind_int(st, 6, 1 + i % kProjects);
        sqlite3_bind_int(st, 7, 1 + i % kActivities);
        // Every fourth entry gets a tblTimeAux row, and NoTimeSpan is set in every second one of
        // these: 1 for entry 8, 0 for entry 12.
        if (i % 4 == 0) {
            sqlite3_bind_int(aux, 1, i % 8 == 0);
            sqlite3_bind_double(aux, 2, 25.0);
            step(db, aux, "aux");
            // The key must be read before the entry itself is inserted, as that insert replaces
            // the last row id.
            sqlite3_bind_int64(st, 8, sqlite3_last_insert_rowid(db));
        } else {
            sqlite3_bind_null(st, 8);
        }
        step(db, st, "entry");
    }
    sqlite3_finalize(aux);
    sqlite3_finalize(st);
}

// The folder named by HV_BENCH_DIR, or one under the system's temporary folder. It is created if
// needed and not removed, which lets later runs find the databases.
QString dataDir()
{
    const QByteArray env = qgetenv("HV_BENCH_DIR");
    const QString dir = env.isEmpty() ? QDir::tempPath() + QStringLiteral("/hvbench-data")
                                      : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}

void generate(const QString &path, int entries)
{
    // Clears away what an interrupted run may have left under this name.
    QFile::remove(path);
    hvmkdb::createDesktopDatabase(path, hvmkdb::SchemaLevel::Current, true);
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
          db, "open");
    // One transaction holds all the inserts, which spares a commit for each row.
    rawExec(db, "PRAGMA journal_mode=WAL; BEGIN");
    insertLists(db);
    insertEntries(db, entries);
    // The checkpoint moves everything from the write-ahead log into the main file and empties the
    // log. timeDatabase renames only the main file, so it has to be complete by itself.
    rawExec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

// One line of the result table, of two kinds. A comparison has engine and raw times in
// milliseconds and a goal that is a ratio. A note keeps its single value in engine, has its own
// unit, and its goal is a limit in that unit.
struct Row {
    std::string what;
    int entries;
    double engine, raw, cpuEngine, cpuRaw;
    const char *unit;
    double goal;
    std::string reference;
    bool isNote;
};

std::vector<Row> &rows()
{
    static std::vector<Row> r;
    return r;
}

// Counts the calling thread only, so work done by other threads shows in the wall time but not
// here.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

} // namespace

// Takes the --entries= arguments out of argv and lowers argc, so that what remains can go to
// another parser. Several such arguments add up, and without a usable number the counts are
// 100,000 and 1,000,000.
std::vector<int> entryCounts(int *argc, char **argv)
{
    std::vector<int> counts;
    for (int i = 1; i < *argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--entries=", 0) != 0)
            continue;
        // 10 is the length of "--entries=". toInt gives 0 for text that is no number, so
        // "--entries=1000,x,5000" yields 1000 and 5000.
        for (const QString &n : QString::fromStdString(arg.substr(10)).split(QLatin1Char(',')))
            if (n.toInt() > 0)
                counts.push_back(n.toInt());
        // The range includes the null pointer after the last argument, so argv stays
        // null-terminated.
        std::copy(argv + i + 1, argv + *argc + 1, argv + i);
        --*argc;
        // The next argument has moved into this place, so the same index is looked at again.
        --i;
    }
    if (counts.empty())
        counts = {100000, 1000000};
    return counts;
}

QString timeDatabase(int entries)
{
    // The entry count and the generator version are part of the name, so a kept file is reused
    // only if both match.
    const QString path =
        dataDir() + QStringLiteral("/time-%1-v%2.mdb").arg(entries).arg(kGeneratorVersion);
    if (QFile::exists(path))
        return path;
    const auto started = std::chrono::steady_clock::now();
    // The file is built under another name and renamed when finished. A run that stops halfway
    // thus leaves no incomplete file that a later run would take for a good one.
    const QString partial = path + QStringLiteral(".partial");
    generate(partial, entries);
    QFile::rename(partial, path);
    std::printf("Generated %d time entries in %.1f s: %s\n", entries,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                qPrintable(path));
    return path;
}

QString emptyDatabase()
{
    // Each QTemporaryDir deletes its folder when destroyed. The static list holds them until the
    // program ends, so the returned paths stay valid, and the folders add up with every call.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>(dataDir() + QStringLiteral("/empty-XXXXXX")));
    const QString path = dirs.back()->filePath(QStringLiteral("bench.mdb"));
    // No time entries, but the user and the client, project and activity lists are there.
    generate(path, 0);
    return path;
}

// Written in the Jet dialect, with dates between # marks and No as a value, so plain sqlite3 can
// run it only after translation. TimeId in the order settles entries with equal start times.
QString listSelect()
{
    return QStringLiteral(
        "SELECT tblTime.StartTime, tblTime.EndTime, tblClient.ClientName, tblProject.ProjectName, "
        "tblActivity.ActivityName, tblTime.Reference, tblTime.TimeId, tblTime.TimerOn, "
        "tblTimeAux.NoTimeSpan, tblTimeAux.TimerLastStoppedAt, tblTime.ClientId, "
        "tblTime.ProjectId, tblTime.ActivityId, tblClient.ClientCode, tblProject.ProjectCode, "
        "tblActivity.ActivityCode, tblTime.SyncId, tblTime.UserId FROM (((tblTime LEFT JOIN "
        "tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON "
        "tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON tblTime.ActivityId = "
        "tblActivity.ActivityId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId "
        "WHERE (((tblTime.StartTime) Between #01/01/1990# And #01/01/2100#)AND "
        "((tblTime.UserId)=1) AND ((tblTime.Private)=No)) "
        "ORDER BY tblTime.StartTime, tblTime.TimeId;");
}

QString translation(hvdb::CDaoDatabase &db, const QString &jetSql, bool dynaset,
                    std::vector<int> *keyColumns)
{
    // The engine prepares the statement itself, so the SQL returned is what it really runs for
    // this query.
    const hvdb::PreparedQuery pq = db.impl()->prepare(jetSql, dynaset, false);
    if (keyColumns) {
        keyColumns->clear();
        // A negative hiddenKeyColumn means the table has none in the result, and it is passed
        // over.
        for (const hvdb::jet::BaseTable &t : pq.translation->tables)
            if (t.hiddenKeyColumn >= 0)
                keyColumns->push_back(t.hiddenKeyColumn);
    }
    return pq.translation->sql;
}

QString keysSelect(hvdb::CDaoDatabase &db, const QString &jetSql)
{
    // Wraps the translated query so that only the key of the many-side table is read. The query
    // must have such a table with a hidden key column, as both indexes are used directly.
    const hvdb::PreparedQuery pq = db.impl()->prepare(jetSql, true, false);
    const hvdb::jet::Translation &t = *pq.translation;
    const int column = t.tables[size_t(t.manySideTable)].hiddenKeyColumn;
    // The outer SELECT can refer to the column only by name, so the name is taken from the
    // prepared statement.
    return QStringLiteral("SELECT \"%1\" FROM (%2)")
        .arg(QString::fromUtf8(sqlite3_column_name(pq.stmt.get(), column)), t.sql);
}

sqlite3 *openRaw(const QString &path, bool foreignKeys)
{
    sqlite3 *db = nullptr;
    // Opens an existing file only; a wrong path fails instead of creating an empty database.
    // Without SQLite's mutex the connection must not be used by two threads at once.
    check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
          db, "open raw");
    // Waits up to 5 seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // The engine checks relationships on every connection; so does the reference.
    if (foreignKeys)
        rawExec(db, "PRAGMA foreign_keys=ON");
    return db;
}

void closeRaw(sqlite3 *db)
{
    // With statements still open, this variant puts off the actual closing until the last of them
    // is finalized.
    sqlite3_close_v2(db);
}

// May hold several statements; they run in order up to the first that fails.
void rawExec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

// Steps through the whole result and reads every value by its stored type, as the reference for an
// engine that fetches all rows. Returns the number of rows and adds the text size to textBytes,
// which the caller must have initialised.
long rawStepAll(sqlite3 *db, const QString &sql, long long *textBytes)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *st = prepare(db, utf8.constData());
    const int n = sqlite3_column_count(st);
    long rows = 0;
    long long bytes = 0;
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                sum += double(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                sum += sqlite3_column_double(st, i);
                break;
            case SQLITE_TEXT:
                // One byte is enough to make SQLite supply the text; an empty text adds its
                // terminator, 0. The length is asked for after the text, so that it is the length
                // of the UTF-8 form.
                sum += *sqlite3_column_text(st, i);
                bytes += sqlite3_column_bytes(st, i);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    if (textBytes)
        *textBytes += bytes;
    // The volatile store uses the sum, which keeps the compiler from dropping the additions as
    // dead code.
    volatile double sink = sum;
    (void)sink;
    return rows;
}

void Best::start()
{
    m_t0 = std::chrono::steady_clock::now();
    m_c0 = threadCpuMs();
}

// Must follow a start(), whose two clock readings it subtracts; each pair adds one sample.
void Best::stop()
{
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_t0).count();
    add(wall, threadCpuMs() - m_c0);
}

// Keeps the lowest wall and the lowest CPU time separately, so they can come from different runs:
// samples of 10/8 ms and 9/9 ms give 9 and 8. The first sample replaces the initial values,
// whatever they are.
void Best::add(double wall, double cpu)
{
    m_wall = m_n == 0 ? wall : std::min(m_wall, wall);
    m_cpu = m_n == 0 ? cpu : std::min(m_cpu, cpu);
    ++m_n;
}

// The goal is the highest allowed ratio of engine to raw wall time, not a time.
void record(const std::string &what, int entries, const Best &engine, const Best &raw, double goal)
{
    rows().push_back({what, entries, engine.wallMs(), raw.wallMs(), engine.cpuMs(), raw.cpuMs(),
                      "ms", goal, std::string(), false});
}

void note(const std::string &what, int entries, double value, const char *unit, double limit,
          const std::string &reference)
{
    rows().push_back({what, entries, value, 0, 0, 0, unit, limit, reference, true});
}

void printTable()
{
    std::printf("\n| what | entries | engine | reference | ratio (CPU) | goal |\n"
                "|---|---|---|---|---|---|\n");
    for (const Row &r : rows()) {
        if (r.isNote) {
            // The limit of a note is printed as a whole number beside the value, such as "< 2000
            // ms", and the two are not compared. A limit of 0 leaves the cell empty.
            std::printf("| %s | %d | %.1f %s | %s | | %s |\n", r.what.c_str(), r.entries, r.engine,
                        r.unit, r.reference.c_str(),
                        r.goal > 0 ? ("< " + std::to_string(int(r.goal)) + " " + r.unit).c_str()
                                   : "");
            continue;
        }
        // A raw time of 0 gives a ratio of 0 and avoids dividing by it.
        const double ratio = r.raw > 0 ? r.engine / r.raw : 0;
        const double cpuRatio = r.cpuRaw > 0 ? r.cpuEngine / r.cpuRaw : 0;
        char goal[32] = "";
        // Only the wall-time ratio decides; the CPU ratio is shown for information. 30 ms against
        // 20 ms is 1.50, which with a goal of 2 prints "met, 2.0".
        if (r.goal > 0)
            std::snprintf(goal, sizeof goal, "%s %.1f", ratio <= r.goal ? "met," : "MISSED,",
                          r.goal);
        std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f (%.2f) | %s |\n", r.what.c_str(),
                    r.entries, r.engine, r.raw, ratio, cpuRatio, goal);
    }
    std::fflush(stdout);
}

long residentKiB()
{
    // Gives free heap pages back to the system first, so that the figure is not inflated by memory
    // already released.
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line holds the label, blanks, the number and a unit. strtol skips the blanks and stops
    // at the unit. Without such a line the result is 0.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The kernel's count of write calls since the process started, so the cost of an operation is the
// difference between two readings. Returns 0 if the counter can't be read.
long long writeCalls()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "syscw:")
            return value;
    return 0;
}

// The statement must take the id, the name and the code as parameters 1 to 3. No transaction is
// opened here, so unless the caller has one, each row is committed by itself.
void insertNumberedItems(sqlite3 *db, const char *sql, int count)
{
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
    for (int i = 1; i <= count; ++i) {
        const std::string name = "Item " + std::to_string(i);
        const std::string code = "I" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, code.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, sql);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Takes the samples by value, because sorting would otherwise change the caller's order. With an
// even number the median is the upper of the two middle values, the third of four.
void printSpread(const char *label, std::vector<double> samples, const char *target)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double x : samples)
        sum += x;
    std::printf("  %-52s best %7.1f  median %7.1f  mean %7.1f  worst %7.1f  (%zu)  %s\n", label,
                samples.front(), samples[samples.size() / 2], sum / double(samples.size()),
                samples.back(), samples.size(), target);
}

} // namespace hvbench
