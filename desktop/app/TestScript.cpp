/*
 * Reads the scripted answers once and gives them out by kind, first match first, each line being
 * removed as it is used. Events are logged to stderr only while a script is active.
 */
#include "app/TestScript.h"

#include <QFile>

#include <cstdio>

TestScript *TestScript::instance()
{
    // Evaluated on the first call only; a missing or unreadable file leaves nullptr for the whole
    // run.
    static TestScript *script = []() -> TestScript * {
        const QString path = qEnvironmentVariable("HV_TEST_SCRIPT");
        if (path.isEmpty())
            return nullptr;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return nullptr;
        QStringList lines;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        return new TestScript(lines);
    }();
    return script;
}

std::optional<QString> TestScript::next(const QString &kind)
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        if (line.section(QLatin1Char(' '), 0, 0) != kind)
            continue;
        // Copied before removeAt, which ends the life of the string `line` refers to.
        const QString answer = line.section(QLatin1Char(' '), 1).trimmed();
        m_lines.removeAt(i);
        return answer;
    }
    return std::nullopt;
}

void TestScript::log(const QString &event)
{
    if (!instance())
        return;
    QString line = event;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fprintf(stderr, "HV: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}
