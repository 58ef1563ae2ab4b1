// The sync-manager calls over an emulated handheld, as a conduit makes them.

#include "hvhs/SyncManager.h"
#include "HotSyncTestSupport.h"
#include "TestSupport.h"
#include "hvhs/SyncSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using hstest::bytesOf;
using hvhs::PdbDatabase;
using hvhs::SyncSession;

namespace {

constexpr uint8_t kMode = SYNC_MODE_READ | SYNC_MODE_WRITE | SYNC_MODE_EXCLUSIVE;

class SyncManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = dir.file(QStringLiteral("handheld"));
        ASSERT_TRUE(SyncSession::instance().begin(folder.toStdString()));
    }
    void TearDown() override
    {
        SyncSession::instance().end();
        SyncSession::instance().clearFaults();
    }

    // A database on the handheld, written directly to its folder.
    void putDb(const PdbDatabase &db)
    {
        const hvhs::HandheldStore store(folder.toStdString());
        ASSERT_TRUE(hvhs::HandheldStore::save(store.newFileFor(db.name), db));
    }
    uint8_t open(const char *name)
    {
        uint8_t h = 0;
        EXPECT_EQ(SyncOpenDB(name, 0, &h, kMode), 0);
        return h;
    }
    uint8_t create(const char *name)
    {
        HsCreateDB c{};
        c.creator = hvhs::fourCC("Time");
        c.type = hvhs::fourCC("Item");
        std::strncpy(c.name, name, sizeof c.name - 1);
        uint8_t h = 0;
        EXPECT_EQ(SyncCreateDB(&c, &h), 0);
        return h;
    }
    static int32_t write(uint8_t h, uint32_t id, uint8_t attributes, const std::string &data,
                         uint32_t *newId = nullptr, int16_t category = 0)
    {
        std::vector<uint8_t> buffer(data.begin(), data.end());
        HsRawRecord r{};
        r.dbHandle = h;
        r.recordId = id;
        r.attributes = attributes;
        r.category = category;
        r.recordSize = uint32_t(buffer.size());
        r.bufferSize = uint16_t(buffer.size());
        r.data = buffer.data();
        const int32_t result = SyncWriteRec(&r);
        if (newId)
            *newId = r.recordId;
        return result;
    }

    hvtest::TempDir dir;
    QString folder;
};

PdbDatabase withRecords()
{
    PdbDatabase db;
    db.name = "TimeDB-PEMRIK";
    db.creator = hvhs::fourCC("Time");
    db.type = hvhs::fourCC("Data");
    db.records = {{10, 0, bytesOf("clean")},
                  {11, uint8_t(hvhs::kPdbDirty | hvhs::kPdbSecret | 2), bytesOf("dirty")},
                  {12, uint8_t(hvhs::kPdbDelete | hvhs::kPdbDirty), {}},
                  {13, uint8_t(hvhs::kPdbDelete | 4), bytesOf("archived")}};
    return db;
}

TEST_F(SyncManager, OpenFindsADatabaseByItsHeaderNameOnly)
{
    PdbDatabase db = withRecords();
    putDb(db);
    uint8_t h = 0;
    EXPECT_EQ(SyncOpenDB("timedb-pemrik", 0, &h, kMode), SYNCERR_NOT_FOUND);
    EXPECT_EQ(SyncOpenDB("Missing", 0, &h, kMode), SYNCERR_NOT_FOUND);
    h = open("TimeDB-PEMRIK");
    EXPECT_EQ(SyncOpenDB("TimeDB-PEMRIK", 0, &h, kMode), SYNCERR_IN_USE);
}

TEST_F(SyncManager, ReadsReportArchivedAsDeletedWithDataAndCountIncludesDeleted)
{
    putDb(withRecords());
    const uint8_t h = open("TimeDB-PEMRIK");
    uint16_t count = 0;
    ASSERT_EQ(SyncGetDBRecordCount(h, &count), 0);
    EXPECT_EQ(count, 4);

    struct Expect {
        uint32_t id;
        uint8_t attributes;
        int16_t category;
        uint32_t size;
    };
    const Expect expected[] = {{10, 0, 0, 5},
                               {11, SYNC_REC_DIRTY | SYNC_REC_PRIVATE, 2, 5},
                               {12, SYNC_REC_DELETED | SYNC_REC_DIRTY, 0, 0},
                               {13, SYNC_REC_DELETED | SYNC_REC_ARCHIVED, 4, 8}};
    uint8_t buffer[16];
    for (uint16_t i = 0; i < 4; ++i) {
        HsRawRecord r{};
        r.dbHandle = h;
        r.index = i;
        r.bufferSize = sizeof buffer;
        r.data = buffer;
        ASSERT_EQ(SyncReadRecordByIndex(&r), 0) << i;
        EXPECT_EQ(r.recordId, expected[i].id);
        EXPECT_EQ(r.attributes, expected[i].attributes) << i;
        EXPECT_EQ(r.category, expected[i].category);
        EXPECT_EQ(r.recordSize, expected[i].size);
    }
    HsRawRecord past{};
    past.dbHandle = h;
    past.index = 4;
    EXPECT_EQ(SyncReadRecordByIndex(&past), SYNCERR_NOT_FOUND);
}

TEST_F(SyncManager, ARecordLargerThanTheBufferIsRefusedAndTheBufferUntouched)
{
    putDb(withRecords());
    const uint8_t h = open("TimeDB-PEMRIK");
    uint8_t buffer[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    HsRawRecord r{};
    r.dbHandle = h;
    r.index = 3;
    r.bufferSize = 4;
    r.data = buffer;
    EXPECT_EQ(SyncReadRecordByIndex(&r), SYNCERR_TOO_BIG);
    EXPECT_EQ(r.recordSize, 8u);
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_FALSE(hvhs::isCommsError(SYNCERR_TOO_BIG));
}

TEST_F(SyncManager, ReadNextModifiedGivesDirtyAndDeletedRecordsInIndexOrder)
{
    putDb(withRecords());
    uint8_t h = open("TimeDB-PEMRIK");
    std::vector<uint32_t> ids;
    uint8_t buffer[64];
    HsRawRecord r{};
    r.dbHandle = h;
    r.bufferSize = sizeof buffer;
    r.data = buffer;
    while (SyncReadNextModifiedRec(&r) == 0)
        ids.push_back(r.recordId);
    EXPECT_EQ(ids, (std::vector<uint32_t>{11, 12, 13}));
    EXPECT_EQ(SyncReadNextModifiedRec(&r), SYNCERR_NOT_FOUND);
    // Opening again starts from the first record.
    ASSERT_EQ(SyncCloseDB(h), 0);
    h = open("TimeDB-PEMRIK");
    r.dbHandle = h;
    ASSERT_EQ(SyncReadNextModifiedRec(&r), 0);
    EXPECT_EQ(r.recordId, 11u);
}

TEST_F(SyncManager, WriteAddsReplacesOrAddsWithTheGivenId)
{
    putDb(withRecords());
    const uint8_t h = open("TimeDB-PEMRIK");
    uint32_t id = 0;
    ASSERT_EQ(write(h, 0, SYNC_REC_DIRTY, "new", &id, 7), 0);
    EXPECT_NE(id, 0u);
    ASSERT_EQ(write(h, 10, SYNC_REC_PRIVATE, "changed"), 0);
    // A record the handheld no longer has is created again with its id.
    ASSERT_EQ(write(h, 0x4242, 0, "again"), 0);
    ASSERT_EQ(SyncCloseDB(h), 0);

    const PdbDatabase db = hstest::loadDb(folder, "TimeDB-PEMRIK");
    ASSERT_EQ(db.records.size(), 6u);
    EXPECT_EQ(db.records[0].uniqueId, 10u); // replaced in place
    EXPECT_EQ(db.records[0].data, bytesOf("changed"));
    EXPECT_EQ(db.records[0].attributes, hvhs::kPdbSecret);
    EXPECT_EQ(db.records[4].uniqueId, id);
    EXPECT_EQ(db.records[4].attributes, hvhs::kPdbDirty | 7);
    EXPECT_EQ(db.records[5].uniqueId, 0x4242u);
    EXPECT_EQ(db.records[5].data, bytesOf("again"));
}

TEST_F(SyncManager, WriteStoresArchivedOnlyWithDeletedAndDropsTheDataOfADeletedRecord)
{
    const uint8_t h = create("ItemDB-PEMRIK");
    ASSERT_EQ(write(h, 1, SYNC_REC_DELETED | SYNC_REC_ARCHIVED, "keep"), 0);
    ASSERT_EQ(write(h, 2, SYNC_REC_DELETED, "drop"), 0);
    ASSERT_EQ(write(h, 3, SYNC_REC_ARCHIVED, "plain"), 0);
    ASSERT_EQ(SyncCloseDB(h), 0);
    const PdbDatabase db = hstest::loadDb(folder, "ItemDB-PEMRIK");
    ASSERT_EQ(db.records.size(), 3u);
    EXPECT_TRUE(db.records[0].isArchived());
    EXPECT_TRUE(db.records[1].isDeleted());
    EXPECT_TRUE(db.records[1].data.empty());
    EXPECT_FALSE(db.records[2].isDeleted());
    EXPECT_EQ(db.records[2].data, bytesOf("plain"));
}

TEST_F(SyncManager, PurgesDeleteArchivedRecordsTooAndResetClearsOnlyDirtyBits)
{
    putDb(withRecords());
    const uint8_t h = open("TimeDB-PEMRIK");
    ASSERT_EQ(SyncPurgeDeletedRecs(h), 0);
    ASSERT_EQ(SyncResetSyncFlags(h), 0);
    ASSERT_EQ(SyncCloseDB(h), 0);
    const PdbDatabase db = hstest::loadDb(folder, "TimeDB-PEMRIK");
    ASSERT_EQ(db.records.size(), 2u);
    EXPECT_EQ(db.records[1].uniqueId, 11u);
    EXPECT_EQ(db.records[1].attributes, hvhs::kPdbSecret | 2);
    EXPECT_NE(db.lastBackupDate, 0u);

    const uint8_t again = open("TimeDB-PEMRIK");
    ASSERT_EQ(SyncPurgeAllRecs(again), 0);
    uint16_t count = 1;
    ASSERT_EQ(SyncGetDBRecordCount(again, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(SyncManager, DeleteRemovesTheRecordAndAnUnknownIdIsNotFound)
{
    putDb(withRecords());
    const uint8_t h = open("TimeDB-PEMRIK");
    HsRawRecord r{};
    r.dbHandle = h;
    r.recordId = 11;
    EXPECT_EQ(SyncDeleteRec(&r), 0);
    EXPECT_EQ(SyncDeleteRec(&r), SYNCERR_NOT_FOUND);
    uint16_t count = 0;
    SyncGetDBRecordCount(h, &count);
    EXPECT_EQ(count, 3);
}

TEST_F(SyncManager, ANewDatabaseHasNoBlockYetReadsAsEmptyAndKeepsTheWholeWrittenBuffer)
{
    uint8_t h = create("ItemDB-PEMRIK");
    uint8_t buffer[800];
    std::memset(buffer, 0xAB, sizeof buffer);
    HsAppInfo info{};
    info.bufferSize = sizeof buffer;
    info.dataSize = 77;
    info.buffer = buffer;
    ASSERT_EQ(SyncReadDBAppInfoBlock(h, &info), 0);
    EXPECT_EQ(info.dataSize, 0);
    EXPECT_EQ(buffer[0], 0xAB);

    std::memset(buffer, 0, sizeof buffer);
    buffer[0] = 1;
    buffer[799] = 2;
    info.dataSize = 0; // the engine leaves this as the read set it
    ASSERT_EQ(SyncWriteDBAppInfoBlock(h, &info), 0);
    ASSERT_EQ(SyncCloseDB(h), 0);
    const PdbDatabase db = hstest::loadDb(folder, "ItemDB-PEMRIK");
    EXPECT_EQ(hvhs::fourCCText(db.creator), "Time");
    EXPECT_EQ(hvhs::fourCCText(db.type), "Item");
    ASSERT_TRUE(db.appInfo);
    ASSERT_EQ(db.appInfo->size(), 800u);
    EXPECT_EQ((*db.appInfo)[799], 2);

    h = open("ItemDB-PEMRIK");
    uint8_t small[10] = {};
    info.bufferSize = sizeof small;
    info.buffer = small;
    ASSERT_EQ(SyncReadDBAppInfoBlock(h, &info), 0);
    EXPECT_EQ(info.dataSize, 10);
    EXPECT_EQ(small[0], 1);
}

TEST_F(SyncManager, CreateRefusesANameInUseAndStartsIdsFromTheDeviceUserId)
{
    SyncSession::instance().device().setValue("UserId", "0x1234AB");
    const uint8_t h = create("ItemDB-PEMRIK");
    uint8_t other = 0;
    HsCreateDB c{};
    std::strcpy(c.name, "ItemDB-PEMRIK");
    EXPECT_EQ(SyncCreateDB(&c, &other), SYNCERR_EXISTS);
    uint32_t id = 0;
    ASSERT_EQ(write(h, 0, 0, "a", &id), 0);
    EXPECT_EQ(id, 0xAB0001u);
}

TEST_F(SyncManager, CloseWritesOnlyAChangedDatabase)
{
    putDb(withRecords());
    const QString file = QDir(folder).filePath(QStringLiteral("TimeDB-PEMRIK.pdb"));
    const QByteArray before = hvtest::fileBytes(file);
    uint8_t h = open("TimeDB-PEMRIK");
    uint16_t count;
    SyncGetDBRecordCount(h, &count);
    ASSERT_EQ(SyncCloseDB(h), 0);
    EXPECT_EQ(hvtest::fileBytes(file), before);

    h = open("TimeDB-PEMRIK");
    write(h, 10, 0, "z");
    ASSERT_EQ(SyncCloseDB(h), 0);
    const PdbDatabase db = hstest::loadDb(folder, "TimeDB-PEMRIK");
    EXPECT_EQ(db.modificationNumber, 1u);
    EXPECT_EQ(db.records[0].data, bytesOf("z"));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tmp*")}, QDir::Files).size(), 0);
}

TEST_F(SyncManager, ADamagedFileIsReportedNotServed)
{
    // A header that claims 65535 records in a file of 90 bytes.
    QByteArray file = QByteArray("TimeDB-PEMRIK").leftJustified(90, '\0');
    file[76] = char(0xFF);
    file[77] = char(0xFF);
    hvtest::writeFile(QDir(folder).filePath(QStringLiteral("TimeDB-PEMRIK.pdb")), file);
    uint8_t h = 0;
    EXPECT_EQ(SyncOpenDB("TimeDB-PEMRIK", 0, &h, kMode), SYNCERR_DAMAGED);
}

TEST_F(SyncManager, AHandleWithoutWriteModeCannotChangeTheDatabase)
{
    putDb(withRecords());
    uint8_t h = 0;
    ASSERT_EQ(SyncOpenDB("TimeDB-PEMRIK", 0, &h, SYNC_MODE_READ), 0);
    EXPECT_EQ(write(h, 0, 0, "x"), SYNCERR_READ_ONLY);
    EXPECT_EQ(SyncPurgeAllRecs(h), SYNCERR_READ_ONLY);
}

TEST_F(SyncManager, AnInjectedFaultHitsTheNthCallAndALostConnectionEveryLaterOne)
{
    putDb(withRecords());
    SyncSession &session = SyncSession::instance();
    session.addFault({hvhs::SyncOp::Count, 2, 0x4013});
    session.addFault({hvhs::SyncOp::Write, 2, SYNCERR_LOST_CONNECTION});
    const uint8_t h = open("TimeDB-PEMRIK");
    uint16_t count = 0;
    EXPECT_EQ(SyncGetDBRecordCount(h, &count), 0);
    EXPECT_EQ(SyncGetDBRecordCount(h, &count), 0x4013);
    EXPECT_EQ(SyncGetDBRecordCount(h, &count), 0);
    EXPECT_FALSE(session.connectionLost());

    EXPECT_EQ(write(h, 10, 0, "before the break"), 0);
    EXPECT_EQ(write(h, 11, 0, "lost"), SYNCERR_LOST_CONNECTION);
    EXPECT_TRUE(session.connectionLost());
    EXPECT_EQ(SyncCloseDB(h), SYNCERR_LOST_CONNECTION);
    EXPECT_EQ(SyncYieldCycles(1), 0);

    // The host ends the session: what reached the handheld before the break stays.
    ASSERT_TRUE(session.end());
    const PdbDatabase db = hstest::loadDb(folder, "TimeDB-PEMRIK");
    EXPECT_EQ(db.records[0].data, bytesOf("before the break"));
    EXPECT_EQ(db.records[1].data, bytesOf("dirty"));
}

TEST_F(SyncManager, NoCodeOfTheHostLooksLikeALostConnection)
{
    for (const int32_t code :
         {SYNCERR_UNKNOWN, SYNCERR_BAD_ARGUMENT, SYNCERR_NOT_FOUND, SYNCERR_TOO_MANY_OPEN,
          SYNCERR_IN_USE, SYNCERR_EXISTS, SYNCERR_READ_ONLY, SYNCERR_TOO_BIG, SYNCERR_WRITE_FAILED,
          SYNCERR_DAMAGED, SYNCERR_NOT_REGISTERED, SYNCERR_DB_FULL})
        EXPECT_FALSE(hvhs::isCommsError(code)) << std::hex << code;
    EXPECT_TRUE(hvhs::isCommsError(SYNCERR_LOST_CONNECTION));
    EXPECT_FALSE(hvhs::isCommsError(-1));
}

TEST(FaultRules, ParseTheHostsNotation)
{
    const auto rule = hvhs::parseFaultRule("read-next:3:0x2001");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->op, hvhs::SyncOp::ReadNext);
    EXPECT_EQ(rule->nth, 3);
    EXPECT_EQ(rule->code, 0x2001);
    EXPECT_EQ(hvhs::parseFaultRule("write:1:-1")->code, -1);
    EXPECT_EQ(hvhs::parseFaultRule("purge-deleted:1:16403")->op, hvhs::SyncOp::PurgeDeleted);
    for (const char *bad :
         {"write", "write:0:1", "nope:1:1", "write:1:", "write:x:1", "write:1:0xZZ"})
        EXPECT_FALSE(hvhs::parseFaultRule(bad)) << bad;
}

TEST_F(SyncManager, SystemInfoComesFromTheDeviceSettings)
{
    SyncSession::instance().device().setValue("RomVersion", "0x01003000");
    SyncSession::instance().device().setValue("ProductId", "PalmPilot Professional");
    char product[8] = {};
    HsSystemInfo info{};
    info.productIdLength = sizeof product;
    info.productId = product;
    ASSERT_EQ(SyncReadSystemInfo(&info), 0);
    EXPECT_EQ(info.romVersion >> 24, 1u);
    EXPECT_EQ(info.productIdLength, 8);
    EXPECT_EQ(std::string(product, 8), "PalmPilo");
}

} // namespace
