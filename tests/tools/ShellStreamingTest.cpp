// The shell streams the rows of a SELECT: its memory stays flat however many rows it prints.

#include "RawDb.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Printed {
    int exitCode = -1;
    long lines = 0;
    long peakKiB = 0;
};

// Runs hvdb, counting the lines it prints, and reads its peak resident memory.
Printed runShell(const QString &path, const char *sql)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const QByteArray file = QFile::encodeName(path);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(HVDB_EXECUTABLE, HVDB_EXECUTABLE, file.constData(), sql, nullptr);
        _exit(127);
    }
    close(out[1]);
    Printed p;
    char buffer[1 << 16];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        p.lines += std::count(buffer, buffer + n, '\n');
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    p.peakKiB = usage.ru_maxrss;
    return p;
}

} // namespace

TEST(ShellStreaming, PrintingManyRowsKeepsMemoryFlat)
{
    hvtest::TempDir dir;
    const QString path = hvtest::makeDatabase(dir);
    constexpr long kRows = 200000;
    // About 60 MB of text: a shell that held the rows would hold all of it.
    hvtest::RawDb(path).exec(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO tblTime (StartTime, EndTime, Reference, Notes) SELECT 45000 + i / 96.0, "
            "45000 + (i + 1) / 96.0, printf('Entry %%08d', i), printf('%%.280c', 'n') FROM n")
            .arg(kRows));
    const Printed p = runShell(path, "SELECT * FROM tblTime ORDER BY TimeId");
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.lines, kRows + 1); // the header and the rows
    EXPECT_LT(p.peakKiB, 40 * 1024);
}
