// A fast synchronisation of the time database through the conduit's time synchroniser, on the
// emulated handheld (the host's sync manager) and a desktop database of the shipped schema:
//   - desktop to handheld: 10,000 entries marked for the handheld go to an empty handheld
//     database, and each one's handheld id comes back into its tblSync row;
//   - handheld to desktop: 10,000 new records of the handheld (client, project, activity and
//     notes each) become desktop entries, their items found by name.
// Each iteration starts from fresh files; the figure is the best iteration, from the start of
// the HotSync session to its end (the handheld's file written). The goal is 2 s each way.

#include "BenchSupport.h"

#include "ConduitApp.h"
#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "TimeConduitSync.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/HotSyncLog.h"
#include "hvhs/SyncSession.h"
#include "hvtable/Tables.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kRecords = 10000;
constexpr std::int64_t kStart = 888915600; // 1998-03-03 09:00 UTC
// Added to Unix seconds to give the handheld's seconds. The sum for kStart, 2971760400, fits an
// unsigned 32-bit field but not a signed one, so it is formed in 64 bits and then cast to
// std::uint32_t.
constexpr std::int64_t kHandheldEpoch = 2082844800;

// Appends the low bytes of v, most significant first: 0x000F in 2 bytes becomes 00 0F. bytes may
// be at most 4, as a larger count would shift a 32-bit value by its full width or more.
void put(std::vector<std::uint8_t> &out, std::uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// The closing zero byte is what separates one text of a record from the next, since no length is
// written.
void putText(std::vector<std::uint8_t> &out, const std::string &text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// A handheld time record of 15 minutes with a client, project, activity and notes.
std::vector<std::uint8_t> handheldRecord(int i)
{
    std::vector<std::uint8_t> out;
    const auto start = std::uint32_t(kStart + kHandheldEpoch + std::int64_t(i) * 900);
    put(out, start, 4);
    // The end equals the start of record i + 1, so the records follow each other without gap or
    // overlap.
    put(out, start + 900, 4);
    put(out, 0, 2);
    // The flag word comes to 0x000F, and the four texts follow it in a fixed order.
    put(out, 0x0008 | 0x0004 | 0x0002 | 0x0001, 2);
    // The names repeat within the lists that emptyDatabase fills: 200 clients, 1000 projects and
    // 60 activities. Record 250 gets Client 51, Project 251 and Activity 11. A name outside those
    // lists would not match an item already there.
    putText(out, "Client " + std::to_string(1 + i % 200));
    putText(out, "Project " + std::to_string(1 + i % 1000));
    putText(out, "Activity " + std::to_string(1 + i % 60));
    putText(out, "Handheld entry " + std::to_string(i));
    return out;
}

// The files of one run: the desktop database, the handheld's folder and the user's folder.
class Files
{
public:
    // The handheld's and the user's folder go away with this object. The desktop database lies
    // elsewhere, in a folder that hvbench::emptyDatabase keeps until the program ends.
    Files() : m_dir(QDir::tempPath() + QStringLiteral("/hvbench-t-XXXXXX"))
    {
        m_db = hvbench::emptyDatabase();
        QDir().mkpath(handheld());
        QDir().mkpath(userFolder());
    }
    const QString &database() const { return m_db; }
    QString handheld() const { return m_dir.filePath(QStringLiteral("handheld")); }
    QString userFolder() const { return m_dir.filePath(QStringLiteral("user")) + QLatin1Char('/'); }

    // Writes the handheld's database file with the given number of records. With 0 records the
    // file still exists, only empty, which is the starting point for the desktop to handheld run.
    void putHandheld(int records) const
    {
        hvhs::PdbDatabase db;
        db.name = CTimeConduitSync::kRemoteName;
        db.creator = hvhs::fourCC("Time");
        db.type = hvhs::fourCC("Data");
        db.uniqueIdSeed = 0x100000;
        db.appInfo = std::vector<std::uint8_t>(278, 0);
        for (int i = 0; i < records; ++i) {
            hvhs::PdbRecord r;
            // The ids run from 0x1000 to 0x370F for 10,000 records, well under the seed 0x100000,
            // and no two are equal.
            r.uniqueId = std::uint32_t(0x1000 + i);
            r.attributes = hvhs::kPdbDirty;
            r.data = handheldRecord(i);
            db.records.push_back(std::move(r));
        }
        const hvhs::HandheldStore store(handheld().toStdString());
        hvhs::HandheldStore::save(store.newFileFor(db.name), db);
    }
    // Adds the entries with plain SQL in one transaction. Each takes a tblSync row without a
    // handheld id and with DirtyBits 1, then a tblTime row that points to it.
    void putDesktop(int entries) const
    {
        sqlite3 *db = hvbench::openRaw(m_db);
        hvbench::rawExec(db, "BEGIN");
        sqlite3_stmt *sync = nullptr, *time = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                           "VALUES (27, NULL, 1, 0, 1)",
                           -1, &sync, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO tblTime (UserId, StartTime, EndTime, Notes, ClientId, "
                           "ProjectId, ActivityId, SyncId) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, "
                           "last_insert_rowid())",
                           -1, &time, nullptr);
        for (int i = 0; i < entries; ++i) {
            // The tblSync row has to go in first, because the tblTime insert picks up its key
            // through last_insert_rowid().
            sqlite3_step(sync);
            sqlite3_reset(sync);
            // Turns Unix seconds into a day number with the time as its fraction: for i = 0,
            // 888915600 / 86400 = 10288.375, and adding 25569 gives 35857.375, where .375 is
            // 09:00.
            const double start = double(kStart + std::int64_t(i) * 900) / 86400.0 + 25569.0;
            const std::string notes = "Desktop entry " + std::to_string(i);
            sqlite3_bind_double(time, 1, start);
            sqlite3_bind_double(time, 2, start + 900.0 / 86400.0);
            // SQLite takes its own copy, since the binding outlives notes, which ends with each
            // pass of the loop.
            sqlite3_bind_text(time, 3, notes.c_str(), int(notes.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(time, 4, 1 + i % 200);
            sqlite3_bind_int(time, 5, 1 + i % 1000);
            sqlite3_bind_int(time, 6, 1 + i % 60);
            sqlite3_step(time);
            sqlite3_reset(time);
        }
        sqlite3_finalize(sync);
        sqlite3_finalize(time);
        hvbench::rawExec(db, "COMMIT");
        hvbench::closeRaw(db);
    }

private:
    QTemporaryDir m_dir;
    QString m_db;
};

// One fast synchronisation of the time database; its result.
std::int32_t fastSync(const Files &files, hvbench::Best &timer)
{
    // The settings and the user are globals, so they are set back to their defaults first and
    // nothing carries over from the previous iteration. The database path must be in place before
    // OpenDesktopDatabase, which takes no argument.
    g_settings = ConduitSettings();
    g_settings.DatabasePath = files.database();
    g_settings.ExportTextFiles = 0;
    g_user = ConduitUser();
    g_user.UserId = 1;
    g_strHHUserName = "Bench";
    // A failure here returns before the timer starts, so it adds no sample to the best time.
    if (OpenDesktopDatabase() != 0)
        return -1;
    HotSyncProperties props{};
    props.syncType = eFast;
    std::strcpy(props.pathName, files.userFolder().toLocal8Bit().constData());
    std::strcpy(props.userName, "Bench");
    hvhs::HotSyncLog::instance().clear();
    auto &session = hvhs::SyncSession::instance();
    // Opening and closing the desktop database stay outside the measured span.
    timer.start();
    session.begin(files.handheld().toStdString());
    std::int32_t r;
    {
        // The inner block destroys the synchroniser before the session ends, so its destructor
        // runs while the session is open and is part of the measured time.
        CTimeConduitSync sync(nullptr, props, CConduitApp::ModuleHandle());
        r = sync.Engage();
    }
    session.end();
    timer.stop();
    CloseDesktopDatabase();
    return r;
}

// Returns the first column of the first row, or -1 when there is no row or the statement can't be
// prepared. No expected count is negative, so -1 always fails the comparison.
long long count(const Files &files, const char *sql)
{
    sqlite3 *db = hvbench::openRaw(files.database());
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    hvbench::closeRaw(db);
    return n;
}

// Reads the saved file back from disk. A handheld folder without the database counts as 0 records.
std::size_t handheldRecords(const Files &files)
{
    const hvhs::HandheldStore store(files.handheld().toStdString());
    const auto file = store.findFile(CTimeConduitSync::kRemoteName);
    return file ? hvhs::HandheldStore::load(*file).records.size() : 0;
}

void desktopToHandheld(benchmark::State &state)
{
    hvbench::Best best;
    // The library's own time per iteration also covers making the files and checking them. The
    // figure for the table comes from best, which times the session alone.
    for (auto _ : state) {
        Files files;
        files.putDesktop(kRecords);
        files.putHandheld(0);
        // The conditions are evaluated from left to right, so the synchronisation has run and
        // closed its database before the results are read. An entry counts only if it has a
        // handheld id and its dirty mark is cleared.
        if (fastSync(files, best) != 0 || handheldRecords(files) != std::size_t(kRecords)
            || count(files,
                     "SELECT COUNT(*) FROM tblSync WHERE TableId = 27 AND HpcId > 0 AND "
                     "DirtyBits = 0")
                != kRecords)
            state.SkipWithError("the synchronisation did not send every entry");
    }
    hvbench::note("fast sync, 10,000 entries desktop to handheld", kRecords, best.wallMs(), "ms",
                  2000);
}

void handheldToDesktop(benchmark::State &state)
{
    hvbench::Best best;
    for (auto _ : state) {
        Files files;
        // The desktop database starts without time entries, so the count below sees only what the
        // synchronisation added. Requiring a ClientId also shows that the client's name led to an
        // item.
        files.putHandheld(kRecords);
        if (fastSync(files, best) != 0
            || count(files,
                     "SELECT COUNT(*) FROM tblTime t JOIN tblSync s ON s.SyncId = "
                     "t.SyncId WHERE s.HpcId > 0 AND t.ClientId IS NOT NULL")
                != kRecords)
            state.SkipWithError("the synchronisation did not save every record");
    }
    hvbench::note("fast sync, 10,000 records handheld to desktop", kRecords, best.wallMs(), "ms",
                  2000);
}

} // namespace

int main(int argc, char **argv)
{
    // The zone is fixed before any times are handled, so that the run does not depend on the zone
    // of the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    hvtable::InitTables5DLL();
    CConduitApp::RegisterConduitClasses();
    benchmark::RegisterBenchmark("TimeSync/DesktopToHandheld", desktopToHandheld)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TimeSync/HandheldToDesktop", handheldToDesktop)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The notes are only collected while the benchmarks run; this prints them.
    hvbench::printTable();
    return 0;
}
