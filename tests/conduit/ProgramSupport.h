#pragma once

// Running the built programs (hotsync, hhdb, hvmkdb) from the conduit's tests.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ctest {

// A finished program: its exit code (-1 when it did not start, did not end within a minute or
// crashed) and what it wrote.
struct Program {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program with the arguments, in the given environment or else in this process's.
inline Program runProgram(const char *program, const QStringList &args,
                          const QProcessEnvironment *env = nullptr)
{
    QProcess p;
    if (env)
        p.setProcessEnvironment(*env);
    p.start(QString::fromUtf8(program), args);
    Program r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace ctest
