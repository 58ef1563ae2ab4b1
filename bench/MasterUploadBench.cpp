// The upload of 100,000 time entries (every fourth with an extras row) of user 1 from a desktop
// database into a PostgreSQL master through ODBC, on a throw-away cluster on 127.0.0.1 (the
// tests' PgCluster). Each entry moves in its own transaction level, batched; the figure is
// entries per second of the whole run. Skipped when PostgreSQL or its ODBC driver is missing.

#include "BenchSupport.h"
#include "support/PgCluster.h"

#include "core/MasterUpload.h"
#include "core/MessageBox.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// Fills a fresh local database, starts a PostgreSQL cluster with a matching master, and times one
// CMasterUpload run between them. The two sides have to agree on several values that are written
// out separately: the user's id and name, the login and password, and the data source name.
// Preparation happens with the benchmark's timer paused, and a failure on the master side skips
// the run with an error instead of reporting a rate. This constant only feeds the printed line;
// the SQL that generates the rows repeats the number.
constexpr int kEntries = 100000;
// Must equal the literal in startMaster's CREATE ROLE. The semicolon and the closing brace have a
// meaning of their own in ODBC connection strings, so the login works only if the value is quoted
// there.
const char kPassword[] = "bench;pw}";

// A master database of the shipped schema holding the local user 1.
bool startMaster(hvtest::PgCluster &pg, const QString &userName)
{
    // ok is both the guard and the result of each step, so the first failure stops the rest and is
    // returned.
    bool ok = pg.start();
    if (ok)
        pg.psql(QStringLiteral("CREATE ROLE sa LOGIN PASSWORD 'bench;pw}'"),
                QStringLiteral("postgres"), &ok);
    if (ok)
        pg.psql(QStringLiteral("CREATE DATABASE master OWNER sa"), QStringLiteral("postgres"), &ok);
    // The schema is loaded as the login that the upload uses, so that login owns the tables it
    // writes to.
    if (ok)
        ok = pg.psqlFile(QStringLiteral(":/schema/master-postgresql.sql"), QStringLiteral("master"),
                         QStringLiteral("sa"));
    if (ok)
        pg.psql(QStringLiteral("INSERT INTO tbluser (userid, username) VALUES (1, '%1');")
                    .arg(userName),
                QStringLiteral("master"), &ok);
    // The name is the one given to m_strDSN below.
    if (ok)
        pg.addDataSource(QStringLiteral("hvmaster_bench"), QStringLiteral("master"));
    return ok;
}

void UploadToPostgres(benchmark::State &state)
{
    if (!hvtest::PgCluster::missingReason().isEmpty()) {
        state.SkipWithError(hvtest::PgCluster::missingReason().toStdString().c_str());
        return;
    }
    // Messages go to stderr and are answered with IDOK, so no dialog waits for a click during the
    // run.
    SetMessageBoxHandler([](const QString &text, unsigned) {
        std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
        return IDOK;
    });
    for (auto _ : state) {
        state.PauseTiming();
        const QString local = hvbench::emptyDatabase();
        QString userName;
        {
            // This block's connection is closed at its end, before the upload opens the same file
            // again.
            hvdb::CDaoWorkspace ws;
            hvdb::CDaoDatabase db(&ws);
            db.Open(local);
            sqlite3 *h = db.handle();
            // Both inserts count i from 1 to 100,000. Every fourth number first gets a tblTimeAux
            // row with the same id, 25,000 in all, and the entry with that number then refers to
            // it: entry 8 has extras row 8 with a fee of 2. CASE without ELSE leaves NULL for the
            // others.
            sqlite3_exec(h,
                         "BEGIN;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                         "i < 100000) INSERT INTO tblTimeAux (TimeAuxId, FlatFee) SELECT i, i "
                         "* 0.25 FROM n WHERE i % 4 = 0;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                         "i < 100000) INSERT INTO tblTime (TimeId, UserId, StartTime, EndTime, "
                         "Reference, TimeAuxId) SELECT i, 1, 45000.0 + i / 96.0, 45000.0 + i / "
                         "96.0 + 0.01, 'Entry ' || i, CASE WHEN i % 4 = 0 THEN i END FROM n;"
                         "COMMIT;",
                         nullptr, nullptr, nullptr);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h, "SELECT UserName FROM tblUser WHERE UserId = 1", -1, &st,
                               nullptr);
            // Without a row for user 1 the name stays empty, and the check below then skips the
            // run.
            if (sqlite3_step(st) == SQLITE_ROW)
                userName =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        // Declared before the databases and the uploader, so it is destroyed after them.
        hvtest::PgCluster pg;
        if (userName.isEmpty() || !startMaster(pg, userName)) {
            state.SkipWithError(("no master: " + pg.error().toStdString()).c_str());
            return;
        }
        hvdb::CDaoWorkspace ws;
        hvdb::CDaoDatabase db(&ws);
        db.Open(local);
        CMasterUpload up(&db);
        up.m_nWhichDBMS = CMasterUpload::OdbcMaster;
        up.m_strDSN = QStringLiteral("hvmaster_bench");
        up.m_strLogin = QStringLiteral("sa");
        up.m_strPassword = QString::fromLatin1(kPassword);
        up.m_bDownloadLists = false;
        up.m_lUserId = 1;
        // The range is far wider than the generated start times, which run from day 45000 to about
        // 46042 (2023 to 2026), so no entry falls outside it.
        up.m_dtUpBegin = hvdb::OleDate::fromDate(QDate(1990, 1, 1));
        up.m_dtUpEnd = hvdb::OleDate::fromDate(QDate(2100, 1, 1));
        state.ResumeTiming();
        // A separate clock around UploadData alone gives the time for the rate.
        const auto start = std::chrono::steady_clock::now();
        up.UploadData();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        state.counters["moved"] = up.m_nTimeMoved;
        state.counters["failed"] = up.m_nTimeFailed;
        state.counters["entries_per_s"] = up.m_nTimeMoved / seconds;
        std::printf("Uploaded %d of %d entries to PostgreSQL in %.1f s (%.0f entries/s)\n",
                    up.m_nTimeMoved, kEntries, seconds, up.m_nTimeMoved / seconds);
        // The uploader, the databases and the cluster are destroyed after this line, so the
        // benchmark's own time includes that; entries_per_s does not.
        state.ResumeTiming();
    }
}
// One pass, since each needs a new local database and a new cluster.
BENCHMARK(UploadToPostgres)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
