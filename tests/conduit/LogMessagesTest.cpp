// The engine's messages in the HotSync log: their lines, activities and the header line.

#include "ConduitSync.h"
#include "ConduitTestSupport.h"
#include "hvtable/BaseRecord.h"
#include "hvtable/BaseTable.h"

#include <cstring>
#include <functional>

using namespace ctest;

namespace {

// A synchroniser with a label and record texts of its own.
class LabelledSync : public CConduitSync
{
public:
    LabelledSync() : CConduitSync(nullptr, HotSyncProperties{}, nullptr) {}
    // Public so that a test can swap it; its default has to match kRecord, which the expected
    // lines use.
    std::string recordText = "       03/03/1998 Consolidated Interna 77 (12)";

protected:
    void GetDatabaseLabel(char *text, int size) override
    {
        std::snprintf(text, std::size_t(size), "Time Entries");
    }
    // Copies at most 127 bytes and adds no terminator, so the text ends where it should only if
    // the caller's buffer already holds zeros there. The default text is 46 bytes long and is
    // copied whole.
    void GetRecordLogText(hvtable::CBaseRecord &, char *text) override
    {
        std::memcpy(text, recordText.data(), std::min<std::size_t>(recordText.size(), 127));
    }
};

const std::string kRecord = "       03/03/1998 Consolidated Interna 77 (12)";
const std::string kCheck = "     Please check your connections and try again.";
const std::string kDisk =
    "     Your Desktop disk may be full.  Check the disk space and HotSync again.";
const std::string kCorrect =
    "     To correct this situation, delete some records and HotSync again.";

struct Message {
    const char *name;
    // A function object rather than a method pointer, since the methods take different arguments;
    // cases without a record leave the second parameter unnamed.
    std::function<void(LabelledSync &, hvtable::CBaseRecord &)> write;
    std::vector<LogLine> lines; // after the header
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the object's bytes.
void PrintTo(const Message &c, std::ostream *os)
{
    *os << c.name;
}

class Messages : public ConduitTest, public ::testing::WithParamInterface<Message>
{};

TEST_P(Messages, WriteTheHeaderThenTheirLines)
{
    // The log has no header yet when the message is written, so the method under test has to bring
    // the header with it.
    LabelledSync sync;
    hvtable::CBaseTable table(nullptr, "t");
    hvtable::CBaseRecord record(table, 0);
    GetParam().write(sync, record);
    std::vector<LogLine> expected = {{-1, "-- Time Entries"}};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    // Compares the whole log, so a missing, extra or reordered line fails as well as a wrong text.
    EXPECT_EQ(logLines(), expected);
}

// The 9 passed to the remote methods is not what picks the activity: purge logs 10, change 11,
// delete 12 and read 8 for the same argument. LocalFewer and LocalMore share activity 14 and
// differ in their text; both take the desktop count first, so (3, 5) gives "Desktop = 3, PalmPilot
// = 5". ModifiedDeleted puts the record text last, where the other messages with a record put it
// straight after their first line.
INSTANTIATE_TEST_SUITE_P(
    Engine, Messages,
    ::testing::Values(
        Message{"RemoteAddFailed",
                [](auto &s, auto &r) { s.LogRemoteAddFailed(r, 9); },
                {{9, "   - Could not copy the following record to Pilot:"},
                 {-1, kRecord},
                 {-1, "     Your Pilot may be full.  Check the Pilot's Memory Application."}}},
        Message{"RemotePurgeFailed",
                [](auto &s, auto &) { s.LogRemotePurgeFailed(9); },
                {{10, "   - Could not purge the deleted records on Pilot."}, {-1, kCheck}}},
        Message{"RemoteDeleteFailed",
                [](auto &s, auto &r) { s.LogRemoteDeleteFailed(r, 9); },
                {{12, "   - Could not delete the following record on Pilot:"},
                 {-1, kRecord},
                 {-1, kCheck}}},
        Message{"RemoteChangeFailed",
                [](auto &s, auto &r) { s.LogRemoteChangeFailed(r, 9); },
                {{11, "   - Could not modify the following record on Pilot:"},
                 {-1, kRecord},
                 {-1, kCheck}}},
        Message{"LocalAddFailed",
                [](auto &s, auto &r) { s.LogLocalAddFailed(r); },
                {{13, "   - Could not copy the following record to the Desktop:"}, {-1, kRecord}}},
        Message{"RemoteReadFailed",
                [](auto &s, auto &) { s.LogRemoteReadFailed(9); },
                {{8, "   - Could not read the next Pilot record."}, {-1, kCheck}}},
        Message{"PositionMapFailed",
                [](auto &s, auto &) { s.LogPositionMapFailed(); },
                {{15, "   - Records may not be sorted correctly on the Desktop."}, {-1, kCheck}}},
        Message{"ArchiveFailed",
                [](auto &s, auto &) { s.LogArchiveFailed(); },
                {{16, "   - Some or all of your deleted records were not archived."}, {-1, kDisk}}},
        Message{"SaveFailed",
                [](auto &s, auto &) { s.LogSaveFailed(); },
                {{17, "   - Could not save the Desktop file."}, {-1, kDisk}}},
        Message{"DoubleModify",
                [](auto &s, auto &r) { s.LogDoubleModify(r); },
                {{0, "   - The following record was modified on both Pilot and the Desktop:"},
                 {-1, kRecord},
                 {-1, "     This record will be duplicated on each platform."},
                 {-1, "     Delete the unwanted record and HotSync again."}}},
        Message{
            "DoubleModifyArchive",
            [](auto &s, auto &r) { s.LogDoubleModifyArchive(r); },
            {{1, "   - The following record was modified on both Pilot and the Desktop:"},
             {-1, kRecord},
             {-1,
              "     This record will be duplicated on each platform. The Pilot record marked to"},
             {-1,
              "     be archived was not archived.  Delete the unwanted record and HotSync "
              "again."}}},
        Message{
            "ModifiedDeleted",
            [](auto &s, auto &r) { s.LogModifiedDeleted(r); },
            {{2,
              "   - The following record was modified on one platform and deleted on the other."},
             {-1, "     The modified version will appear on both platforms."},
             {-1, kRecord}}},
        Message{
            "LocalFewer",
            [](auto &s, auto &) { s.LogLocalFewer(3, 5); },
            {{14, "   - Some Pilot records were not copied to the Desktop. Your computer may be"},
             {-1, "     full or you may have reached the maximum allowed records on the desktop."},
             {-1, kCorrect},
             {-1, "     Desktop = 3, PalmPilot = 5"}}},
        Message{
            "LocalMore",
            [](auto &s, auto &) { s.LogLocalMore(12, 0); },
            {{14, "   - Some Desktop records were not copied to Pilot. Your Pilot may be full."},
             {-1, kCorrect},
             {-1, "     Desktop = 12, PalmPilot = 0"}}}),
    [](const ::testing::TestParamInfo<Message> &info) { return std::string(info.param.name); });

class LogHeader : public ConduitTest
{};

TEST_F(LogHeader, IsWrittenOncePerDatabaseBlock)
{
    LabelledSync sync;
    hvtable::CBaseTable table(nullptr, "t");
    hvtable::CBaseRecord record(table, 0);
    // Activity 19 opens a database block and 21 closes it. They are logged by hand because no
    // synchronisation runs here, and a header is due again once a new block has begun.
    LogAddEntry("", 19, 0);
    sync.LogDoubleModify(record);
    sync.LogSaveFailed();
    LogAddEntry("Time Entries", 21, 0);
    LogAddEntry("", 19, 0);
    sync.LogSaveFailed();
    const auto lines = logLines();
    // The 13 lines are 19, header, four for the double modify, two for the failed save, 21, 19,
    // header and two for the second save. The size is asserted first because the indices below
    // rely on it.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1], LogLine(-1, "-- Time Entries"));
    EXPECT_EQ(lines[2].first, 0);
    EXPECT_EQ(lines[6].first, 17); // no second header in the same block
    // Index 10 follows the second activity 19 at index 9: the new block gets its own header though
    // the synchroniser is the same object.
    EXPECT_EQ(lines[10], LogLine(-1, "-- Time Entries"));
}

TEST_F(LogHeader, ARecordTextStopsAt127Characters)
{
    LabelledSync sync;
    // Longer than the 127 bytes that GetRecordLogText copies, so 73 characters are cut off.
    sync.recordText = std::string(200, 'r');
    hvtable::CBaseTable table(nullptr, "t");
    hvtable::CBaseRecord record(table, 0);
    sync.LogLocalAddFailed(record);
    EXPECT_EQ(logLines().back().second, std::string(127, 'r'));
}

} // namespace
