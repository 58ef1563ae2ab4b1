/*
 * Builds both sides of a time sync for a test, runs the sync and reads each side back. SetUp makes
 * a desktop database with two users, fills the global settings and user, and opens the database.
 * Tests then write handheld records to a database file and desktop rows through short-lived raw
 * connections, and runSync joins the two in one session. The reading methods load the file or
 * query the tables afresh on each call, so they show what was stored. Record bytes are coded here
 * without the conduit's converter, which gives tests a second, separate reading of the format.
 */
#include "TimeSyncFixture.h"

#include "ConduitApp.h"
#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "TimeConduitSync.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/HotSyncLog.h"
#include "hvtable/Tables.h"

#include <QDir>

#include <cstring>

namespace ctest {

namespace {

// Appends the lowest "bytes" bytes of v, highest first, whatever the byte order of the host:
// put(out, 0x1234, 2) adds 12 34. Higher bits of v are dropped.
void put(Bytes &out, std::uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// Reads a number with its highest byte first and moves pos past it. At the end of the data it
// stops early without scaling the value: the two bytes B1 21 read as four give 0x0000B121, and no
// bytes give 0.
std::uint32_t get(const Bytes &in, std::size_t &pos, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes && pos < in.size(); ++i)
        v = (v << 8) | in[pos++];
    return v;
}

std::string getText(const Bytes &in, std::size_t &pos)
{
    std::string s;
    while (pos < in.size() && in[pos])
        s += char(in[pos++]);
    // Steps over the closing zero. For a text that runs to the end of the data this leaves pos one
    // past the size, which the "pos < in.size()" tests here and in get accept as the end.
    ++pos;
    return s;
}

// Keeps a missing text apart from an empty one: no value gives NULL, an empty string gives ''.
// Quotes inside the text are doubled, so O'Neil becomes 'O''Neil'.
QString sqlText(const std::optional<std::string> &s)
{
    if (!s)
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + QString::fromStdString(*s).replace(QLatin1Char('\''), "''")
        + QLatin1Char('\'');
}

// Seventeen significant digits are enough for any double to survive the way through text
// unchanged, so tests can compare times and fees exactly.
QString sqlNumber(const std::optional<double> &v)
{
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("NULL");
}

// The key of the item of that name in its table, made when missing; NULL for no name.
QString itemId(hvtest::RawDb &db, const char *table, const char *column,
               const std::optional<std::string> &name)
{
    if (!name)
        return QStringLiteral("NULL");
    const QString where = QStringLiteral("%1 = %2").arg(QLatin1String(column), sqlText(name));
    // Asking for rowid lets one query serve tables whose key columns have different names.
    const QVariant id =
        db.value(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(QLatin1String(table), where));
    // An existing row is reused, so two entries with the client "Acme" share one client row.
    if (id.isValid())
        return id.toString();
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QLatin1String(table), QLatin1String(column), sqlText(name)));
    return db.value(QStringLiteral("SELECT last_insert_rowid()")).toString();
}

} // namespace

// Twelve fixed bytes (start, end, flags, presence bits), then only the parts whose bit is set: the
// eight-byte fee, then the texts, each closed by a zero. A client "Ab" and notes "x" alone give
// presence 0x0009 and 12 + 3 + 2 = 17 bytes.
Bytes encodeTime(const HHTime &t)
{
    Bytes out;
    put(out, t.start, 4);
    put(out, t.end, 4);
    put(out, t.flags, 2);
    std::uint16_t presence = 0;
    // The order of this table is the order of the texts in the record, which differs from the
    // order of the bits: the reference, 0x0080, comes fourth. decodeTime must list them in the
    // same order, since nothing but the presence bits tells which text is which.
    const std::pair<const std::string *, std::uint16_t> texts[] = {{&t.client, 0x0008},
                                                                   {&t.project, 0x0004},
                                                                   {&t.activity, 0x0002},
                                                                   {&t.reference, 0x0080},
                                                                   {&t.notes, 0x0001}};
    if (t.flatFee)
        presence |= 0x0010;
    for (const auto &[text, bit] : texts)
        if (!text->empty())
            presence |= bit;
    put(out, presence, 2);
    if (t.flatFee) {
        std::uint64_t bits;
        // Copies the bit pattern of the double and sends its high half first: 12.5 becomes 40 29
        // followed by six zero bytes.
        std::memcpy(&bits, &*t.flatFee, 8);
        put(out, std::uint32_t(bits >> 32), 4);
        put(out, std::uint32_t(bits), 4);
    }
    for (const auto &[text, bit] : texts)
        if (!text->empty()) {
            out.insert(out.end(), text->begin(), text->end());
            out.push_back(0);
        }
    return out;
}

// Empty data, as a deleted record has, is accepted: the numbers read as 0, so no presence bit is
// set and the fee and texts stay as HHTime starts them.
HHTime decodeTime(const Bytes &data)
{
    HHTime t;
    std::size_t pos = 0;
    t.start = get(data, pos, 4);
    t.end = get(data, pos, 4);
    t.flags = std::uint16_t(get(data, pos, 2));
    const auto presence = std::uint16_t(get(data, pos, 2));
    if (presence & 0x0010) {
        const std::uint64_t bits = std::uint64_t(get(data, pos, 4)) << 32 | get(data, pos, 4);
        double v;
        std::memcpy(&v, &bits, 8);
        t.flatFee = v;
    }
    for (const auto &[text, bit] : {std::pair{&t.client, 0x0008}, std::pair{&t.project, 0x0004},
                                    std::pair{&t.activity, 0x0002}, std::pair{&t.reference, 0x0080},
                                    std::pair{&t.notes, 0x0001}})
        if (presence & bit)
            *text = getText(data, pos);
    return t;
}

void TimeSyncTest::SetUp()
{
    ConduitTest::SetUp();
    hvtable::InitTables5DLL();
    CConduitApp::RegisterConduitClasses();
    zone = std::make_unique<TimeZone>("UTC");
    handheldFolder = dir.file(QStringLiteral("handheld"));
    // The closing slash is part of the path that is copied to props.pathName below.
    userFolder = dir.file(QStringLiteral("HotSync/Jo")) + QLatin1Char('/');
    QDir().mkpath(userFolder);
    QDir().mkpath(handheldFolder);
    dbPath = hvtest::makeDatabase(dir);
    g_settings = ConduitSettings();
    g_settings.DatabasePath = dbPath;
    g_settings.TimestampTextFiles = 0;
    {
        // The inner scope destroys this raw connection before OpenDesktopDatabase is called.
        hvtest::RawDb db(dbPath);
        for (const char *user : {"jo", "ann"}) {
            db.exec(QStringLiteral("INSERT INTO tblUserPref (LockAfterSync) VALUES (0)"));
            // last_insert_rowid() here is the key of the preference row inserted just before, so
            // the two statements must stay in this order and on one connection.
            db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserHHDevice, UserPrefId) "
                                   "VALUES ('%1', '%1', last_insert_rowid())")
                        .arg(QLatin1String(user)));
        }
    }
    g_user = ConduitUser();
    // Stands for "jo", which holds as long as "jo" is the first row of tblUser; the loop above
    // inserts it before "ann".
    g_user.UserId = 1;
    g_strHHUserName = "Jo";
    std::strcpy(props.pathName, userFolder.toLocal8Bit().constData());
    std::strcpy(props.userName, "Jo");
    // A failure here is fatal: the test body is skipped, but TearDown still runs.
    ASSERT_EQ(OpenDesktopDatabase(), 0);
}

void TimeSyncTest::TearDown()
{
    CloseDesktopDatabase();
    auto &session = hvhs::SyncSession::instance();
    // The session is shared by all tests of the process, so faults set by one test must not reach
    // the next. runSync ends its own session; the check below catches one still active.
    session.clearFaults();
    if (session.isActive())
        session.end();
    g_user = ConduitUser();
    g_settings = ConduitSettings();
    g_strHHUserName.clear();
    zone.reset();
}

// Replaces the handheld's database as a whole: the old file goes first, so records of an earlier
// call are not kept.
void TimeSyncTest::putHandheld(const std::vector<HHTimeRecord> &records, bool create,
                               const std::vector<std::tuple<int, int, std::string>> &categories)
{
    const hvhs::HandheldStore store(handheldFolder.toStdString());
    if (const auto file = store.findFile(CTimeConduitSync::kRemoteName))
        QFile::remove(QString::fromStdString(*file));
    // No records and no wish to create leave the handheld without a database, which differs from
    // an empty one.
    if (records.empty() && !create)
        return;
    hvhs::PdbDatabase db;
    db.name = CTimeConduitSync::kRemoteName;
    db.creator = hvhs::fourCC("Time");
    db.type = hvhs::fourCC("Data");
    db.uniqueIdSeed = 0x8000;
    // Two bytes, sixteen names of 16 bytes from offset 2, sixteen one-byte ids from 258, and four
    // more bytes. Category index 3 has its name at 50 and its id at 261. The index must be 0 to 15
    // and the name at most 16 bytes, or it runs into its neighbour.
    Bytes info(278, 0);
    for (const auto &[index, id, name] : categories) {
        std::memcpy(&info[2 + 16 * index], name.data(), name.size());
        info[258 + index] = std::uint8_t(id);
    }
    db.appInfo = info;
    for (const HHTimeRecord &r : records) {
        hvhs::PdbRecord p;
        p.uniqueId = r.id;
        p.attributes = std::uint8_t(
            (r.dirty ? hvhs::kPdbDirty : 0) | (r.deleted || r.archived ? hvhs::kPdbDelete : 0)
            | (r.secret ? hvhs::kPdbSecret : 0) | (r.category & hvhs::kPdbCategoryMask));
        // Deleted and archived records both get the delete bit above; the data makes the
        // difference. An archived record keeps its data, even if it is marked deleted as well.
        if (!r.deleted || r.archived)
            p.data = encodeTime(r.time);
        db.records.push_back(p);
    }
    ASSERT_TRUE(hvhs::HandheldStore::save(store.newFileFor(db.name), db));
}

bool TimeSyncTest::handheldHasDatabase() const
{
    return hvhs::HandheldStore(handheldFolder.toStdString())
        .findFile(CTimeConduitSync::kRemoteName)
        .has_value();
}

// Returns 0 when the handheld has no database.
std::uint32_t TimeSyncTest::handheldCreator() const
{
    const auto file =
        hvhs::HandheldStore(handheldFolder.toStdString()).findFile(CTimeConduitSync::kRemoteName);
    return file ? hvhs::HandheldStore::load(*file).creator : 0;
}

std::vector<HHTimeRecord> TimeSyncTest::handheld() const
{
    std::vector<HHTimeRecord> out;
    const auto file =
        hvhs::HandheldStore(handheldFolder.toStdString()).findFile(CTimeConduitSync::kRemoteName);
    if (!file)
        return out;
    for (const hvhs::PdbRecord &p : hvhs::HandheldStore::load(*file).records) {
        HHTimeRecord r;
        r.id = p.uniqueId;
        r.dirty = p.isDirty();
        r.archived = p.isArchived();
        // An archived record also counts as deleted in the file, so it is excluded here; a record
        // read back has at most one of the two marks.
        r.deleted = p.isDeleted() && !p.isArchived();
        r.secret = p.isSecret();
        r.category = p.category();
        r.time = decodeTime(p.data);
        out.push_back(r);
    }
    return out;
}

std::vector<std::string> TimeSyncTest::handheldCategories() const
{
    std::vector<std::string> out(16);
    const auto file =
        hvhs::HandheldStore(handheldFolder.toStdString()).findFile(CTimeConduitSync::kRemoteName);
    if (!file)
        return out;
    const hvhs::PdbDatabase db = hvhs::HandheldStore::load(*file);
    // Reads a name only if its whole 16-byte slot lies in the block: 34 bytes hold indexes 0 and
    // 1. strnlen stops at 16 for a name that fills its slot without a zero. Other entries stay
    // empty, so the result has sixteen in any case.
    for (int i = 0; db.appInfo && i < 16 && 2 + 16 * (i + 1) <= int(db.appInfo->size()); ++i)
        out[std::size_t(i)] = std::string(
            reinterpret_cast<const char *>(db.appInfo->data() + 2 + 16 * i),
            strnlen(reinterpret_cast<const char *>(db.appInfo->data() + 2 + 16 * i), 16));
    return out;
}

std::int32_t TimeSyncTest::runSync(std::int32_t syncType, std::int32_t firstSync)
{
    // Cleared before the sync, so that the log afterwards tells of this run only.
    hvhs::HotSyncLog::instance().clear();
    auto &session = hvhs::SyncSession::instance();
    EXPECT_TRUE(session.begin(handheldFolder.toStdString()));
    props.syncType = syncType;
    props.firstSync = firstSync;
    std::int32_t r;
    {
        // The inner scope destroys the sync object while the session is still active;
        // session.end() must come after it.
        CTimeConduitSync sync(nullptr, props, CConduitApp::ModuleHandle());
        r = sync.Engage();
    }
    session.end();
    return r;
}

// The rows that an entry points to are inserted first, because the tblTime row needs their keys.
std::int32_t TimeSyncTest::addEntry(const DesktopTime &e)
{
    hvtest::RawDb db(dbPath);
    QString syncId = QStringLiteral("NULL");
    // Any one of the three is enough for a sync row. "linked" alone gives a row whose HpcId is
    // NULL: linked, but without a handheld record id. An hpcId of 0 counts as set.
    if (e.linked || e.hpcId || e.dirtyBits) {
        db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                               "VALUES (27, %1, %2, 0, %3)")
                    .arg(e.hpcId ? QString::number(*e.hpcId) : QStringLiteral("NULL"))
                    .arg(e.dirtyBits)
                    .arg(e.userId));
        syncId = db.value(QStringLiteral("SELECT last_insert_rowid()")).toString();
    }
    QString auxId = QStringLiteral("NULL");
    // noTimeSpan set to false still makes an auxiliary row, with 0 in NoTimeSpan; only an unset
    // one without a fee leaves TimeAuxId NULL.
    if (e.flatFee || e.noTimeSpan) {
        db.exec(QStringLiteral("INSERT INTO tblTimeAux (NoTimeSpan, FlatFee) VALUES (%1, %2)")
                    .arg(e.noTimeSpan.value_or(false) ? 1 : 0)
                    .arg(sqlNumber(e.flatFee)));
        auxId = db.value(QStringLiteral("SELECT last_insert_rowid()")).toString();
    }
    const QString client = itemId(db, "tblClient", "ClientName", e.client);
    const QString project = itemId(db, "tblProject", "ProjectName", e.project);
    const QString activity = itemId(db, "tblActivity", "ActivityName", e.activity);
    // Each arg call fills the lowest-numbered markers still left, so the calls must follow the
    // column list: user %1, start and end %2 and %3, timer %4.
    db.exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, TimerOn, Reference, "
                           "Notes, ClientId, ProjectId, ActivityId, CategoryId, Private, "
                           "ChargeCode, SyncId, TimeAuxId) VALUES (%1, %2, %3, %4, %5, %6, %7, "
                           "%8, %9, %10, %11, %12, %13, %14)")
                .arg(e.userId)
                .arg(sqlNumber(e.start), sqlNumber(e.end))
                .arg(e.timerOn ? 1 : 0)
                .arg(sqlText(e.reference), sqlText(e.notes), client, project, activity)
                .arg(e.categoryId ? QString::number(*e.categoryId) : QStringLiteral("NULL"))
                .arg(e.secret ? 1 : 0)
                .arg(e.chargeCode)
                .arg(syncId, auxId));
    return db.value(QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

// The category insert picks up the sync row's key through last_insert_rowid(), so the sync row
// comes first. The value returned is the category's key.
std::int32_t TimeSyncTest::addTimeCategory(const std::string &name,
                                           std::optional<std::int32_t> hpcId)
{
    hvtest::RawDb db(dbPath);
    db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted) VALUES (37, "
                           "%1, 0, 0)")
                .arg(hpcId ? QString::number(*hpcId) : QStringLiteral("NULL")));
    db.exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode, SyncId) VALUES "
                           "(%1, 'T', last_insert_rowid())")
                .arg(sqlText(name)));
    return db.value(QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

std::vector<DesktopTime> TimeSyncTest::entries(std::int32_t userId)
{
    std::vector<DesktopTime> out;
    hvtest::RawDb db(dbPath);
    sqlite3_stmt *st = nullptr;
    // Left joins keep entries that lack a client, project, activity, sync row or auxiliary row;
    // their columns come back as NULL.
    sqlite3_prepare_v2(
        db.handle(),
        "SELECT t.TimeId, t.UserId, t.StartTime, t.EndTime, t.TimerOn, t.Reference, t.Notes, "
        "c.ClientName, p.ProjectName, a.ActivityName, t.CategoryId, t.Private, t.ChargeCode, "
        "s.HpcId, s.DirtyBits, s.SyncId, x.FlatFee, x.NoTimeSpan FROM tblTime t LEFT JOIN "
        "tblClient c ON c.ClientId = t.ClientId LEFT JOIN tblProject p ON p.ProjectId = "
        "t.ProjectId LEFT JOIN tblActivity a ON a.ActivityId = t.ActivityId LEFT JOIN tblSync s "
        "ON s.SyncId = t.SyncId LEFT JOIN tblTimeAux x ON x.TimeAuxId = t.TimeAuxId WHERE "
        "t.UserId = ? ORDER BY t.TimeId",
        -1, &st, nullptr);
    sqlite3_bind_int(st, 1, userId);
    // SQLite returns 0 for a NULL read as a number, so the type has to be asked to tell an unset
    // value from 0. Columns count from 0, while the bound parameter above counts from 1.
    const auto null = [&](int i) { return sqlite3_column_type(st, i) == SQLITE_NULL; };
    const auto str = [&](int i) -> std::optional<std::string> {
        if (null(i))
            return std::nullopt;
        // Copied at once, since SQLite's text pointer is valid only until the next step or the
        // finalize.
        return std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
    };
    const auto real = [&](int i) -> std::optional<double> {
        if (null(i))
            return std::nullopt;
        return sqlite3_column_double(st, i);
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        DesktopTime e;
        e.timeId = sqlite3_column_int(st, 0);
        e.userId = sqlite3_column_int(st, 1);
        e.start = real(2);
        e.end = real(3);
        e.timerOn = sqlite3_column_int(st, 4) != 0;
        e.reference = str(5);
        e.notes = str(6);
        e.client = str(7);
        e.project = str(8);
        e.activity = str(9);
        if (!null(10))
            e.categoryId = sqlite3_column_int(st, 10);
        e.secret = sqlite3_column_int(st, 11) != 0;
        e.chargeCode = sqlite3_column_int(st, 12);
        if (!null(13))
            e.hpcId = sqlite3_column_int(st, 13);
        e.dirtyBits = sqlite3_column_int(st, 14);
        // Tests the key from tblSync, not the one in tblTime: an entry whose SyncId names no
        // existing row reads as not linked. Without a sync row, dirtyBits reads as 0.
        e.linked = !null(15);
        e.flatFee = real(16);
        if (!null(17))
            e.noTimeSpan = sqlite3_column_int(st, 17) != 0;
        out.push_back(e);
    }
    // Must come before db is destroyed at the end of the method, as SQLite does not close a
    // connection normally while a statement is open.
    sqlite3_finalize(st);
    return out;
}

} // namespace ctest
