// Reading through the engine beside raw SQLite stepping the engine's own translation, on the
// time overview's list SELECT over generated databases (100,000 and 1,000,000 entries unless
// --entries=N[,M] says otherwise):
//   - a dynaset and a snapshot stepped to the end, every field read;
//   - the memory a snapshot holds once it has read every row;
//   - a cold open and SetAbsolutePosition(n/2) beside "LIMIT 1 OFFSET n/2";
//   - MoveLast beside stepping the keys alone ("SELECT key FROM (translation)").
// Engine and raw runs alternate; each figure is the best iteration. The table at the end gives
// the ratios.

#include "BenchSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoRecordset.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using hvbench::Best;

// Sizes from 1,000,000 up get 3 runs and smaller ones 6, so the default 100,000 entries are
// scanned twice as often as the million.
int iterations(int entries)
{
    return entries >= 1000000 ? 3 : 6;
}

// Every field of every row, as a caller reads them.
long engineScan(hvdb::CDaoDatabase &db, int type)
{
    hvdb::CDaoRecordset rs(&db);
    rs.Open(type, hvbench::listSelect());
    // Taken once after the open, since the columns stay the same for the whole scan.
    const int n = rs.GetFieldCount();
    long rows = 0;
    double sum = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        for (int i = 0; i < n; ++i) {
            // Each field is fetched once and then goes into the sum, a text by its length and
            // other values as a number, so that the compiler cannot drop the reads.
            const hvdb::Value v = rs.GetFieldValue(i);
            if (v.holds<QString>())
                sum += v.toString().size();
            else
                sum += v.toDouble();
        }
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}

// Measures one recordset type against raw stepping of the SQL made for that same type. The
// database and the raw connection are opened outside the loop, so only the statements and the
// opening of the recordset are timed.
void scan(benchmark::State &state, int entries, int type, const char *what, double goal)
{
    const QString path = hvbench::timeDatabase(entries);
    hvdb::CDaoDatabase db;
    db.Open(path);
    // The last argument is true for a dynaset and false for a snapshot, which gives the raw side
    // the text that belongs to the type under test.
    const QString sql =
        hvbench::translation(db, hvbench::listSelect(), type == hvdb::dbOpenDynaset);
    sqlite3 *raw = hvbench::openRaw(path);
    Best engine, reference;
    long rows = 0;
    for (auto _ : state) {
        reference.start();
        const long rawRows = hvbench::rawStepAll(raw, sql);
        reference.stop();
        engine.start();
        rows = engineScan(db, type);
        engine.stop();
        // Different counts would mean that the two sides did different work, and their ratio would
        // say nothing.
        if (rows != rawRows)
            state.SkipWithError("row counts differ");
    }
    state.counters["rows"] = double(rows);
    hvbench::closeRaw(raw);
    hvbench::record(what, entries, engine, reference, goal);
}

// What a snapshot holds once every row is read, beyond the text of the rows.
void snapshotMemory(benchmark::State &state, int entries)
{
    // The database is opened before the first memory reading, so the cost of the connection does
    // not count as snapshot memory.
    const QString path = hvbench::timeDatabase(entries);
    hvdb::CDaoDatabase db;
    db.Open(path);
    long long textBytes = 0;
    {
        // The size of the text is measured once, on a raw connection that is closed again before
        // the loop takes its first reading.
        sqlite3 *raw = hvbench::openRaw(path);
        hvbench::rawStepAll(raw, hvbench::translation(db, hvbench::listSelect(), false),
                            &textBytes);
        hvbench::closeRaw(raw);
    }
    double perRow = 0, totalMiB = 0;
    for (auto _ : state) {
        const long before = hvbench::residentKiB();
        hvdb::CDaoRecordset rs(&db);
        rs.Open(hvdb::dbOpenSnapshot, hvbench::listSelect());
        // Going to the last row makes the snapshot read the whole set, and the row count below is
        // then complete.
        rs.MoveLast();
        const long rows = rs.GetRecordCount();
        // Read while the recordset is still alive; after the end of this scope its rows would be
        // gone.
        const long after = hvbench::residentKiB();
        totalMiB = double(after - before) / 1024.0;
        // Growth is in KiB and the text in bytes. With 30,000 KiB of growth, 10,000,000 bytes of
        // text and 100,000 rows this gives (30,720,000 - 10,000,000) / 100,000 = 207.2 bytes per
        // row.
        perRow = (double(after - before) * 1024.0 - double(textBytes)) / double(rows);
        state.counters["bytes_per_row"] = perRow;
    }
    hvbench::note("snapshot memory beyond the rows' text (UTF-8)", entries, perRow, "bytes/row",
                  150, std::to_string(textBytes / entries) + " bytes/row of text");
    hvbench::note("snapshot memory, whole set", entries, totalMiB, "MiB", 0);
}

// Cold means a new connection on each side for each iteration: opening and closing are timed
// together with the jump to the middle row.
void absolutePosition(benchmark::State &state, int entries)
{
    const QString path = hvbench::timeDatabase(entries);
    QString offsetSql;
    {
        // This connection serves only to get the translation, and its scope closes it before the
        // timed loop.
        hvdb::CDaoDatabase db;
        db.Open(path);
        // A closing semicolon would end the statement before the LIMIT clause that is appended
        // below, so it is cut off.
        offsetSql = hvbench::translation(db, hvbench::listSelect(), true).trimmed();
        if (offsetSql.endsWith(QLatin1Char(';')))
            offsetSql.chop(1);
        // OFFSET counts from zero: 100,000 entries give OFFSET 50000, which skips 50,000 rows and
        // returns the next one.
        offsetSql += QStringLiteral(" LIMIT 1 OFFSET %1").arg(entries / 2);
    }
    Best engine, reference;
    for (auto _ : state) {
        reference.start();
        sqlite3 *raw = hvbench::openRaw(path);
        hvbench::rawStepAll(raw, offsetSql);
        hvbench::closeRaw(raw);
        reference.stop();
        engine.start();
        {
            // The braces end the lifetime of the recordset and then the database before
            // engine.stop, so closing is timed here just as closeRaw is on the raw side.
            hvdb::CDaoDatabase db;
            db.Open(path);
            hvdb::CDaoRecordset rs(&db);
            rs.Open(hvdb::dbOpenDynaset, hvbench::listSelect());
            rs.SetAbsolutePosition(entries / 2);
            // Reading a field puts the fetching of the row's data into the figure, not the move
            // alone.
            benchmark::DoNotOptimize(rs.GetFieldValue(5));
        }
        engine.stop();
    }
    hvbench::record("open and SetAbsolutePosition(n/2), cold, vs LIMIT 1 OFFSET n/2", entries,
                    engine, reference, 1.5);
}

// Unlike in absolutePosition, both connections stay open across the iterations, so the figure
// covers the recordset and the statement but not the opening of the file.
void moveLast(benchmark::State &state, int entries)
{
    const QString path = hvbench::timeDatabase(entries);
    hvdb::CDaoDatabase db;
    db.Open(path);
    const QString keys = hvbench::keysSelect(db, hvbench::listSelect());
    sqlite3 *raw = hvbench::openRaw(path);
    Best engine, reference;
    for (auto _ : state) {
        reference.start();
        hvbench::rawStepAll(raw, keys);
        reference.stop();
        engine.start();
        {
            // The inner scope destroys the recordset before the clock stops, so its cleanup is
            // part of the time.
            hvdb::CDaoRecordset rs(&db);
            rs.Open(hvdb::dbOpenDynaset, hvbench::listSelect());
            rs.MoveLast();
            benchmark::DoNotOptimize(rs.GetFieldValue(5));
            state.counters["records"] = double(rs.GetRecordCount());
        }
        engine.stop();
    }
    hvbench::closeRaw(raw);
    hvbench::record("dynaset MoveLast vs stepping the keys alone", entries, engine, reference, 1.3);
}

} // namespace

int main(int argc, char **argv)
{
    // The sizes must be known before the library is initialized, because they decide which
    // benchmarks are registered below.
    const std::vector<int> counts = hvbench::entryCounts(&argc, argv);
    {
        hvdb::CDaoDatabase db;
        // Needs at least one size in the list; the translation is printed for the first one only.
        db.Open(hvbench::timeDatabase(counts.front()));
        std::printf("The list SELECT as the dynaset runs it:\n%s\n\n",
                    qPrintable(hvbench::translation(db, hvbench::listSelect(), true)));
    }
    for (int n : counts) {
        hvbench::timeDatabase(n);
        const std::string suffix = "/" + std::to_string(n);
        // The values after the function are stored with the benchmark and passed to scan after the
        // state: the size, the recordset type, the label in the table and the goal.
        benchmark::RegisterBenchmark(("DynasetScan" + suffix).c_str(), scan, n,
                                     int(hvdb::dbOpenDynaset),
                                     "dynaset, step all rows and read every field", 1.3)
            ->Iterations(iterations(n))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SnapshotScan" + suffix).c_str(), scan, n,
                                     int(hvdb::dbOpenSnapshot),
                                     "snapshot, step all rows and read every field", 1.6)
            ->Iterations(iterations(n))
            ->Unit(benchmark::kMillisecond);
        // One iteration only: memory freed by a first snapshot could be used again by a second,
        // and the growth measured for that one would come out too small.
        benchmark::RegisterBenchmark(("SnapshotMemory" + suffix).c_str(), snapshotMemory, n)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("AbsolutePositionCold" + suffix).c_str(), absolutePosition, n)
            ->Iterations(iterations(n))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("MoveLast" + suffix).c_str(), moveLast, n)
            ->Iterations(iterations(n))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The benchmarks hand in their figures through record and note while they run, so the table
    // has to come last.
    hvbench::printTable();
    return 0;
}
