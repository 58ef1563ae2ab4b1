// Writing through the engine beside raw SQLite with bound parameters, into copies of the
// generated databases (100,000 and 1,000,000 entries unless --entries=N[,M] says otherwise):
//   - 100,000 inserts in one transaction through AddNew/Update of a single-table dynaset (the
//     reference checks foreign keys as the engine does, and once more without them);
//   - 100,000 changes in one transaction through Edit/Update;
//   - 100,000 inserts in one transaction through Execute of distinct INSERT texts, with the
//     resident memory they leave behind.
// Engine and raw runs alternate, each on a fresh copy; each figure is the best iteration.

#include "BenchSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using hvbench::Best;

constexpr int kRows = 100000;

// Rows changed by the Edit/Update run: $HV_BENCH_EDITS, else kRows.
int editRows()
{
    // Gives 0 when the variable is unset or not a number, and then kRows applies, as it does for a
    // negative value. The number should not exceed the entries in the database, because the write
    // calls per row are divided by it.
    const int n = qEnvironmentVariableIntValue("HV_BENCH_EDITS");
    return n > 0 ? n : kRows;
}

// A copy of the generated database that the iteration may change.
class Scratch
{
public:
    // Each object gets a folder of its own, so the copy never meets an existing file, which
    // QFile::copy would refuse to overwrite.
    explicit Scratch(int entries) : m_dir(QDir::tempPath() + QStringLiteral("/hvbench-w-XXXXXX"))
    {
        m_path = m_dir.filePath(QStringLiteral("bench.mdb"));
        // Only the database file itself is copied, so all data must already be in it and not in a
        // log file beside it.
        QFile::copy(hvbench::timeDatabase(entries), m_path);
    }
    const QString &path() const { return m_path; }

private:
    // Deletes the folder and the copy when the Scratch goes, so a run must have closed its
    // connections before it returns.
    QTemporaryDir m_dir;
    QString m_path;
};

// Start times lie a quarter of an hour apart: i = 0 gives 45000.0 and i = 96 gives 45001.0, one
// day later. The engine and the raw runs both take their values from here and from reference, so
// they write the same data.
double startOf(int i)
{
    return 45000.0 + i / 96.0;
}

std::string reference(int i)
{
    return "New entry " + std::to_string(i);
}

void engineAddNew(const QString &path)
{
    // Workspace, database and recordset are declared in this order so that they are destroyed in
    // reverse, each before the one it points to.
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase db(&ws);
    db.Open(path);
    hvdb::CDaoRecordset rs(&db);
    // Keys count from 1 in rawUpdate, so this condition matches no row: the dynaset opens empty
    // and serves only to add rows.
    rs.Open(hvdb::dbOpenDynaset, QStringLiteral("SELECT * FROM tblTime WHERE TimeId = 0"));
    // One transaction spans all rows, as BEGIN and COMMIT do in rawInsert; otherwise the cost of
    // commits would hide the cost of the inserts.
    ws.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        // AddNew starts a new row, the SetFieldValue calls fill it, and nothing is written before
        // Update.
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("UserId"), hvdb::Value(std::int32_t(1)));
        hvdb::OleDate start, end;
        start.days = startOf(i);
        end.days = start.days + 1.0 / 96.0;
        rs.SetFieldValue(QStringLiteral("StartTime"), hvdb::Value(start));
        rs.SetFieldValue(QStringLiteral("EndTime"), hvdb::Value(end));
        rs.SetFieldValue(QStringLiteral("Reference"),
                         hvdb::Value(QString::fromStdString(reference(i))));
        // The three ids cycle at different lengths, exactly as in rawInsert: i = 200 gives client
        // 1, project 201 and activity 21. With foreign keys checked, these ids must exist in the
        // generated database.
        rs.SetFieldValue(QStringLiteral("ClientId"), hvdb::Value(std::int32_t(1 + i % 200)));
        rs.SetFieldValue(QStringLiteral("ProjectId"), hvdb::Value(std::int32_t(1 + i % 1000)));
        rs.SetFieldValue(QStringLiteral("ActivityId"), hvdb::Value(std::int32_t(1 + i % 60)));
        rs.Update();
    }
    ws.CommitTrans();
}

// Prepares the INSERT once and only binds, steps and resets it per row, so the reference carries
// no cost of parsing for each row.
void rawInsert(const QString &path, bool foreignKeys)
{
    sqlite3 *db = hvbench::openRaw(path, foreignKeys);
    hvbench::rawExec(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, ClientId, "
                       "ProjectId, ActivityId) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const std::string ref = reference(i);
        sqlite3_bind_int(st, 1, 1);
        sqlite3_bind_double(st, 2, startOf(i));
        sqlite3_bind_double(st, 3, startOf(i) + 1.0 / 96.0);
        // The length is passed along, so SQLite need not search for the end of the text.
        sqlite3_bind_text(st, 4, ref.c_str(), int(ref.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, 1 + i % 200);
        sqlite3_bind_int(st, 6, 1 + i % 1000);
        sqlite3_bind_int(st, 7, 1 + i % 60);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // A connection cannot close fully while it still has a live statement, so the statement goes
    // first.
    sqlite3_finalize(st);
    hvbench::rawExec(db, "COMMIT");
    hvbench::closeRaw(db);
}

void rawInsertChecked(const QString &path)
{
    rawInsert(path, true);
}

// The reference without the relationship checks that the engine always makes.
void rawInsertUnchecked(const QString &path)
{
    rawInsert(path, false);
}

// Resident memory the last Execute run added while its database was still open, in MiB.
double g_executeGrowthMiB = 0;

// The counterpart of engineAddNew for SQL texts: each row becomes a statement of its own with the
// values written into it, so no text can be reused from an earlier row.
void engineExecute(const QString &path)
{
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase db(&ws);
    db.Open(path);
    // Taken after the open, so the memory of the connection itself is not counted as growth.
    const long rss0 = hvbench::residentKiB();
    ws.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        const double start = startOf(i);
        // Each arg call fills the lowest marker still left, so their order must follow %1 to %6.
        // The reference holds no percent sign and cannot disturb the later calls. Six fixed
        // decimals rule out an exponent: i = 1 writes 45000.010417 and 45000.020833.
        db.Execute(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, "
                                  "ClientId, ProjectId, ActivityId) VALUES (1, %1, %2, '%3', %4, "
                                  "%5, %6)")
                       .arg(start, 0, 'f', 6)
                       .arg(start + 1.0 / 96.0, 0, 'f', 6)
                       .arg(QString::fromStdString(reference(i)))
                       .arg(1 + i % 200)
                       .arg(1 + i % 1000)
                       .arg(1 + i % 60),
                   hvdb::dbFailOnError);
    }
    ws.CommitTrans();
    g_executeGrowthMiB = double(hvbench::residentKiB() - rss0) / 1024.0;
}

void engineEdit(const QString &path)
{
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase db(&ws);
    db.Open(path);
    hvdb::CDaoRecordset rs(&db);
    // The order by key makes the loop index match the key: with keys running from 1 without gaps,
    // row i has TimeId i + 1 and gets the same text as in rawUpdate.
    rs.Open(
        hvdb::dbOpenDynaset,
        QStringLiteral("SELECT * FROM tblTime WHERE TimeId <= %1 ORDER BY TimeId").arg(editRows()));
    ws.BeginTrans();
    for (int i = 0; !rs.IsEOF(); rs.MoveNext(), ++i) {
        // Edit has to precede SetFieldValue on an existing row, and Update must come before
        // MoveNext, which would otherwise leave the change behind.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("Reference"),
                         hvdb::Value(QString::fromStdString(reference(i))));
        rs.Update();
    }
    ws.CommitTrans();
}

void rawUpdate(const QString &path)
{
    sqlite3 *db = hvbench::openRaw(path);
    hvbench::rawExec(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE tblTime SET Reference = ?1 WHERE TimeId = ?2", -1, &st, nullptr);
    for (int i = 0; i < editRows(); ++i) {
        const std::string ref = reference(i);
        sqlite3_bind_text(st, 1, ref.c_str(), int(ref.size()), SQLITE_TRANSIENT);
        // Keys count from 1 and the loop from 0, so key 1 gets "New entry 0".
        sqlite3_bind_int(st, 2, i + 1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    hvbench::rawExec(db, "COMMIT");
    hvbench::closeRaw(db);
}

// Runs the raw and the engine form in turn on fresh copies, counting the write calls per row
// of each (the last iteration).
template<typename Engine, typename Raw>
void compare(benchmark::State &state, int entries, const std::string &what, double goal,
             Engine engineRun, Raw rawRun, int rows = kRows, bool memory = false)
{
    Best engine, reference;
    double engineCalls = 0, rawCalls = 0;
    for (auto _ : state) {
        {
            // The copy is made before the write counter and the clock are read, so neither
            // includes the copying. Its removal at the end of the block comes after both readings.
            Scratch s(entries);
            const long long w0 = hvbench::writeCalls();
            reference.start();
            rawRun(s.path());
            reference.stop();
            // Assigned, not added up, so the last iteration's figure remains. It takes in the
            // writes of opening, committing and closing: 250,000 calls for 100,000 rows give 2.5.
            rawCalls = double(hvbench::writeCalls() - w0) / rows;
        }
        {
            // A second copy lets the engine start from the same contents as the raw run, without
            // the rows that run has added or changed.
            Scratch s(entries);
            const long long w0 = hvbench::writeCalls();
            engine.start();
            engineRun(s.path());
            engine.stop();
            engineCalls = double(hvbench::writeCalls() - w0) / rows;
        }
    }
    state.counters["engine_writes_per_row"] = engineCalls;
    state.counters["raw_writes_per_row"] = rawCalls;
    hvbench::record(what, entries, engine, reference, goal);
    char ref[64];
    std::snprintf(ref, sizeof ref, "raw %.2f", rawCalls);
    hvbench::note("  write calls per row: " + what, entries, engineCalls, "", 0, ref);
    // To be set only together with engineExecute, the one run that stores a value in
    // g_executeGrowthMiB.
    if (memory)
        hvbench::note("  resident memory left after 100,000 distinct statement texts", entries,
                      g_executeGrowthMiB, "MiB", 20);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<int> counts = hvbench::entryCounts(&argc, argv);
    for (int n : counts) {
        hvbench::timeDatabase(n);
        const std::string suffix = "/" + std::to_string(n);
        // The lambda runs only in RunSpecifiedBenchmarks, after this loop has ended, so it must
        // capture n by value.
        benchmark::RegisterBenchmark(
            ("AddNewUpdate" + suffix).c_str(),
            [n](benchmark::State &s) {
                compare(s, n, "100,000 inserts in one transaction through AddNew/Update", 2.0,
                        engineAddNew, rawInsertChecked);
            })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        // Times engineAddNew a second time; only the raw side differs from the benchmark above.
        benchmark::RegisterBenchmark(
            ("AddNewUpdateUnchecked" + suffix).c_str(),
            [n](benchmark::State &s) {
                compare(s, n,
                        "  the same beside raw SQLite without foreign keys (the engine checks "
                        "them)",
                        0, engineAddNew, rawInsertUnchecked);
            })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("EditUpdate" + suffix).c_str(),
            [n](benchmark::State &s) {
                // The row count goes into the label and also into compare as the divisor, so the
                // writes per row stay right when HV_BENCH_EDITS changes it.
                compare(s, n,
                        QStringLiteral("%L1 changes in one transaction through Edit/Update")
                            .arg(editRows())
                            .toStdString(),
                        0, engineEdit, rawUpdate, editRows());
            })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("ExecuteInserts" + suffix).c_str(),
            [n](benchmark::State &s) {
                compare(s, n, "100,000 inserts in one transaction through Execute of texts", 3.0,
                        engineExecute, rawInsertChecked, kRows, true);
            })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hvbench::printTable();
    return 0;
}
