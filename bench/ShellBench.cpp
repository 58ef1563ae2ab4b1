// The shell printing the time overview's list SELECT, whole process, beside the sqlite3 shell
// printing the engine's translation of it: wall time and peak resident memory, on generated
// databases (100,000 and 1,000,000 entries unless --entries=N[,M] says otherwise). The output
// goes to /dev/null; each figure is the best of the runs.

#include "BenchSupport.h"

#include "hvdb/DaoDatabase.h"

#include <QFile>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using hvbench::Best;

struct Run {
    bool ok = false;
    long peakKiB = 0;
};

double ms(const timeval &t)
{
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

// Runs a program with its output thrown away; its wall and CPU time go to `timer`.
Run runProgram(const std::vector<QByteArray> &args, Best &timer)
{
    std::vector<char *> argv;
    for (const QByteArray &a : args)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    timer.add(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
        ms(usage.ru_utime) + ms(usage.ru_stime));
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss};
}

void shell(benchmark::State &state, int entries)
{
    const QString path = hvbench::timeDatabase(entries);
    QString translated;
    {
        hvdb::CDaoDatabase db;
        db.Open(path);
        translated = hvbench::translation(db, hvbench::listSelect(), false);
    }
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const QByteArray file = QFile::encodeName(path);
    Best engine, reference;
    long enginePeak = 0, rawPeak = 0;
    for (auto _ : state) {
        if (!sqlite3.isEmpty()) {
            const Run r = runProgram({QFile::encodeName(sqlite3), "-tabs", "-header", "-readonly",
                                      file, translated.toUtf8()},
                                     reference);
            rawPeak = r.ok ? std::max(rawPeak, r.peakKiB) : 0;
        }
        const Run r = runProgram({HVDB_EXECUTABLE, file, hvbench::listSelect().toUtf8()}, engine);
        if (!r.ok)
            state.SkipWithError("hvdb failed");
        enginePeak = std::max(enginePeak, r.peakKiB);
    }
    hvbench::record("hvdb printing the rows, whole process, vs the sqlite3 shell", entries, engine,
                    reference, 0);
    hvbench::note("hvdb peak resident memory", entries, double(enginePeak) / 1024.0, "MiB", 0,
                  sqlite3.isEmpty() ? std::string("no sqlite3 shell")
                                    : "sqlite3 shell " + std::to_string(rawPeak / 1024) + " MiB");
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<int> counts = hvbench::entryCounts(&argc, argv);
    for (int n : counts) {
        hvbench::timeDatabase(n);
        benchmark::RegisterBenchmark(("Shell/" + std::to_string(n)).c_str(), shell, n)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hvbench::printTable();
    return 0;
}
