/*
 * Sets up both sides of an item synchronisation and reads both back afterwards. Handheld items are
 * encoded into a database file in the handheld folder, while desktop items go by SQL straight into
 * the SQLite file. A test fills the sides with putHandheld and addItem, calls runSync, then
 * compares what handheld and desktopItems return. Those readers open the files anew at each call,
 * so the handheld side shows the state written when the last session ended. The SQL helpers take
 * table and column names from one table indexed by the item kind, and SetUp and TearDown reset the
 * global settings and user around each test.
 */
#include "ItemFixture.h"

#include "ConduitApp.h"
#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "ItemConduitSync.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/HotSyncLog.h"
#include "hvtable/Tables.h"

#include <QDir>

#include <cstring>

namespace itest {

namespace {

// The position is the item kind, so the order must not change. Index 6 repeats the client list of
// index 0: a client may have either kind on the handheld but lives in one desktop table. The last
// field tells desktopItems whether to select a Rate column.
const ListTable kLists[] = {
    {"tblClient", "Client", 5, true},     {"tblProject", "Project", 20, true},
    {"tblActivity", "Activity", 1, true}, {"tblExpenseType", "ExpenseType", 13, false},
    {"tblPaidBy", "PaidBy", 19, false},   {"tblVendor", "Vendor", 32, false},
    {"tblClient", "Client", 5, true},
};

// Appends the low `bytes` bytes of v, highest first: 0x0102 with 2 bytes gives 01 02. Shifting
// makes the result independent of the host's byte order.
void putBE(std::vector<std::uint8_t> &out, std::uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// The zero byte is what readText stops at, so a text with a zero inside would come back shortened.
void appendText(std::vector<std::uint8_t> &out, const std::string &s)
{
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

// Reads one zero-terminated text and leaves pos at the start of the next, so successive calls walk
// through the fields.
std::string readText(const std::vector<std::uint8_t> &data, std::size_t &pos)
{
    std::string s;
    while (pos < data.size() && data[pos])
        s += char(data[pos++]);
    // Steps over the terminator. When the data ended without one, pos lands past the end, and a
    // further call returns an empty text because the size is tested before the byte.
    ++pos;
    return s;
}

// An SQL literal with its quotes doubled: O'Brien becomes 'O''Brien'. The bytes are taken as
// UTF-8.
QString sqlText(const std::string &s)
{
    return QStringLiteral("'%1'").arg(
        QString::fromStdString(s).replace(QLatin1Char('\''), QStringLiteral("''")));
}

} // namespace

const ListTable &listOf(int kind)
{
    // There is no range check: kind must be 0 to 6.
    return kLists[kind];
}

// The flags word comes first and tells which optional parts follow, in the order rate, name, code,
// client; the name is always there. "Acme" with code "A" and no rate gives 00 02, then "Acme" and
// a zero, then "A" and a zero.
std::vector<std::uint8_t> encodeItem(const HHItem &item)
{
    std::vector<std::uint8_t> out;
    // item.rate tests whether a rate is present, not its value, so a rate of 0.0 is still written.
    const std::uint16_t flags =
        std::uint16_t((item.rate ? 0x0001 : 0) | (item.code.empty() ? 0 : 0x0002)
                      | (item.client.empty() ? 0 : 0x0008) | (item.locked ? 0x0010 : 0));
    putBE(out, flags, 2);
    if (item.rate) {
        // The double's bit pattern is moved into an integer so that putBE can write it high byte
        // first: 1.0 starts with 3F F0.
        std::uint64_t bits;
        std::memcpy(&bits, &*item.rate, 8);
        putBE(out, bits, 8);
    }
    appendText(out, item.name);
    if (!item.code.empty())
        appendText(out, item.code);
    if (!item.client.empty())
        appendText(out, item.client);
    return out;
}

// The reverse of encodeItem for the data bytes alone. The id, kind and state flags are not in
// them; handheld() fills those from the record.
HHItem decodeItem(const std::vector<std::uint8_t> &data)
{
    HHItem item;
    // A deleted record has no data, and gives an item with default fields.
    if (data.size() < 2)
        return item;
    const std::uint16_t flags = std::uint16_t(data[0] << 8 | data[1]);
    std::size_t pos = 2;
    // 10 is the two flag bytes plus the eight of the rate, so the loop below stays inside the
    // data.
    if ((flags & 0x0001) && data.size() >= 10) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | data[2 + std::size_t(i)];
        double rate;
        std::memcpy(&rate, &bits, 8);
        item.rate = rate;
        pos = 10;
    }
    item.name = readText(data, pos);
    // Code before client, as encodeItem writes them: the texts carry no tags, so only the order
    // and the flags tell them apart.
    if (flags & 0x0002)
        item.code = readText(data, pos);
    if (flags & 0x0008)
        item.client = readText(data, pos);
    item.locked = flags & 0x0010;
    return item;
}

void ItemSyncTest::SetUp()
{
    ConduitTest::SetUp();
    hvtable::InitTables5DLL();
    CConduitApp::RegisterConduitClasses();
    handheldFolder = dir.file(QStringLiteral("handheld"));
    // The closing slash matters because userFile appends the file name directly to this path.
    userFolder = dir.file(QStringLiteral("HotSync/Jo.Doe")) + QLatin1Char('/');
    QDir().mkpath(userFolder);
    QDir().mkpath(handheldFolder);
    dbPath = hvtest::makeDatabase(dir);
    // Defaults first, then the path: the assignment would wipe a path set earlier.
    // OpenDesktopDatabase takes no argument, so the settings must be complete before it is called.
    g_settings = ConduitSettings();
    g_settings.DatabasePath = dbPath;
    {
        // The block closes this connection before the conduit opens the database. Both inserts use
        // the one connection because last_insert_rowid() belongs to it, and here it links the user
        // to the preferences just added.
        hvtest::RawDb db(dbPath);
        db.exec(QStringLiteral("INSERT INTO tblUserPref (LockAfterSync) VALUES (0)"));
        db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserHHDevice, UserPrefId) VALUES "
                               "('jo', 'Jo', last_insert_rowid())"));
    }
    g_user = ConduitUser();
    // The same user number that addTimeEntry writes.
    g_user.UserId = 1;
    std::strcpy(props.pathName, userFolder.toLocal8Bit().constData());
    std::strcpy(props.userName, "Jo");
    // A fatal failure in SetUp makes the test framework skip the test's body, so no test runs
    // without its database.
    ASSERT_EQ(OpenDesktopDatabase(), 0);
}

void ItemSyncTest::TearDown()
{
    CloseDesktopDatabase();
    hvhs::SyncSession::instance().clearFaults();
    // runSync ends its own session. This catches one that a test began itself or left open by
    // returning early.
    if (hvhs::SyncSession::instance().isActive())
        hvhs::SyncSession::instance().end();
    g_user = ConduitUser();
    g_settings = ConduitSettings();
}

void ItemSyncTest::putHandheld(const std::vector<HHItem> &items, bool create,
                               const std::vector<std::string> &categories)
{
    const hvhs::HandheldStore store(handheldFolder.toStdString());
    // The file of an earlier call goes first, so the new contents replace the old ones. With no
    // items and `create` false the function stops after this, leaving a handheld without the
    // database.
    if (const auto file = store.findFile(CItemConduitSync::kRemoteName))
        QFile::remove(QString::fromStdString(*file));
    if (items.empty() && !create)
        return;
    hvhs::PdbDatabase db;
    db.name = CItemConduitSync::kRemoteName;
    db.creator = hvhs::fourCC("Time");
    db.type = hvhs::fourCC("Item");
    db.uniqueIdSeed = 0x8000;
    if (!categories.empty()) {
        // Layout used here: 2 bytes, 16 names of 16 bytes from offset 2, then 16 one-byte ids from
        // offset 258. Category 3 has its name at 50 and its id at 261. Without categories the
        // database gets no such block at all.
        std::vector<std::uint8_t> block(276, 0);
        for (std::size_t i = 0; i < categories.size() && i < 16; ++i) {
            // At most 15 bytes are copied into the zeroed field, so each name keeps a terminator.
            std::memcpy(&block[2 + 16 * i], categories[i].data(),
                        std::min<std::size_t>(categories[i].size(), 15));
            block[258 + i] = std::uint8_t(i);
        }
        db.appInfo = block;
    }
    for (const HHItem &item : items) {
        hvhs::PdbRecord p;
        p.uniqueId = item.id;
        // Deleted and archived items both get the delete bit; what tells them apart is whether
        // data is kept. The kind travels in the category bits of the same byte.
        p.attributes = std::uint8_t((item.dirty ? hvhs::kPdbDirty : 0)
                                    | (item.deleted || item.archived ? hvhs::kPdbDelete : 0)
                                    | (item.secret ? hvhs::kPdbSecret : 0)
                                    | (item.kind & hvhs::kPdbCategoryMask));
        // When both flags are set, archived wins and the data is written.
        if (!item.deleted || item.archived)
            p.data = encodeItem(item);
        db.records.push_back(p);
    }
    // A failed assertion here leaves this function only; the calling test carries on.
    ASSERT_TRUE(hvhs::HandheldStore::save(store.newFileFor(db.name), db));
}

std::int32_t ItemSyncTest::runSync(std::int32_t syncType, std::int32_t firstSync)
{
    // Cleared at the start, so lines from an earlier run are not taken for this one's.
    hvhs::HotSyncLog::instance().clear();
    auto &session = hvhs::SyncSession::instance();
    EXPECT_TRUE(session.begin(handheldFolder.toStdString()));
    props.syncType = syncType;
    props.firstSync = firstSync;
    std::int32_t r;
    {
        // The inner block destroys the synchroniser before the flush and before the session ends.
        CItemConduitSync sync(nullptr, props, CConduitApp::ModuleHandle());
        r = sync.Engage();
    }
    // The flush runs only after a successful synchronisation. lastFlush is 0 after a failed one
    // too, so on its own it does not show that a flush took place.
    lastFlush = r == 0 ? FlushItemTables() : 0;
    // Comes before the return on success and failure alike, since handheld() reads the files and
    // not the session.
    session.end();
    return r != 0 ? r : lastFlush;
}

// Tells a missing database from an empty one; handheld() returns an empty vector for both.
bool ItemSyncTest::handheldHasDatabase() const
{
    return hvhs::HandheldStore(handheldFolder.toStdString())
        .findFile(CItemConduitSync::kRemoteName)
        .has_value();
}

std::vector<HHItem> ItemSyncTest::handheld() const
{
    std::vector<HHItem> out;
    const hvhs::HandheldStore store(handheldFolder.toStdString());
    const auto file = store.findFile(CItemConduitSync::kRemoteName);
    if (!file)
        return out;
    for (const hvhs::PdbRecord &p : hvhs::HandheldStore::load(*file).records) {
        HHItem item = decodeItem(p.data);
        item.id = p.uniqueId;
        item.kind = p.category();
        item.dirty = p.isDirty();
        item.archived = p.isArchived();
        // An archived record is not reported as deleted as well, so an item read back has at most
        // one of the two flags.
        item.deleted = p.isDeleted() && !p.isArchived();
        item.secret = p.isSecret();
        out.push_back(item);
    }
    return out;
}

std::vector<std::string> ItemSyncTest::handheldCategories() const
{
    std::vector<std::string> out;
    const hvhs::HandheldStore store(handheldFolder.toStdString());
    const auto file = store.findFile(CItemConduitSync::kRemoteName);
    if (!file)
        return out;
    const auto block = hvhs::HandheldStore::load(*file).appInfo;
    // 274 is 2 + 16 * 16 + 16, the end of the last id, so every read in the loop is inside the
    // block.
    if (!block || block->size() < 274)
        return out;
    for (std::size_t i = 0; i < 16; ++i) {
        const char *name = reinterpret_cast<const char *>(&(*block)[2 + 16 * i]);
        // The length is capped at the field's 16 bytes, for a name that fills it without a
        // terminator.
        const std::string text(name, strnlen(name, 16));
        const int id = (*block)[258 + i];
        // Slot 0 is listed even when empty, the others only with a name or a nonzero id. Putting
        // "Unfiled" and "Work" and reading them back gives "0:0:Unfiled" and "1:1:Work".
        if (!text.empty() || id != 0 || i == 0)
            out.push_back(std::to_string(i) + ":" + std::to_string(id) + ":" + text);
    }
    return out;
}

int ItemSyncTest::addItem(int kind, const std::string &name, std::optional<int> hpcId,
                          int dirtyBits, const std::string &code, std::optional<double> rate,
                          std::optional<int> clientId)
{
    const ListTable &list = listOf(kind);
    hvtest::RawDb db(dbPath);
    QString syncId = QStringLiteral("NULL");
    // An hpcId of 0 counts as given and makes a row with HpcId 0. A mark without an id makes a row
    // with HpcId NULL, and with neither the item's SyncId stays NULL.
    if (hpcId || dirtyBits) {
        db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted) VALUES "
                               "(%1, %2, %3, 0)")
                    .arg(list.tableId)
                    .arg(hpcId ? QString::number(*hpcId) : QStringLiteral("NULL"))
                    .arg(dirtyBits));
        // Must be read on the same connection and before the item is inserted, as that insert
        // changes last_insert_rowid().
        syncId = db.value(QStringLiteral("SELECT last_insert_rowid()")).toString();
    }
    QString columns = QStringLiteral("%1Name, %1Code, SyncId").arg(QLatin1String(list.prefix));
    QString values =
        QStringLiteral("%1, %2, %3")
            .arg(sqlText(name), code.empty() ? QStringLiteral("NULL") : sqlText(code), syncId);
    if (rate) {
        columns += QStringLiteral(", Rate");
        // 17 significant digits are enough for a double to come back from the text unchanged.
        values += QStringLiteral(", %1").arg(*rate, 0, 'g', 17);
    }
    if (clientId) {
        columns += QStringLiteral(", ClientId");
        values += QStringLiteral(", %1").arg(*clientId);
    }
    // Giving all three texts to one arg call fills them in a single pass, so a "%1" inside an
    // item's name is not taken for a placeholder.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QLatin1String(list.table), columns, values));
    return db.value(QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

void ItemSyncTest::deleteOnDesktop(int kind, int id)
{
    const ListTable &list = listOf(kind);
    hvtest::RawDb db(dbPath);
    // The mark has to come before the DELETE, because the tblSync row is found through the item's
    // own SyncId. For an unlinked item the subquery gives NULL, no row matches, and the item
    // simply goes.
    db.exec(QStringLiteral("UPDATE tblSync SET Deleted=1, DirtyBits=1 WHERE SyncId=(SELECT SyncId "
                           "FROM %1 WHERE %2Id=%3)")
                .arg(QLatin1String(list.table), QLatin1String(list.prefix))
                .arg(id));
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2Id=%3")
                .arg(QLatin1String(list.table), QLatin1String(list.prefix))
                .arg(id));
}

void ItemSyncTest::renameOnDesktop(int kind, int id, const std::string &name)
{
    const ListTable &list = listOf(kind);
    hvtest::RawDb db(dbPath);
    db.exec(QStringLiteral("UPDATE %1 SET %2Name=%3 WHERE %2Id=%4")
                .arg(QLatin1String(list.table), QLatin1String(list.prefix), sqlText(name))
                .arg(id));
    // DirtyBits is what makes the next synchronisation treat the item as changed. An item without
    // a tblSync row gets its new name and no mark.
    db.exec(QStringLiteral("UPDATE tblSync SET DirtyBits=1 WHERE SyncId=(SELECT SyncId FROM %1 "
                           "WHERE %2Id=%3)")
                .arg(QLatin1String(list.table), QLatin1String(list.prefix))
                .arg(id));
}

std::vector<DesktopItem> ItemSyncTest::desktopItems(int kind)
{
    const ListTable &list = listOf(kind);
    std::vector<DesktopItem> out;
    hvtest::RawDb db(dbPath);
    // The LEFT JOIN keeps items that have no tblSync row. NULL stands in for a column the list
    // lacks, so the column numbers 0 to 9 read below hold for every kind. ClientId is selected for
    // kind 1, the projects.
    const QString sql =
        QStringLiteral("SELECT i.%2Id, i.%2Name, i.%2Code, %3, %4, i.Private, i.SyncId, s.HpcId, "
                       "s.DirtyBits, s.Deleted FROM %1 i LEFT JOIN tblSync s ON i.SyncId = "
                       "s.SyncId ORDER BY i.%2Id")
            .arg(QLatin1String(list.table), QLatin1String(list.prefix),
                 list.rate ? QStringLiteral("i.Rate") : QStringLiteral("NULL"),
                 kind == 1 ? QStringLiteral("i.ClientId") : QStringLiteral("NULL"));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db.handle(), text.constData(), -1, &st, nullptr), SQLITE_OK);
    // Keeps NULL apart from 0, which matters for HpcId: 0 is a link still waiting for its id, NULL
    // is none.
    const auto optInt = [&](int i) -> std::optional<int> {
        if (sqlite3_column_type(st, i) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_column_int(st, i);
    };
    // NULL and an empty text both come back as an empty string.
    const auto str = [&](int i) {
        const auto *t = sqlite3_column_text(st, i);
        return t ? std::string(reinterpret_cast<const char *>(t)) : std::string();
    };
    // If the statement failed to prepare, st is null: the loop is skipped, finalizing null does
    // nothing, and the result is empty beside the failed expectation.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        DesktopItem item;
        item.id = sqlite3_column_int(st, 0);
        item.name = str(1);
        item.code = str(2);
        if (sqlite3_column_type(st, 3) != SQLITE_NULL)
            item.rate = sqlite3_column_double(st, 3);
        item.clientId = optInt(4);
        item.secret = sqlite3_column_int(st, 5) != 0;
        item.syncId = optInt(6);
        item.hpcId = optInt(7);
        // An item without a tblSync row reads as unmarked and not deleted; syncId shows that the
        // row is absent.
        item.dirtyBits = optInt(8).value_or(0);
        item.deleted = optInt(9).value_or(0) != 0;
        out.push_back(item);
    }
    sqlite3_finalize(st);
    return out;
}

// A multiset, so order does not matter but duplicates do. "Acme" with id 5 and a mark gives "Acme
// hh=5*", a new one with id 0 "Acme hh=0".
std::multiset<std::string> ItemSyncTest::desktopNames(int kind)
{
    std::multiset<std::string> out;
    for (const DesktopItem &item : desktopItems(kind))
        out.insert(item.name
                   + " hh=" + (item.hpcId ? std::to_string(*item.hpcId) : std::string("-"))
                   + (item.dirtyBits ? "*" : ""));
    return out;
}

// The times are fixed, as the entry serves only to refer to the items. An id left out is stored as
// NULL.
void ItemSyncTest::addTimeEntry(std::optional<int> clientId, std::optional<int> activityId)
{
    const auto idOrNull = [](std::optional<int> id) {
        return id ? QString::number(*id) : QStringLiteral("NULL");
    };
    hvtest::RawDb(dbPath).exec(
        QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, ClientId, ActivityId) "
                       "VALUES (1, 36000.5, 36000.75, %1, %2)")
            .arg(idOrNull(clientId), idOrNull(activityId)));
}

// Lets a test compare handheld items without foreseeing the ids given to new records: with 5 in
// `known`, a marked and archived "Acme" is "5:Acme* archived", while under an id outside `known`
// it starts with "new:".
std::multiset<std::string> describe(const std::vector<HHItem> &items,
                                    const std::set<std::uint32_t> &known)
{
    std::multiset<std::string> out;
    for (const HHItem &item : items) {
        std::string s = (known.count(item.id) ? std::to_string(item.id) : std::string("new")) + ":"
            + item.name + (item.dirty ? "*" : "");
        if (item.deleted)
            s += " deleted";
        if (item.archived)
            s += " archived";
        out.insert(s);
    }
    return out;
}

} // namespace itest
