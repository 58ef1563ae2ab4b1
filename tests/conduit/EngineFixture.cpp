/*
 * Builds the three sides of a synchronisation, runs it and reads each side back as plain values.
 * SetUp lays out the handheld folder, the user folder and the desktop database, and tests then add
 * records to either side. Faults wait in a list until runSync hands them to the session it opens.
 * The handheld's files are written when that session ends, so handheld() shows the result only
 * after runSync has returned. Desktop rows are read and written through separate raw connections.
 */
#include "EngineFixture.h"

#include "hvdb/DaoDatabase.h"
#include "hvhs/DeviceSettings.h"
#include "hvhs/HotSyncLog.h"
#include "hvtable/BaseIterator.h"

#include <QDir>

#include <cstring>

namespace ctest {

void EngineTest::SetUp()
{
    ConduitTest::SetUp();
    registerClientClasses();
    handheldFolder = dir.file(QStringLiteral("handheld"));
    // The slash at the end is needed because localFile and backupFile append their file names
    // directly.
    userFolder = dir.file(QStringLiteral("HotSync/Jo")) + QLatin1Char('/');
    QDir().mkpath(userFolder);
    QDir().mkpath(handheldFolder);
    dbPath = hvtest::makeDatabase(dir);
    g_settings = ConduitSettings();
    g_settings.DatabasePath = dbPath;
    {
        // The block ends this raw connection before the conduit opens the same database. The
        // device name 'Jo' matches the user name in props, and the new row's id is the 1 given to
        // g_user.
        hvtest::RawDb db(dbPath);
        db.exec(QStringLiteral("INSERT INTO tblUserPref (LockAfterSync) VALUES (0)"));
        db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserHHDevice, UserPrefId) VALUES "
                               "('jo', 'Jo', last_insert_rowid())"));
    }
    g_user = ConduitUser();
    g_user.UserId = 1;
    std::strcpy(props.pathName, userFolder.toLocal8Bit().constData());
    std::strcpy(props.userName, "Jo");
    props.cardNo = 0;
    ASSERT_EQ(OpenDesktopDatabase(), 0);
}

void EngineTest::TearDown()
{
    CloseDesktopDatabase();
    // The faults are cleared first so that a leftover rule cannot strike while a session still
    // open is being ended.
    hvhs::SyncSession::instance().clearFaults();
    if (hvhs::SyncSession::instance().isActive())
        hvhs::SyncSession::instance().end();
    g_user = ConduitUser();
}

void EngineTest::putHandheld(const std::vector<HHRecord> &records, bool create)
{
    const hvhs::HandheldStore store(handheldFolder.toStdString());
    // Any earlier database is removed first, so the call replaces the handheld's content and never
    // adds to it.
    if (const auto file = store.findFile(CClientSync::kRemoteName))
        QFile::remove(QString::fromStdString(*file));
    if (records.empty() && !create)
        return;
    hvhs::PdbDatabase db;
    db.name = CClientSync::kRemoteName;
    db.creator = hvhs::fourCC("Test");
    db.type = hvhs::fourCC("Data");
    db.uniqueIdSeed = 0x8000;
    for (const HHRecord &r : records) {
        hvhs::PdbRecord p;
        p.uniqueId = r.id;
        // Deleted and archived records carry the same delete bit; only the data tells them apart.
        // The category is cut down to its own bits so that it cannot spill into the flags.
        p.attributes = std::uint8_t((r.dirty ? hvhs::kPdbDirty : 0)
                                    | (r.deleted || r.archived ? hvhs::kPdbDelete : 0)
                                    | (r.category & hvhs::kPdbCategoryMask));
        // A record that is only deleted is stored without data. One that is archived keeps it,
        // even when deleted is set as well.
        if (!r.deleted || r.archived)
            p.data = encodeClient(r.client);
        db.records.push_back(p);
    }
    ASSERT_TRUE(hvhs::HandheldStore::save(store.newFileFor(db.name), db));
}

void EngineTest::setRomVersion(std::uint32_t version)
{
    hvhs::DeviceSettings device;
    const std::string path = handheldFolder.toStdString() + "/device.ini";
    // Loading first keeps the other settings in the file when it is saved again.
    device.load(path);
    device.setValue("RomVersion", hvhs::DeviceSettings::hex32(version));
    ASSERT_TRUE(device.save(path));
}

void EngineTest::inject(hvhs::SyncOp op, int nth, std::int32_t code)
{
    // The rule is only queued here and applies to the next runSync alone, which empties the list.
    faults.push_back({op, nth, code});
}

std::int32_t EngineTest::runSync(std::int32_t syncType, bool integrated, std::int32_t firstSync)
{
    hvhs::HotSyncLog::instance().clear();
    auto &session = hvhs::SyncSession::instance();
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded and the run goes on.
    EXPECT_TRUE(session.begin(handheldFolder.toStdString()));
    // The rules are added after the session has begun, so opening it is not affected by them.
    for (const hvhs::FaultRule &f : faults)
        session.addFault(f);
    faults.clear();
    props.syncType = syncType;
    props.firstSync = firstSync;
    std::int32_t r;
    {
        // The synchroniser is destroyed at the end of this block, while the session is still open.
        // Its steps are therefore copied out first.
        CClientSync sync(props, integrated);
        r = sync.Engage();
        steps = sync.steps;
    }
    session.end();
    session.clearFaults();
    return r;
}

bool EngineTest::handheldHasDatabase() const
{
    return hvhs::HandheldStore(handheldFolder.toStdString())
        .findFile(CClientSync::kRemoteName)
        .has_value();
}

std::vector<HHRecord> EngineTest::handheld() const
{
    std::vector<HHRecord> out;
    const hvhs::HandheldStore store(handheldFolder.toStdString());
    const auto file = store.findFile(CClientSync::kRemoteName);
    // A missing database and an empty one both give an empty list; handheldHasDatabase tells them
    // apart.
    if (!file)
        return out;
    for (const hvhs::PdbRecord &p : hvhs::HandheldStore::load(*file).records) {
        HHRecord r;
        r.id = p.uniqueId;
        r.dirty = p.isDirty();
        r.archived = p.isArchived();
        // The two flags exclude each other here, although putHandheld accepts both. A record put
        // as deleted and archived comes back as archived only.
        r.deleted = p.isDeleted() && !p.isArchived();
        r.category = p.category();
        r.client = decodeClient(p.data);
        out.push_back(r);
    }
    return out;
}

std::int32_t EngineTest::addClient(const std::string &name, std::optional<std::int32_t> hpcId,
                                   std::int32_t dirtyBits, const std::string &code)
{
    hvtest::RawDb db(dbPath);
    QString syncId = QStringLiteral("NULL");
    // The optional is tested for presence, not for its value, so a handheld id of 0 also creates a
    // row. With dirty bits alone the row's HpcId is NULL.
    if (hpcId || dirtyBits) {
        db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                               "VALUES (5, %1, %2, 0, NULL)")
                    .arg(hpcId ? QString::number(*hpcId) : QStringLiteral("NULL"))
                    .arg(dirtyBits));
        // This must be read before the client is inserted, since that insert changes
        // last_insert_rowid().
        syncId = db.value(QStringLiteral("SELECT last_insert_rowid()")).toString();
    }
    // All three values are filled in by one call, so a name that contains "%2" is stored as
    // written and not replaced by the code.
    db.exec(QStringLiteral("INSERT INTO tblClient (ClientName, ClientCode, SyncId) VALUES ('%1', "
                           "%2, %3)")
                .arg(QString::fromStdString(name),
                     code.empty() ? QStringLiteral("NULL")
                                  : QStringLiteral("'%1'").arg(QString::fromStdString(code)),
                     syncId));
    return db.value(QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

void EngineTest::deleteClientOnDesktop(std::int32_t clientId)
{
    hvtest::RawDb db(dbPath);
    // The mark comes first because the subquery finds the SyncId through the client row, which the
    // next statement removes.
    db.exec(QStringLiteral("UPDATE tblSync SET Deleted=1, DirtyBits=1 WHERE SyncId=(SELECT SyncId "
                           "FROM tblClient WHERE ClientId=%1)")
                .arg(clientId));
    db.exec(QStringLiteral("DELETE FROM tblClient WHERE ClientId=%1").arg(clientId));
}

std::vector<DesktopClient> EngineTest::desktopClients()
{
    std::vector<DesktopClient> out;
    hvtest::RawDb db(dbPath);
    sqlite3_stmt *st = nullptr;
    // The left join keeps clients that have no tblSync row; they appear with an empty hpcId.
    sqlite3_prepare_v2(db.handle(),
                       "SELECT c.ClientId, c.ClientName, c.ClientCode, c.Rate, c.SyncId, s.HpcId, "
                       "s.DirtyBits, s.Deleted FROM tblClient c LEFT JOIN tblSync s ON "
                       "c.SyncId = s.SyncId ORDER BY c.ClientId",
                       -1, &st, nullptr);
    const auto optInt = [&](int i) -> std::optional<std::int32_t> {
        // SQLite would return 0 for a NULL integer, so the type is checked to keep "no id" apart
        // from id 0.
        if (sqlite3_column_type(st, i) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_column_int(st, i);
    };
    const auto str = [&](int i) {
        const auto *t = sqlite3_column_text(st, i);
        // SQLite gives a null pointer for a NULL text, so a NULL code and an empty one both read
        // as an empty string.
        return t ? std::string(reinterpret_cast<const char *>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        DesktopClient c;
        c.clientId = sqlite3_column_int(st, 0);
        c.name = str(1);
        c.code = str(2);
        if (sqlite3_column_type(st, 3) != SQLITE_NULL)
            c.rate = sqlite3_column_double(st, 3);
        c.syncId = optInt(4);
        c.hpcId = optInt(5);
        c.dirtyBits = optInt(6).value_or(0);
        c.deleted = optInt(7).value_or(0) != 0;
        out.push_back(c);
    }
    // The statement must be finalized before the connection it belongs to goes away on return.
    sqlite3_finalize(st);
    return out;
}

long long EngineTest::tblSyncRows()
{
    return hvtest::RawDb(dbPath).count(QStringLiteral("SELECT COUNT(*) FROM tblSync"));
}

QString EngineTest::localFile() const
{
    return userFolder + QString::fromLatin1(CClientSync::kLocalName);
}

QString EngineTest::backupFile() const
{
    return userFolder + QStringLiteral("clients.bak");
}

std::vector<LocalRecord> EngineTest::localTable() const
{
    std::vector<LocalRecord> out;
    CClientTable table;
    // Zero means that the file was read. Anything else fails the test and gives an empty list, so
    // no half-read table is compared.
    const int read = table.ReadFrom(localFile().toStdString());
    EXPECT_EQ(read, 0) << "local table " << localFile().toStdString();
    if (read != 0)
        return out;
    CClientRecord r(table);
    hvtable::CBaseIterator it(table, r);
    for (bool more = it.First(); more; more = it.Next()) {
        LocalRecord l;
        r.GetRecordId(l.id);
        r.GetStatus(l.status);
        r.GetString(l.name, cfName);
        r.GetInteger(l.desktopId, cfDesktopId);
        out.push_back(l);
    }
    return out;
}

// A multiset ignores the order of records but still counts duplicates. With 7 known, a changed
// record 7 named Acme gives "7:Acme*"; an archived one with an unlisted id gives "new:Acme
// archived".
std::multiset<std::string> describe(const std::vector<HHRecord> &records,
                                    const std::set<std::uint32_t> &known)
{
    std::multiset<std::string> out;
    for (const HHRecord &r : records) {
        std::string s = (known.count(r.id) ? std::to_string(r.id) : std::string("new")) + ":"
            + r.client.name + (r.dirty ? "*" : "");
        if (r.deleted)
            s += " deleted";
        if (r.archived)
            s += " archived";
        out.insert(s);
    }
    return out;
}

} // namespace ctest
