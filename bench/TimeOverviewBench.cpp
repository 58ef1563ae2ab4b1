// The time overview on a million time entries of five users:
// - a filter change (Search with a month's range, and the "All" preset) up to the first screen
//   painted with its count and hours total;
// - the program's start (the built Horavant, in a scripted run) up to the time overview's first
//   screen, with the resident memory at that moment.
//
// The database is made once per run in a temporary folder by the shipped database's generator,
// then filled with raw sqlite3 inserts: 1,000,000 entries over two years (2025 and 2026), every
// fifth one the logged-on user's, about 8,300 of that user's in a month.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; HOME and the XDG folders point into the
// temporary folder (or $HV_BENCH_DIR, where the database is kept for the next run), so that
// neither the user's profile nor database is touched. The program is
// found at $HV_PROGRAM, else beside the benchmark's build folder (../desktop/Horavant).

#include "BenchSupport.h"
#include "DesktopDatabase.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "ui/controls/DateComboBox.h"
#include "ui/grids/TimeGrid.h"
#include "ui/overviews/TimeOverview.h"

#include "hvreg/Profile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 1000000;
constexpr int kUsers = 5;
constexpr int kItems = 100;         // clients, projects and activities each
constexpr double kFirstDay = 45658; // 2025-01-01
constexpr double kDays = 730;

using Clock = std::chrono::steady_clock;

std::map<std::string, std::vector<double>> g_ms;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The benchmark's folder: a temporary one, or $HV_BENCH_DIR (kept, and its database reused).
QDir benchDir()
{
    static QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/hvtimeviewbench-XXXXXX"));
    const QString kept = qEnvironmentVariable("HV_BENCH_DIR");
    if (!kept.isEmpty()) {
        QDir().mkpath(kept);
        return QDir(kept);
    }
    return QDir(temp.path());
}

std::string loginName()
{
    const passwd *pw = getpwuid(getuid());
    return pw ? pw->pw_name : "bench";
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void exec(sqlite3 *db, const std::string &sql)
{
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

void insertItems(sqlite3 *db, const char *sql)
{
    hvbench::insertNumberedItems(db, sql, kItems);
}

QString makeDatabase()
{
    const QString path = benchDir().filePath(QStringLiteral("bench.mdb"));
    if (!qEnvironmentVariableIsEmpty("HV_BENCH_DIR") && QFileInfo::exists(path))
        return path;
    const auto started = Clock::now();
    hvmkdb::createDesktopDatabase(path, hvmkdb::SchemaLevel::Current, true);
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db,
          "open");
    exec(db, "PRAGMA journal_mode=WAL; BEGIN;");
    exec(db, "INSERT INTO tblUserPref (UserPrefId, AliasClient) VALUES (1, 'Client');");
    for (int u = 1; u <= kUsers; ++u) {
        const std::string name = u == 1 ? loginName() : "user" + std::to_string(u);
        exec(db,
             "INSERT INTO tblUser (UserId, UserName, UserCode, UserPrefId) VALUES ("
                 + std::to_string(u) + ", '" + name + "', 'U" + std::to_string(u) + "', "
                 + (u == 1 ? "1" : "NULL") + ");");
    }
    insertItems(db, "INSERT INTO tblClient (ClientId, ClientName, ClientCode) VALUES (?1, ?2, ?3)");
    insertItems(db,
                "INSERT INTO tblProject (ProjectId, ProjectName, ProjectCode, ClientId) "
                "VALUES (?1, ?2, ?3, ?1)");
    insertItems(db,
                "INSERT INTO tblActivity (ActivityId, ActivityName, ActivityCode) "
                "VALUES (?1, ?2, ?3)");
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tblTime (UserId, StartTime, EndTime, TimerOn, Reference, "
                             "ClientId, ProjectId, ActivityId, Private) "
                             "VALUES (?1, ?2, ?3, 0, ?4, ?5, ?5, ?6, ?7)",
                             -1, &st, nullptr),
          db, "prepare entry");
    for (int i = 0; i < kEntries; ++i) {
        const double start = kFirstDay + kDays * i / kEntries;
        const std::string ref = "Entry " + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + i % kUsers);
        sqlite3_bind_double(st, 2, start);
        sqlite3_bind_double(st, 3, start + (1 + i % 5) / 192.0);
        sqlite3_bind_text(st, 4, ref.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, 1 + (i / kUsers) % kItems);
        sqlite3_bind_int(st, 6, 1 + (i / 7) % kItems);
        sqlite3_bind_int(st, 7, i % 97 == 0 ? 1 : 0);
        check(sqlite3_step(st), db, "insert entry");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE); ANALYZE;");
    sqlite3_close(db);
    std::printf("Generated %d time entries of %d users in %.1f s: %s\n", kEntries, kUsers,
                std::chrono::duration<double>(Clock::now() - started).count(), qPrintable(path));
    return path;
}

// The overview as the frame shows it, in a window of a usual size, after its initial update.
std::unique_ptr<CTimeOverview> openOverview()
{
    auto view = std::make_unique<CTimeOverview>();
    view->resize(1000, 700);
    view->show();
    for (int i = 0; i < 100 && !(view->windowHandle() && view->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view->OnInitialUpdate();
    QCoreApplication::processEvents();
    return view;
}

void setRange(CTimeOverview &view, const char *from, const char *to)
{
    view.findChild<CDateComboBox *>(QString::number(IDC_BEGIN_DATE))
        ->setEditText(QLatin1String(from));
    view.findChild<CDateComboBox *>(QString::number(IDC_END_DATE))->setEditText(QLatin1String(to));
}

// The new list painted: the grid's first screen and the count and total below it.
void paint(CTimeOverview &view)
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
    long rows = 0, count = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool odd = n++ % 2 != 0;
        setRange(*view, odd ? "10/01/26" : "11/01/26", odd ? "10/31/26" : "11/30/26");
        if (all) {
            view->SendCommand(IDC_SEARCH);
            paint(*view);
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        view->SendCommand(all ? int(ID_DATE_ALL) : int(IDC_SEARCH));
        paint(*view);
        const double t = msSince(start);
        state.SetIterationTime(t / 1000.0);
        g_ms[name].push_back(t);
        rows = view->Grid()->GetNumberRows();
        count = view->Count();
    }
    state.counters["entries_listed"] = double(count);
    state.counters["grid_rows"] = double(rows);
}

BENCHMARK(BM_FilterChange)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

struct StartFigures {
    double ms = 0;
    double residentMiB = 0;
    QString trace;
};

double residentMiBOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QString programPath()
{
    const QString set = qEnvironmentVariable("HV_PROGRAM");
    if (!set.isEmpty())
        return set;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../desktop/Horavant"));
}

// One start of the program to the time overview's first screen.
StartFigures startOnce(const QString &script)
{
    StartFigures f;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HV_TEST_SCRIPT"), script);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + benchDir().filePath(QStringLiteral("no-bus")));
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    QElapsedTimer t;
    t.start();
    p.start(programPath(), {});
    QByteArray out;
    while (p.state() != QProcess::NotRunning && t.elapsed() < 30000) {
        p.waitForReadyRead(5);
        out += p.readAllStandardError();
        const qsizetype at = out.indexOf("HV: time grid painted");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            f.ms = double(t.nsecsElapsed()) / 1e6;
            f.residentMiB = residentMiBOf(p.processId());
            f.trace = QString::fromUtf8(out.mid(at + 4, out.indexOf('\n', at) - at - 4));
            break;
        }
    }
    p.terminate();
    p.waitForFinished(15000);
    if (f.ms == 0)
        std::fprintf(stderr, "the program did not show the time overview:\n%s\n", out.constData());
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray home = benchDir().absolutePath().toUtf8();
    benchDir().mkpath(QStringLiteral(".config"));
    benchDir().mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(benchDir().filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
    QApplication app(argc, argv);
    const QString path = makeDatabase();
    hvreg::Profile::setRegistryKey(QStringLiteral("Pemrik Software"), QStringLiteral("Horavant"));
    {
        CHoravantDoc doc;
        doc.m_db.Open(path);
        doc.m_dtBeginDate = hvdb::OleDate::fromDate(QDate(2026, 11, 1));
        doc.m_dtEndDate = hvdb::OleDate::fromDate(QDate(2026, 11, 30));
        g_lUserId = 1;
        g_strAliasClient = QStringLiteral("Client");
        g_strAliasProject = QStringLiteral("Project");
        g_strAliasActivity = QStringLiteral("Activity");
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    // What the program finds at its start: this database and a month, then every date, as the
    // range of its search (the document stores them when it goes).
    const QString script = benchDir().filePath(QStringLiteral("script.txt"));
    QFile(script).open(QIODevice::WriteOnly);
    const auto starts = [&](const QDate &from, const QDate &to, std::vector<double> &ms,
                            std::vector<double> &mib, QString &trace) {
        {
            CHoravantDoc doc;
            doc.m_strDBPath = path;
            doc.m_dtBeginDate = hvdb::OleDate::fromDate(from);
            doc.m_dtEndDate = hvdb::OleDate::fromDate(to);
        }
        startOnce(script); // the first start registers the program's classes
        for (int i = 0; i < 7; ++i) {
            const StartFigures f = startOnce(script);
            if (f.ms == 0)
                std::exit(1);
            ms.push_back(f.ms);
            mib.push_back(f.residentMiB);
            trace = f.trace;
        }
    };
    std::vector<double> startMs, startMiB, allMs, allMiB;
    QString trace, allTrace;
    starts(QDate(2026, 11, 1), QDate(2026, 11, 30), startMs, startMiB, trace);
    starts(QDate(100, 1, 1), QDate(9999, 12, 31), allMs, allMiB, allTrace);

    std::printf("\nTime overview on %d entries of %d users (1000x700 view):\n", kEntries, kUsers);
    hvbench::printSpread("filter change to painted list and totals, a month", g_ms["month"],
                         "target < 150 ms");
    hvbench::printSpread("filter change to painted list and totals, All", g_ms["all"],
                         "target < 400 ms");
    hvbench::printSpread("start to the overview's first screen, a month (ms)", startMs,
                         "target < 300 ms");
    hvbench::printSpread("resident memory then (MiB)", startMiB, "target < 150 MiB");
    hvbench::printSpread("start to the overview's first screen, All (ms)", allMs, "");
    hvbench::printSpread("resident memory then (MiB)", allMiB, "");
    std::printf("  (the program reported \"%s\" and \"%s\")\n", qPrintable(trace),
                qPrintable(allTrace));
    return 0;
}
