/*
 * Syncs a table of clients between the handheld and the desktop, on top of the CConduitSync steps.
 * When m_integrated is set, the local table is filled from the database, rows of deleted records
 * are marked there, and records flagged for saving are written back with their handheld link;
 * otherwise the base class's local file is used. Several overrides note their name in steps, which
 * shows the order of the calls. On the handheld a client is a flag word, an optional rate, the
 * name and an optional code, a layout that encodeClient() and decodeClient() handle apart from the
 * converter.
 */
#include "ClientSync.h"

#include "ConduitApp.h"
#include "ConduitDatabase.h"
#include "ConduitUser.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoWorkspace.h"
#include "hvsys/System.h"
#include "hvtable/BaseIterator.h"
#include "hvtable/CategoryMgr.h"
#include "hvtable/RuntimeClass.h"
#include "hvtable/Tables.h"
#include "recordsets/ClientByIdsQry.h"
#include "recordsets/SyncableClientsQry.h"

#include <cstring>

namespace ctest {

namespace {

std::string text(const CConduitRecord &r, int field)
{
    std::string s;
    r.GetString(s, field);
    return s;
}

// GetInteger's result is ignored and v starts at 0, the value that the callers treat as "no id".
std::int32_t integer(const CConduitRecord &r, int field)
{
    std::int32_t v = 0;
    r.GetInteger(v, field);
    return v;
}

// Leaves the type handling to the field's own Assign, so one helper serves texts, numbers and
// flags; a field absent on either side is an error code, not a crash.
int copyField(const CConduitRecord &from, CConduitRecord &to, int field)
{
    const hvtable::CBaseField *a = from.Field(field);
    hvtable::CBaseField *b = to.Field(field);
    return a && b ? b->Assign(*a) : hvtable::kTblFieldMissing;
}

} // namespace

// The order has to agree with the cf constants: two texts for cfName and cfCode, a float for
// cfRate, an integer for cfDesktopId.
CClientSchema::CClientSchema()
{
    AddField(hvtable::eTextField);
    AddField(hvtable::eTextField);
    AddField(hvtable::eFloatField);
    AddField(hvtable::eIntegerField);
}

CClientTable::CClientTable() : CConduitTable(std::make_unique<CClientSchema>(), "Clients") {}

// Appends a row to this table and copies src into it. An unbound source counts as success and
// appends nothing. Without allFields the record id, status, desktop id and archive bit are not
// taken over, so the new row keeps the values of a blank one.
int CClientTable::AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields)
{
    if (!src.IsBound())
        return 0;
    if (const int r = AppendBlankRecord(dst))
        return r;
    auto &s = static_cast<CConduitRecord &>(src);
    auto &d = static_cast<CConduitRecord &>(dst);
    if (allFields) {
        for (int f : {int(fldRecordId), int(fldStatus), int(cfDesktopId)})
            if (const int r = copyField(s, d, f))
                return r;
        d.SetArchiveBit(s.GetArchiveBit());
    }
    for (int f : {int(cfName), int(cfCode), int(cfRate), int(fldPrivate), int(fldCategoryId)})
        if (const int r = copyField(s, d, f))
            return r;
    // While LoadDesktopRecords() runs, the copy is not marked for saving; otherwise saveTable()
    // would write each loaded row straight back to the database.
    return d.SetToSave(!g_bLoadingDesktopRecords);
}

// Compares only the content of a client. Record id, status and desktop id are left out, so the
// same client held by both sides is equal even when its bookkeeping differs. An unbound record or
// a missing field makes the two unequal.
bool CClientRecord::operator==(const hvtable::CBaseRecord &other) const
{
    if (!IsBound() || !other.IsBound())
        return false;
    for (int f : {int(fldPrivate), int(fldCategoryId), int(cfName), int(cfCode), int(cfRate)}) {
        const hvtable::CBaseField *a = Field(f);
        const hvtable::CBaseField *b = other.Field(f);
        if (!a || !b || a->Compare(*b) != 0)
            return false;
    }
    return true;
}

int CClientRecord::Assign(const hvtable::CBaseRecord &other)
{
    if (!IsBound() || !other.IsBound())
        return -1;
    const auto &o = static_cast<const CConduitRecord &>(other);
    // The range stops at cfRate, so cfDesktopId, the field after it in the schema, keeps its value
    // and the record stays tied to its own desktop row. The save mark is not copied either; it is
    // set below.
    for (int f = fldRecordId; f <= cfRate; ++f) {
        if (f != fldToSave)
            if (const int r = copyField(o, *this, f))
                return r;
    }
    return SetToSave(!g_bLoadingDesktopRecords);
}

// Packs a record into the caller's buffer. The size is set to 0 first and to the real length only
// at the end, so a record that does not fit leaves no stale size behind.
std::int32_t CClientConverter::ToHandheld(CConduitRecord &record, HsRawRecord &d)
{
    std::int32_t status = 0;
    record.GetStatus(status);
    bool secret = false;
    record.GetPrivate(secret);
    d.recordSize = 0;
    d.category = std::int16_t(integer(record, fldCategoryId));
    // Status 4 becomes the deleted bit; 1 and 2 both become the dirty bit. A private record with
    // status 2 therefore goes out as private and dirty.
    d.attributes = std::uint8_t(
        (secret ? SYNC_REC_PRIVATE : 0) | (record.GetArchiveBit() ? SYNC_REC_ARCHIVED : 0)
        | (status == 4 ? SYNC_REC_DELETED : 0) | (status == 1 || status == 2 ? SYNC_REC_DIRTY : 0));
    const std::string name = text(record, cfName);
    const std::string code = text(record, cfCode);
    // Checked before the first byte is written, for the largest form: flag word, eight bytes of
    // rate and both texts with their terminators. "Acme" with code "A1" asks for 2 + 8 + 5 + 3 =
    // 18 bytes.
    if (2 + 8 + name.size() + 1 + code.size() + 1 > d.bufferSize)
        return -1;
    std::uint16_t flags = 0;
    int offset = 2;
    if (record.IsFloatSet(cfRate)) {
        double rate = 0;
        record.GetFloat(rate, cfRate);
        flags |= 0x0001;
        WriteHHDouble(d.data, offset, rate);
    }
    std::memcpy(d.data + offset, name.c_str(), name.size() + 1);
    offset += int(name.size()) + 1;
    // An empty code is left out altogether; its flag tells the reader whether a second text
    // follows the name.
    if (!code.empty()) {
        flags |= 0x0002;
        std::memcpy(d.data + offset, code.c_str(), code.size() + 1);
        offset += int(code.size()) + 1;
    }
    // Written last, when it is known which optional parts are present, and high byte first
    // whatever the host's byte order: a rate and a code give 0x00 0x03.
    d.data[0] = std::uint8_t(flags >> 8);
    d.data[1] = std::uint8_t(flags);
    d.recordSize = std::uint32_t(offset);
    return 0;
}

std::int32_t CClientConverter::FromHandheld(CConduitRecord &record, const HsRawRecord &d)
{
    if (const int r = record.SetRecordId(std::int32_t(d.recordId)))
        return r;
    record.SetCategoryId(d.category);
    // Deleted wins over dirty when both bits are set.
    record.SetStatus(d.attributes & SYNC_REC_DELETED ? 4 : d.attributes & SYNC_REC_DIRTY ? 2 : 0);
    record.SetArchiveBit(d.attributes & SYNC_REC_ARCHIVED);
    record.SetPrivate(d.attributes & SYNC_REC_PRIVATE);
    // A deleted record may come without a body; its id and attributes are enough, and the client
    // fields are not touched.
    if (d.recordSize == 0 && (d.attributes & SYNC_REC_DELETED))
        return 0;
    const std::uint8_t *pos = d.data;
    // Bounded by the buffer as well as by the stated size, so a record size larger than the buffer
    // does not lead the reads past it.
    const std::uint8_t *end = d.data + std::min<std::uint32_t>(d.recordSize, d.bufferSize);
    std::uint16_t flags = 0;
    if (end - pos >= 2) {
        flags = std::uint16_t(pos[0] << 8 | pos[1]);
        pos += 2;
    }
    // -1.0 stands for "no rate", as it does for a null column in LoadDesktopRecords(); a rate that
    // cannot be read ends up the same.
    double rate = -1.0;
    if ((flags & 0x0001) && !ReadHHDouble(pos, end, rate))
        rate = -1.0;
    std::string name, code;
    ReadHHText(pos, end, name);
    if (flags & 0x0002)
        ReadHHText(pos, end, code);
    record.SetFloat(rate, cfRate);
    record.SetString(name, cfName);
    record.SetString(code, cfCode);
    // The handheld's bytes carry no desktop id. 0 means no known row, and ProcessDeletedRecords()
    // passes over such records.
    return record.SetInteger(0, cfDesktopId);
}

std::int32_t CClientConverter::ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories)
{
    if (!info.buffer)
        return 4110;
    const std::uint16_t changed = SwapWord(std::uint16_t(info.buffer[0] | info.buffer[1] << 8));
    // The first two bytes are the mask of changed categories; the categories themselves follow it.
    return CategoriesFromAppInfo(info.buffer + 2, changed, categories);
}

std::int32_t CClientConverter::WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories)
{
    if (!info.buffer)
        return 4109;
    // The mask goes out as zero, so no category is marked as changed in the block the handheld
    // receives.
    info.buffer[0] = info.buffer[1] = 0;
    return CategoriesToAppInfo(info.buffer + 2, categories);
}

CClientSync::CClientSync(const HotSyncProperties &properties, bool integrated)
    : CConduitSync(nullptr, properties, nullptr), m_integrated(integrated)
{
    m_pConverter = std::make_unique<CClientConverter>(nullptr);
    m_wRecordBufferSize = 1500;
    // Cleared over the full length first, so that nothing of a longer earlier name stays behind
    // the new terminator.
    std::memset(m_rSyncProperties.localName, 0, sizeof m_rSyncProperties.localName);
    std::strcpy(m_rSyncProperties.localName, kLocalName);
    std::memset(m_rSyncProperties.remoteNames[0], 0, sizeof m_rSyncProperties.remoteNames[0]);
    std::strcpy(m_rSyncProperties.remoteNames[0], kRemoteName);
}

std::uint32_t CClientSync::RemoteCreator() const
{
    return 0x54657374; // 'Test'
}

std::uint32_t CClientSync::RemoteType() const
{
    return 0x44617461; // 'Data'
}

std::int32_t CClientSync::CreateTable(std::unique_ptr<hvtable::CBaseTable> &table)
{
    table = std::make_unique<CClientTable>();
    return 0;
}

std::int32_t CClientSync::CreateRecord(std::unique_ptr<CConduitRecord> &record,
                                       hvtable::CBaseTable &table, int)
{
    record = std::make_unique<CClientRecord>(table);
    return 0;
}

std::int32_t CClientSync::OpenLocalTables()
{
    steps.push_back("OpenLocalTables");
    if (!m_integrated)
        return CConduitSync::OpenLocalTables();
    // Integrated, the desktop is the local side: the table is filled from it, not the file.
    CreateTable(m_pLocalTable);
    CreateTable(m_pArchiveTable);
    if (m_rSyncProperties.syncType == eFast || m_rSyncProperties.syncType == eSlow)
        CreateTable(m_pBackupTable);
    return 0;
}

std::int32_t CClientSync::LoadDesktopRecords()
{
    steps.push_back("LoadDesktopRecords");
    if (!m_integrated || m_rSyncProperties.syncType == eHHtoPC)
        return 0;
    // AppendCopy() and Assign() read this global to leave the save mark off. A database exception
    // is caught below, so control still reaches the line that resets it.
    g_bLoadingDesktopRecords = true;
    std::int32_t r = 0;
    try {
        CSyncableClientsQry rs(g_pDatabase);
        rs.Open(hvdb::dbOpenSnapshot, QString(), hvdb::dbForwardOnly);
        // A record has to be bound to a table, so one row of a scratch table is refilled for each
        // row of the query and handed to AddLocalRecord().
        CClientTable scratch;
        CClientRecord record(scratch);
        scratch.AppendBlankRecord(record);
        for (; !rs.IsEOF() && r == 0; rs.MoveNext()) {
            // Both 0 and kNoId mean that the handheld does not have the client yet.
            const bool onHandheld = rs.m_HpcId != 0 && rs.m_HpcId != CDbApiDataSource::kNoId;
            record.SetRecordId(onHandheld ? rs.m_HpcId : 0);
            // A dirty row is 2 whether or not it has a handheld id; a clean one is 0 with an id
            // and 1 without. ToHandheld() sends 1 and 2 alike as dirty.
            record.SetStatus(rs.m_DirtyBits != 0 ? 2 : onHandheld ? 0 : 1);
            record.SetPrivate(rs.m_Private);
            record.SetCategoryId(0);
            record.SetString(hvsys::toCp1252(rs.m_Name).toStdString(), cfName);
            record.SetString(hvsys::toCp1252(rs.m_Code).toStdString(), cfCode);
            record.SetFloat(rs.m_Rate.isNull() ? -1.0 : rs.m_Rate.toDouble(), cfRate);
            record.SetInteger(rs.m_ClientId, cfDesktopId);
            r = AddLocalRecord(record, *m_pLocalTable);
        }
        rs.Close();
    } catch (const hvdb::CDaoException &e) {
        m_db.ReportDaoError("CClientSync::LoadTable", e);
        r = 4101;
        NoteDesktopFailure(r);
    }
    m_db.AddDeletedRecords(*m_pLocalTable, CDbApiDataSource::tidClient);
    g_bLoadingDesktopRecords = false;
    return r;
}

std::int32_t CClientSync::AddRemoteRecord(CConduitRecord &record)
{
    const std::int32_t r = CConduitSync::AddRemoteRecord(record);
    // A record loaded from the desktop has no save mark. Once the handheld has taken it, the mark
    // makes saveTable() visit it and store its handheld id in the link; after a failure the link
    // stays as it was.
    if (r == 0)
        record.SetToSave(true);
    return r;
}

std::int32_t CClientSync::ChangeRemoteRecord(CConduitRecord &record)
{
    const std::int32_t r = CConduitSync::ChangeRemoteRecord(record);
    // As for an added record: only a change the handheld accepted is followed by a new sync status
    // on the desktop.
    if (r == 0)
        record.SetToSave(true);
    return r;
}

std::int32_t CClientSync::SaveLocalTables(const std::string &fileName)
{
    steps.push_back("SaveLocalTables");
    const std::int32_t r = CConduitSync::SaveLocalTables(fileName);
    if (r != 0 || !m_integrated)
        return r;
    if (const std::int32_t s = saveTable(*m_pLocalTable, false))
        return s;
    if (const std::int32_t s = saveTable(*m_pArchiveTable, true))
        return s;
    // Comes last, so that an error while saving either table returns before the deletion marks are
    // flushed.
    return m_db.FlushMarkedForDelete(QStringLiteral("tblClient")) == 0 ? 0 : 4101;
}

// Writes one record to the row rs stands on, or to a new row when the query found none. Expects to
// run inside the caller's transaction: false means the link failed and whatever was written here
// must be undone.
bool CClientSync::writeRow(CClientByIdsQry &rs, CConduitRecord &record, bool archived)
{
    // A bare row is inserted and made current through its bookmark, so that the single Edit() path
    // below serves new and existing rows alike.
    if (rs.IsEOF()) {
        rs.AddNew();
        rs.m_Private = true;
        rs.Update();
        rs.SetBookmark(rs.GetLastModifiedBookmark());
    }
    rs.Edit();
    bool secret = false;
    record.GetPrivate(secret);
    rs.m_Private = secret;
    // Empty texts are stored as null, not as empty strings.
    const auto textOrNull = [](const std::string &s) {
        return s.empty() ? hvdb::Value() : hvdb::Value(hvsys::fromCp1252(QByteArray(s.c_str())));
    };
    rs.SetFieldValue(QStringLiteral("Name"), textOrNull(text(record, cfName)));
    rs.SetFieldValue(QStringLiteral("Code"), textOrNull(text(record, cfCode)));
    double rate = -1.0;
    record.GetFloat(rate, cfRate);
    rs.m_Rate = record.IsFloatSet(cfRate) ? float(rate) : hvdb::kNoSingle;
    // Archived clients, and all clients when g_user.DeleteAfterSync is set, stay on the desktop
    // without a link. The row lets go of its sync record before that record is deleted, so it does
    // not point at a missing one.
    if (archived || g_user.DeleteAfterSync) {
        const std::int32_t old = rs.m_SyncId;
        rs.m_SyncId = CDbApiDataSource::kNoId;
        rs.Update();
        if (old != CDbApiDataSource::kNoId)
            m_db.DeleteSyncRecord(old);
        return true;
    }
    // The link comes before the row's update because the row has to store the id it returns.
    const std::int32_t syncId =
        m_db.SetSyncStatus(rs.m_SyncId, integer(record, fldRecordId), CDbApiDataSource::tidClient);
    if (syncId == -1) {
        rs.CancelUpdate();
        return false; // reported; the caller undoes the record's row
    }
    rs.m_SyncId = syncId;
    rs.Update();
    return true;
}

// Writes the records marked for saving, each in its own transaction. One that cannot be linked is
// noted and the walk goes on; a database exception ends it with 4101, while records committed
// before it stay written.
std::int32_t CClientSync::saveTable(hvtable::CBaseTable &table, bool archived)
{
    CClientRecord record(table);
    hvtable::CBaseIterator it(table, record);
    try {
        hvdb::CDaoQueryDef qd(g_pDatabase);
        qd.Open(QStringLiteral("qryGetClientByIds"));
        CClientByIdsQry rs;
        bool opened = false;
        for (bool more = it.First(); more; more = it.Next()) {
            std::int32_t status = 0;
            record.GetStatus(status);
            // Deleted records are the business of ProcessDeletedRecords(); unmarked ones have
            // nothing new for the desktop.
            if (status == 4 || !record.IsToSave())
                continue;
            rs.m_EntryIdParam = integer(record, cfDesktopId);
            rs.m_HHIdParam = integer(record, fldRecordId);
            // The query is opened at the first record to save and only run again with new
            // parameters after that, so a table with nothing to save never opens it.
            if (opened) {
                rs.Requery();
            } else {
                rs.Open(&qd, hvdb::dbOpenDynaset);
                opened = true;
            }
            // Each record's row and its link are written together, or not at all.
            hvdb::TransactionGuard tx(*g_pDatabase->workspace());
            // Without commit() the guard takes back the row as well, including one just inserted
            // by writeRow().
            if (writeRow(rs, record, archived))
                tx.commit();
            else
                NoteDesktopFailure(16642);
        }
        if (opened)
            rs.Close();
        return 0;
    } catch (const hvdb::CDaoException &e) {
        m_db.ReportDaoError("CClientSync::SaveTable", e);
        return 4101;
    }
}

std::int32_t CClientSync::ProcessDeletedRecords()
{
    steps.push_back("ProcessDeletedRecords");
    if (m_integrated) {
        CClientRecord record(*m_pLocalTable);
        hvtable::CBaseIterator it(*m_pLocalTable, record);
        for (bool more = it.First(); more; more = it.Next()) {
            std::int32_t status = 0;
            record.GetStatus(status);
            const std::int32_t desktopId = integer(record, cfDesktopId);
            // A desktop id of 0 means that there is no row to mark, as for a record known only to
            // the handheld.
            if ((status != 4 && status != 8) || desktopId == 0)
                continue;
            try {
                hvdb::CDaoQueryDef qd(g_pDatabase);
                qd.Open(QStringLiteral("qryMarkClientAsDeleted"));
                qd.SetParamValue(QStringLiteral("EntryId"), desktopId);
                qd.Execute(hvdb::dbFailOnError);
            } catch (const hvdb::CDaoException &e) {
                m_db.ReportDaoError("CClientSync::DeleteRecord", e);
                // Returns before the base class's step, which therefore runs only when every
                // desktop row concerned could be marked.
                return 4101;
            }
        }
    }
    return CConduitSync::ProcessDeletedRecords();
}

void CClientSync::GetRecordLogText(hvtable::CBaseRecord &record, char *out)
{
    const auto &r = static_cast<CConduitRecord &>(record);
    // out must have room for 128 bytes. The name is cut to 20 characters; "Acme" with ids 5 and 12
    // ends in "Acme hh=5 pc=12".
    std::snprintf(out, 128, "       %.20s hh=%d pc=%d", text(r, cfName).c_str(),
                  integer(r, fldRecordId), integer(r, cfDesktopId));
}

void CClientSync::GetDatabaseLabel(char *out, int size)
{
    std::snprintf(out, std::size_t(size), "%s", "Client Entries");
}

void registerClientClasses()
{
    hvtable::InitTables5DLL();
    CConduitApp::RegisterConduitClasses();
    hvtable::RuntimeClass::Register<CClientTable>("CClientTable");
    hvtable::RuntimeClass::Register<CClientSchema>("CClientSchema");
}

// Builds the bytes of a handheld record without a CConduitRecord. Name "Bo" with code "X" and no
// rate gives seven bytes: 00 02, then "Bo" and "X", each with its terminating zero.
std::vector<std::uint8_t> encodeClient(const Client &c)
{
    std::vector<std::uint8_t> out(2, 0);
    std::uint16_t flags = 0;
    if (c.rate) {
        flags |= 0x0001;
        // Two bytes of flags and eight for the rate; the texts are appended behind them.
        out.resize(10);
        CRecordConverter::WriteHHDouble(out.data() + 2, *c.rate, false);
    }
    out.insert(out.end(), c.name.begin(), c.name.end());
    out.push_back(0);
    if (!c.code.empty()) {
        flags |= 0x0002;
        out.insert(out.end(), c.code.begin(), c.code.end());
        out.push_back(0);
    }
    out[0] = std::uint8_t(flags >> 8);
    out[1] = std::uint8_t(flags);
    return out;
}

Client decodeClient(const std::vector<std::uint8_t> &data)
{
    Client c;
    // Too short for the flag word: the result is a client with empty texts and no rate.
    if (data.size() < 2)
        return c;
    const std::uint16_t flags = std::uint16_t(data[0] << 8 | data[1]);
    const std::uint8_t *pos = data.data() + 2;
    const std::uint8_t *end = data.data() + data.size();
    if (flags & 0x0001) {
        if (end - pos >= 8)
            c.rate = CRecordConverter::ReadHHDouble(pos, false);
        pos += 8;
    }
    // The name has to be read first, because the code begins where the name ends.
    CRecordConverter::ReadHHText(pos, end, c.name);
    if (flags & 0x0002)
        CRecordConverter::ReadHHText(pos, end, c.code);
    return c;
}

} // namespace ctest
