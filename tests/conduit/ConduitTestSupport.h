#pragma once

// Helpers of the conduit's tests: the conduit's registration as the configuration tool makes
// it, the desktop program's database path, and the HotSync log's lines.

#include "hvhs/HotSyncLog.h"
#include "hvreg/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <cstdlib>

#include <string>
#include <utility>
#include <vector>

namespace ctest {

const QString kManager = QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop");
const QString kEntry = kManager + QStringLiteral("\\Application0");

inline void setDword(const QString &key, const QString &name, std::uint32_t v)
{
    hvreg::Registry::setValue(hvreg::Hive::CurrentUser, key, name, hvreg::RegValue::dword(v));
}

inline void setText(const QString &key, const QString &name, const QString &v)
{
    hvreg::Registry::setValue(hvreg::Hive::CurrentUser, key, name, hvreg::RegValue::sz(v));
}

// The entry the configuration tool creates, with its fixed creation values and no options.
inline void registerConduit(const QString &key = kEntry, std::uint32_t creator = 0x54696D65)
{
    setDword(key, QStringLiteral("Creator"), creator);
    setDword(key, QStringLiteral("Version"), 2);
    setDword(key, QStringLiteral("Integrate"), 1);
    setText(key, QStringLiteral("Directory"), QStringLiteral("Horvtrak"));
    setText(key, QStringLiteral("Conduit"), QStringLiteral("hvsync.dll"));
    setText(key, QStringLiteral("File0"), QStringLiteral("time"));
    setText(key, QStringLiteral("Remote0"), QStringLiteral("TimeDB-PEMRIK"));
}

inline void setDatabasePath(const QString &path)
{
    setText(QStringLiteral("Software\\Pemrik Software\\Horavant\\Data"),
            QStringLiteral("DatabasePath"), path);
}

using LogLine = std::pair<int, std::string>;

inline std::vector<LogLine> logLines()
{
    std::vector<LogLine> out;
    for (const hvhs::LogEntry &e : hvhs::HotSyncLog::instance().entries())
        out.emplace_back(e.activity, e.text);
    return out;
}

// The log's lines other than a database's start and result lines (activities 19, 20, 21).
inline std::vector<LogLine> problemLogLines()
{
    std::vector<LogLine> out;
    for (const LogLine &l : logLines())
        if (l.first != 19 && l.first != 20 && l.first != 21)
            out.push_back(l);
    return out;
}

// The activity of the log's last result line: 20 or 21; -2 when there is none.
inline int resultLogActivity()
{
    int activity = -2;
    for (const LogLine &l : logLines())
        if (l.first == 20 || l.first == 21)
            activity = l.first;
    return activity;
}

// Each test starts with an empty log and a registry file of its own, also when all tests run
// in one process.
class ConduitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int n = 0;
        const QString base = QDir::homePath() + QStringLiteral("/conduit-test-%1").arg(++n);
        setenv("XDG_CONFIG_HOME", base.toUtf8().constData(), 1);
        hvhs::HotSyncLog::instance().clear();
    }
};

} // namespace ctest
