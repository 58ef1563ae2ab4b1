// hhdb, the handheld user's tool: what it writes is read back with the .pdb reader.

#include "HotSyncTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using hstest::bytes;
using hstest::bytesOf;
using hstest::loadDb;
using hvhs::PdbDatabase;

namespace {

// Every test starts with a new folder that holds the device settings and an empty ItemDB-PEMRIK.
// Each hhdb call is a process of its own, so one command sees the work of another only through the
// files.
class HandheldTool : public ::testing::Test
{
protected:
    // The folder is prepended first and the option second, which gives --handheld, folder, then
    // the command.
    hstest::Run hhdb(QStringList args)
    {
        args.prepend(folder);
        args.prepend(QStringLiteral("--handheld"));
        return hstest::run(QStringLiteral(HHDB_EXECUTABLE), args);
    }
    // Adds a record and gives its id.
    std::uint32_t add(const QStringList &args)
    {
        // The tool prints the new id on standard output. EXPECT is used because ASSERT cannot
        // return from a function with a result; output that is no number gives 0.
        const hstest::Run r =
            hhdb(QStringList{QStringLiteral("add"), QStringLiteral("ItemDB-PEMRIK")} + args);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        return r.out.trimmed().toUInt();
    }
    void SetUp() override
    {
        folder = dir.file(QStringLiteral("hh"));
        // The user id has to be set before records are added, since the ids are built from it.
        ASSERT_EQ(hhdb({"device", "UserId=0x0207"}).exitCode, 0);
        ASSERT_EQ(hhdb({"create", "ItemDB-PEMRIK", "--creator", "Time", "--type", "Item"}).exitCode,
                  0);
    }
    hvtest::TempDir dir;
    QString folder;
};

// Five records take one kind of edit each, and the file then shows what each edit leaves behind.
TEST_F(HandheldTool, EachEditLeavesTheAttributesTheHandheldWould)
{
    const auto kept = add({"--cat", "6", "--hex", "0001"});
    const auto secret = add({"--secret", "--hex", "aa"});
    const auto archived = add({"--hex", "bb"});
    const auto deleted = add({"--hex", "cc"});
    const auto removed = add({"--hex", "dd"});
    // The low byte of 0x0207 is 07, which becomes the top byte of the 24-bit id; the first record
    // counts as 1.
    EXPECT_EQ(kept, 0x070001u); // ids start from the device's user id
    // New records are dirty. Cleaning them before the other edits means that a dirty bit found
    // later comes from the edit itself.
    ASSERT_EQ(hhdb({"clean", "ItemDB-PEMRIK"}).exitCode, 0);
    ASSERT_EQ(
        hhdb({"modify", "ItemDB-PEMRIK", "--id", QString::number(secret), "--cat", "2", "--public"})
            .exitCode,
        0);
    ASSERT_EQ(hhdb({"archive", "ItemDB-PEMRIK", "--id", QString::number(archived)}).exitCode, 0);
    ASSERT_EQ(hhdb({"delete", "ItemDB-PEMRIK", "--id", QString::number(deleted)}).exitCode, 0);
    ASSERT_EQ(hhdb({"remove", "ItemDB-PEMRIK", "--id", QString::number(removed)}).exitCode, 0);

    const PdbDatabase db = loadDb(folder, "ItemDB-PEMRIK");
    // Archive and delete keep an entry in the database, while remove takes it out: five added,
    // four left.
    ASSERT_EQ(db.records.size(), 4u);
    EXPECT_EQ(db.records[0].attributes, 0x06); // cleaned, category 6
    EXPECT_EQ(db.records[0].data, bytes("0001"));
    // --public cleared the secret bit, the category sits in the low four bits, and the change made
    // the record dirty.
    EXPECT_EQ(db.records[1].attributes, hvhs::kPdbDirty | 2);
    // Archived and deleted records have the same attribute bits. They differ in the data, which
    // the archived one keeps.
    EXPECT_EQ(db.records[2].attributes, hvhs::kPdbDelete | hvhs::kPdbDirty);
    EXPECT_TRUE(db.records[2].isArchived());
    EXPECT_EQ(db.records[3].attributes, hvhs::kPdbDelete | hvhs::kPdbDirty);
    EXPECT_TRUE(db.records[3].data.empty());
    EXPECT_EQ(db.indexOfId(removed), -1);
}

TEST_F(HandheldTool, ItemRecordsAreEncodedInTheHandheldsLayout)
{
    const auto design = add({"--cat", "6", "--item", "Design", "--code", "D1", "--rate", "12.5"});
    const auto job =
        add({"--cat", "1", "--item", "Caf\u00e9 job", "--client", "Design", "--locked"});
    const auto bare = add({"--item", ""});
    const PdbDatabase db = loadDb(folder, "ItemDB-PEMRIK");
    // A two-byte word of flags comes first, then the optional rate as a big-endian double, then
    // zero-ended texts. In 4029..., 402 stands for 2^3 and the 9 for 1.5625, and 8 * 1.5625 =
    // 12.5.
    EXPECT_EQ(db.records[std::size_t(db.indexOfId(design))].data,
              bytes("0003 4029000000000000 44657369676E00 443100"));
    // The text goes in Windows-1252 (é is one byte, E9).
    EXPECT_EQ(db.records[std::size_t(db.indexOfId(job))].data,
              bytes("0018 436166E9206A6F6200 44657369676E00"));
    // An empty name still writes its ending zero, so the smallest record has three bytes.
    EXPECT_EQ(db.records[std::size_t(db.indexOfId(bare))].data, bytes("0000 00"));

    const hstest::Run dump = hhdb({"dump", "ItemDB-PEMRIK", "--items"});
    ASSERT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.out.contains(QStringLiteral("\tname=Design code=D1 rate=12.5\n")));
    EXPECT_TRUE(
        dump.out.contains(QString::fromUtf8("\tname=Caf\u00e9 job client=Design locked\n")));
    // 0x46 is the dirty bit 0x40 with category 6. The size is 2 for the flags, 8 for the rate, 7
    // for "Design" and 3 for "D1", each text with its zero: 20.
    EXPECT_TRUE(dump.out.contains(QStringLiteral("0\t%1\t0x46\t6\t20\t0003").arg(design)));
}

TEST_F(HandheldTool, CategoriesGoIntoTheApplicationInformationMarkedRenamed)
{
    ASSERT_EQ(hhdb({"category", "ItemDB-PEMRIK", "3", "Travel abroad often", "130"}).exitCode, 0);
    ASSERT_EQ(hhdb({"category", "ItemDB-PEMRIK", "0", "Unfiled", "0"}).exitCode, 0);
    const PdbDatabase db = loadDb(folder, "ItemDB-PEMRIK");
    ASSERT_TRUE(db.appInfo);
    const auto &block = *db.appInfo;
    // The block is a word of renamed bits, 16 names of 16 bytes and 16 one-byte ids, so the ids
    // start at 2 + 256 = 258 and end at 274. A name keeps 15 characters and a zero, which cuts
    // this one after "Travel abroad o".
    ASSERT_GE(block.size(), 274u);
    EXPECT_EQ(block[0] << 8 | block[1], 0x0009); // bits of indexes 0 and 3
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&block[2 + 16 * 3])), "Travel abroad o");
    EXPECT_EQ(block[258 + 3], 130);
    EXPECT_EQ(hhdb({"category", "ItemDB-PEMRIK"}).out,
              QStringLiteral("0\t0\t1\tUnfiled\n3\t130\t1\tTravel abroad o\n"));
    // Indexes run from 0 to 15, so 16 is refused.
    EXPECT_NE(hhdb({"category", "ItemDB-PEMRIK", "16", "x", "1"}).exitCode, 0);
}

TEST_F(HandheldTool, DeviceSettingsAndTheBlockAreEditedAsText)
{
    ASSERT_EQ(hhdb({"device", "UserName=Jo Doe", "LastSyncPC=0"}).exitCode, 0);
    const QString device = hhdb({"device"}).out;
    EXPECT_TRUE(device.contains(QStringLiteral("UserName=Jo Doe\n")));
    // Setting other keys left this one in place, still in its hexadecimal spelling.
    EXPECT_TRUE(device.contains(QStringLiteral("UserId=0x0207\n")));
    ASSERT_EQ(hhdb({"appinfo", "ItemDB-PEMRIK", "--set", "00ff10"}).exitCode, 0);
    EXPECT_EQ(hhdb({"appinfo", "ItemDB-PEMRIK"}).out, QStringLiteral("00ff10\n"));
}

TEST_F(HandheldTool, MistakesAreRefusedAndChangeNothing)
{
    add({"--hex", "01"});
    // The file is compared byte for byte at the end, so even a rewrite with other header values
    // would show. The mistakes are an unknown id, a bad hex digit, a missing database and a name
    // already in use.
    const QByteArray before = hvtest::fileBytes(folder + QStringLiteral("/ItemDB-PEMRIK.pdb"));
    EXPECT_EQ(hhdb({"delete", "ItemDB-PEMRIK", "--id", "999"}).exitCode, 1);
    EXPECT_EQ(hhdb({"add", "ItemDB-PEMRIK", "--hex", "0g"}).exitCode, 1);
    EXPECT_EQ(hhdb({"dump", "NoSuchDB"}).exitCode, 1);
    EXPECT_EQ(hhdb({"create", "ItemDB-PEMRIK", "--creator", "Time", "--type", "Item"}).exitCode, 1);
    EXPECT_EQ(hvtest::fileBytes(folder + QStringLiteral("/ItemDB-PEMRIK.pdb")), before);
}

} // namespace
