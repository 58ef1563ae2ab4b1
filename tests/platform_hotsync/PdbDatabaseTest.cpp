// The .pdb reader and writer, on hand-made bytes.

#include "hvhs/PdbDatabase.h"
#include "HotSyncTestSupport.h"

#include <gtest/gtest.h>

using hstest::bytes;
using hstest::bytesOf;
using hvhs::PdbDatabase;
using hvhs::PdbError;

namespace {

// A database "Fix" with an application information block and two records, laid out by hand.
const char *const kFixture =
    "46697800 00000000 00000000 00000000 00000000 00000000 00000000 00000000" // name "Fix"
    "0008 0001"                                                               // attributes, version
    "01020304 05060708 00000000" // created, modified, backed up
    "00000003"                   // modification number
    "00000060 00000000"          // app info at 96, no sort info
    "44617461 54657374"          // type "Data", creator "Test"
    "00000010 00000000 0002"     // seed, next list, 2 records
    "00000064 45 000A0B"         // record 0 at 100: dirty, category 5, id 0x000A0B
    "00000067 90 000001"         // record 1 at 103: deleted and secret, id 1, no data
    "0000"                       // padding
    "41493031"                   // app info "AI01"
    "616263";                    // record 0's data "abc"

TEST(PdbReader, ReadsEveryFieldOfAHandMadeFile)
{
    const PdbDatabase db = PdbDatabase::parse(bytes(kFixture));
    EXPECT_EQ(db.name, "Fix");
    EXPECT_EQ(db.attributes, 0x0008);
    EXPECT_EQ(db.version, 1);
    EXPECT_EQ(db.creationDate, 0x01020304u);
    EXPECT_EQ(db.modificationDate, 0x05060708u);
    EXPECT_EQ(db.modificationNumber, 3u);
    EXPECT_EQ(hvhs::fourCCText(db.type), "Data");
    EXPECT_EQ(hvhs::fourCCText(db.creator), "Test");
    EXPECT_EQ(db.uniqueIdSeed, 0x10u);
    ASSERT_TRUE(db.appInfo);
    EXPECT_EQ(*db.appInfo, bytesOf("AI01"));
    EXPECT_FALSE(db.sortInfo);
    ASSERT_EQ(db.records.size(), 2u);

    EXPECT_EQ(db.records[0].uniqueId, 0x000A0Bu);
    EXPECT_EQ(db.records[0].data, bytesOf("abc"));
    EXPECT_TRUE(db.records[0].isDirty());
    EXPECT_FALSE(db.records[0].isDeleted());
    EXPECT_EQ(db.records[0].category(), 5);

    // Deleted with no data left: deleted, not archived.
    EXPECT_EQ(db.records[1].uniqueId, 1u);
    EXPECT_TRUE(db.records[1].data.empty());
    EXPECT_TRUE(db.records[1].isDeleted());
    EXPECT_TRUE(db.records[1].isSecret());
    EXPECT_FALSE(db.records[1].isArchived());
}

TEST(PdbWriter, WritesTheHandMadeFileByteForByte)
{
    const auto original = bytes(kFixture);
    EXPECT_EQ(PdbDatabase::parse(original).serialize(), original);
}

TEST(PdbWriter, BlocksAndRecordsSurviveARoundTrip)
{
    PdbDatabase db;
    db.name = "TimeDB-PEMRIK";
    db.type = hvhs::fourCC("Data");
    db.creator = hvhs::fourCC("Time");
    db.sortInfo = bytesOf("sort");
    db.records.push_back(
        {0x123456, std::uint8_t(hvhs::kPdbDelete | hvhs::kPdbDirty | 3), bytesOf("kept")});
    db.records.push_back({7, 0, {}});
    db.records.push_back({8, hvhs::kPdbSecret, bytesOf("x")});
    const PdbDatabase back = PdbDatabase::parse(db.serialize());
    EXPECT_FALSE(back.appInfo); // none written, none read
    ASSERT_TRUE(back.sortInfo);
    EXPECT_EQ(*back.sortInfo, bytesOf("sort"));
    ASSERT_EQ(back.records.size(), 3u);
    EXPECT_TRUE(back.records[0].isArchived()); // deleted, data kept
    EXPECT_EQ(back.records[0].category(), 3);
    EXPECT_EQ(back.records[0].data, bytesOf("kept"));
    EXPECT_TRUE(back.records[1].data.empty());
    EXPECT_EQ(back.records[2].data, bytesOf("x"));
    EXPECT_EQ(back.records[2].uniqueId, 8u);
}

// Each case damages the fixture at one place.
struct Damage {
    const char *name;
    std::size_t offset; // where the bytes go
    const char *hex;    // empty: cut the file at offset
};

void PrintTo(const Damage &c, std::ostream *os)
{
    *os << c.name;
}

class PdbDamage : public ::testing::TestWithParam<Damage>
{};

TEST_P(PdbDamage, IsRefusedWithoutReadingOutside)
{
    auto file = bytes(kFixture);
    const Damage &d = GetParam();
    const auto patch = bytes(d.hex);
    if (patch.empty())
        file.resize(d.offset);
    else
        std::copy(patch.begin(), patch.end(), file.begin() + std::ptrdiff_t(d.offset));
    EXPECT_THROW(PdbDatabase::parse(file), PdbError) << d.name;
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, PdbDamage,
    ::testing::Values(Damage{"HeaderCutShort", 77, ""},
                      Damage{"NameWithoutTerminator", 0,
                             "41414141414141414141414141414141"
                             "41414141414141414141414141414141"},
                      Damage{"RecordListPastTheEnd", 76, "0100"},
                      Damage{"RecordBeyondTheEnd", 86, "00000068"},
                      Damage{"RecordsOutOfOrder", 78, "00000067 45 000A0B 00000064"},
                      Damage{"TwoRecordsWithOneId", 91, "000A0B"},
                      Damage{"AppInfoInsideTheHeader", 52, "00000010"},
                      Damage{"AChainedRecordList", 72, "00000001"}),
    [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

TEST(PdbWriter, RefusesWhatTheFormatCannotHold)
{
    PdbDatabase longName;
    longName.name = std::string(32, 'n');
    EXPECT_THROW(longName.serialize(), PdbError);
    PdbDatabase wideId;
    wideId.records.push_back({0x1000000, 0, {}});
    EXPECT_THROW(wideId.serialize(), PdbError);
}

TEST(PdbUniqueIds, NewIdsSkipTheOnesInUseAndZero)
{
    PdbDatabase db;
    db.uniqueIdSeed = 0xFFFFFE;
    db.records.push_back({0xFFFFFF, 0, {}});
    db.records.push_back({1, 0, {}});
    EXPECT_EQ(db.takeUniqueId(), 0xFFFFFEu);
    EXPECT_EQ(db.takeUniqueId(), 2u); // past the id in use, 0 and 1
    EXPECT_EQ(db.takeUniqueId(), 3u);
}

TEST(PdbReader, PeeksTheNameOfAFileItCannotRead)
{
    auto file = bytes(kFixture);
    file[86] = 0x7F; // record 0 now points far beyond the end
    EXPECT_EQ(PdbDatabase::peekName(file), "Fix");
    EXPECT_FALSE(PdbDatabase::peekName(std::vector<std::uint8_t>(file.begin(), file.begin() + 40)));
}

} // namespace
