// The HotSync log: entries, the counter the conduit's header line depends on, the file form.

#include "hvhs/HotSyncLog.h"

#include <gtest/gtest.h>

using hvhs::HotSyncLog;

namespace {

class Log : public ::testing::Test
{
protected:
    void SetUp() override { HotSyncLog::instance().clear(); }
};

TEST_F(Log, TheCounterCountsEntriesSinceADatabaseBegan)
{
    EXPECT_EQ(LogCounter(), 0);
    LogAddEntry("before any database", -1, 0);
    EXPECT_EQ(LogCounter(), 1);
    LogAddEntry("", 19, 0); // a database begins: reset, not counted
    EXPECT_EQ(LogCounter(), 0);
    LogAddEntry("-- Time Entries", -1, 0);
    LogAddEntry("   - problem", 0, 0);
    EXPECT_EQ(LogCounter(), 2);
    LogAddEntry("Time Entries", 20, 0);
    LogAddEntry("", 19, 0);
    EXPECT_EQ(LogCounter(), 0);
    ASSERT_EQ(HotSyncLog::instance().entries().size(), 6u);
    EXPECT_EQ(HotSyncLog::instance().entries()[3].activity, 0);
}

TEST_F(Log, LinesAreActivityTabTextWithControlCharactersEscaped)
{
    LogAddEntry("Fatal error.\nError 3024: \"x\"\tC:\\y\r", -1, 0);
    LogAddEntry("", 19, 0);
    LogAddEntry("Pemrik\xAE", 20, 0);
    EXPECT_EQ(HotSyncLog::instance().formatAll(),
              "-1\tFatal error.\\nError 3024: \"x\"\\tC:\\\\y\\r\n"
              "19\t\n"
              "20\tPemrik\xAE\n");
}

TEST_F(Log, TheSinkSeesEveryEntryAndANullTextIsEmpty)
{
    std::vector<int> seen;
    HotSyncLog::instance().setSink([&](const hvhs::LogEntry &e) { seen.push_back(e.activity); });
    LogAddEntry(nullptr, 22, 0);
    LogAddEntry("x", -1, 0);
    HotSyncLog::instance().setSink({});
    EXPECT_EQ(seen, (std::vector<int>{22, -1}));
    EXPECT_EQ(HotSyncLog::instance().entries()[0].text, "");
}

} // namespace
