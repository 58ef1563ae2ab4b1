#pragma once

// What the engine benchmarks share: generated databases of the shipped schema, the time
// overview's list SELECT, the engine's own translation for the raw side, timers that keep the
// best iteration, process figures (resident memory, write calls) and the table of ratios that
// every benchmark prints at the end.

#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

namespace hvdb {
class CDaoDatabase;
}

namespace hvbench {

// The entry counts to run: "--entries=100000,1000000" (taken out of argv), else both of these.
std::vector<int> entryCounts(int *argc, char **argv);

// A desktop database of the shipped schema with `entries` time entries of user 1 over 200
// clients, 1,000 projects and 60 activities, every fourth with an extras row. Generated once
// and kept in $HV_BENCH_DIR (default: <temp>/hvbench-data); read-only benchmarks share it.
QString timeDatabase(int entries);
// A fresh copy of the shipped database with the same lists and no entries, in a folder of its
// own, for the benchmarks that write.
QString emptyDatabase();

// The time overview's list SELECT (18 columns over four LEFT JOINs, ordered by StartTime,
// TimeId), filtered as the view filters all of user 1's entries.
QString listSelect();
// The engine's SQLite text for a Jet text: with the hidden keys of a dynaset, or as a snapshot
// reads it; *keyColumns receives the result columns of the base tables' keys.
QString translation(hvdb::CDaoDatabase &db, const QString &jetSql, bool dynaset,
                    std::vector<int> *keyColumns = nullptr);

// The statement of the keys alone that a dynaset steps to reach its rows: the key of the table
// the others hang off, over the dynaset's translation.
QString keysSelect(hvdb::CDaoDatabase &db, const QString &jetSql);

// A raw connection opened as the engine opens its own (foreign keys checked unless asked).
sqlite3 *openRaw(const QString &path, bool foreignKeys = true);
void closeRaw(sqlite3 *db);
void rawExec(sqlite3 *db, const char *sql);
// Steps a statement to its end reading every column as its storage class gives it; returns
// the rows and adds the text bytes seen to *textBytes.
long rawStepAll(sqlite3 *db, const QString &sql, long long *textBytes = nullptr);

// The best of the iterations, by wall clock and by this thread's CPU time.
class Best
{
public:
    void start();
    void stop();
    // An iteration timed elsewhere (a child process).
    void add(double wallMs, double cpuMs);
    double wallMs() const { return m_wall; }
    double cpuMs() const { return m_cpu; }

private:
    std::chrono::steady_clock::time_point m_t0;
    double m_c0 = 0;
    double m_wall = 0;
    double m_cpu = 0;
    int m_n = 0;
};

// One row of the closing table: engine beside raw SQLite (or another reference), the ratio of
// the two and the goal (0: none).
void record(const std::string &what, int entries, const Best &engine, const Best &raw, double goal);
// A figure without a reference (memory, calls), with its unit and a limit (0: none).
void note(const std::string &what, int entries, double value, const char *unit, double limit,
          const std::string &reference = std::string());
void printTable();

// Runs an INSERT of (?1 id, ?2 name, ?3 code) for items 1 to `count`: "Item 1", "I1" ...;
// a failure ends the program with SQLite's message.
void insertNumberedItems(sqlite3 *db, const char *sql, int count);

// One line of timings in ms: best, median, mean and worst of `samples` and their number, then
// `target`; nothing for no samples.
void printSpread(const char *label, std::vector<double> samples, const char *target);

// The process's resident set in KiB, after returning free heap to the system.
long residentKiB();
// Write system calls of the process so far (pwrite included).
long long writeCalls();

} // namespace hvbench
