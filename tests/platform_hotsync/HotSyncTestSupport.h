#pragma once

// Helpers of the handheld-side tests: running the programs, hand-made bytes, .pdb files.

#include "hvhs/HandheldStore.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace hstest {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end (a minute at most) with extra environment variables.
inline Run run(const QString &program, const QStringList &args, const QStringList &environment = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &kv : environment)
        env.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(10000))
        return r;
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Bytes from hexadecimal text; spaces and line breaks are ignored.
inline std::vector<std::uint8_t> bytes(const char *hex)
{
    std::vector<std::uint8_t> out;
    int high = -1;
    for (const char *p = hex; *p; ++p) {
        const char c = *p;
        const int v = c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'         ? c - 'a' + 10
            : c >= 'A' && c <= 'F'         ? c - 'A' + 10
                                           : -1;
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(std::uint8_t(high << 4 | v));
            high = -1;
        }
    }
    return out;
}

inline std::vector<std::uint8_t> bytesOf(const std::string &s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// The database of that name in a handheld folder, read with the store's own reader.
inline hvhs::PdbDatabase loadDb(const QString &folder, const std::string &name)
{
    const hvhs::HandheldStore store(folder.toStdString());
    const auto file = store.findFile(name);
    if (!file)
        throw hvhs::PdbError("no database " + name);
    return hvhs::HandheldStore::load(*file);
}

} // namespace hstest
