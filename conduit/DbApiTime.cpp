/*
 * Moves time entries between tblTime, with its tblSync and tblTimeAux rows, and the local time
 * table. Loading turns each desktop row into a record; saving finds the entry a record stands for,
 * by TimeId or else by handheld id, and updates it or adds a new one. Each record is saved in its
 * own transaction inside one for the whole table, so a failed record is undone alone. Item ids
 * found by name are cached during a save and must be dropped when a record is undone, because its
 * new items go with it.
 */
#include "DbApiTime.h"

#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitSync.h"
#include "ConduitUser.h"
#include "DbApiEntryValues.h"
#include "TimeRecord.h"
#include "TimeTable.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvhs/SyncManager.h"
#include "hvsys/System.h"
#include "hvtable/BaseIterator.h"
#include "recordsets/SyncableTimeQry.h"

#include <cmath>
#include <ctime>

using dbapi_entry::idOrNull;
using dbapi_entry::integer;
using dbapi_entry::name;
using dbapi_entry::text;
using dbapi_entry::textOrNull;
using hvdb::CDaoException;
using hvdb::CDaoRecordset;
using hvdb::Value;

CDbApiTime g_dbApiTime;

namespace {

// The entry a record stands for: by its TimeId, or without one (0) the conduit user's entries
// whose handheld row carries the record's handheld id (each form can use its index).
const char kEntryColumns[] =
    "SELECT tblTime.TimeId, tblTime.ClientId, tblTime.ProjectId, tblTime.ActivityId, "
    "tblTime.CategoryId, tblTime.EndTime, tblTime.StartTime, tblTime.TimerOn, tblTime.Reference, "
    "tblTime.Notes, tblTime.Private, tblTime.ChargeCode, tblTime.UserId, tblTimeAux.NoTimeSpan, "
    "tblTimeAux.FlatFee, tblTime.SyncId, tblTime.TimeAuxId FROM (tblTime LEFT JOIN tblSync ON "
    "tblTime.SyncId = tblSync.SyncId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = "
    "tblTimeAux.TimeAuxId ";
const char kByTimeId[] = "WHERE ((tblTime.TimeId)=[lTimeId]);";
// The user is checked row by row (saveRecord): in the statement it would lead the engine to
// walk every entry of the user instead of the handheld id's rows.
const char kByHandheldId[] =
    "WHERE (((tblSync.TableId)=27) AND ((tblSync.HpcId)=[lHpcId])) ORDER BY tblTime.TimeId;";

// One of the two forms, opened on its first use and requeried after.
class EntryFinder
{
public:
    // The result belongs to the finder, and the next call for the same form moves it to other
    // rows, so a record must be finished before the next one is looked up. It stands at the end
    // when nothing matches.
    CDaoRecordset &find(std::int32_t timeId, std::int32_t hhId)
    {
        Form &f = timeId != 0 ? m_byTimeId : m_byHandheldId;
        if (timeId != 0) {
            // The parameter is set before Requery or Open, since either one runs the statement
            // with the value it holds at that moment.
            f.rs.SetParamValue(QStringLiteral("lTimeId"), timeId);
        } else {
            f.rs.SetParamValue(QStringLiteral("lHpcId"), hhId);
        }
        if (f.rs.IsOpen())
            f.rs.Requery();
        else
            f.rs.Open(hvdb::dbOpenDynaset, f.sql);
        return f.rs;
    }
    // A form that was not needed was not opened, so each is tested first.
    void close()
    {
        for (Form *f : {&m_byTimeId, &m_byHandheldId})
            if (f->rs.IsOpen())
                f->rs.Close();
    }

private:
    struct Form {
        // The PARAMETERS clause has to come before the SELECT, which is why it is passed apart
        // from the WHERE part.
        explicit Form(const char *params, const char *where)
            : rs(g_pDatabase),
              sql(QLatin1String(params) + QLatin1String(kEntryColumns) + QLatin1String(where))
        {}
        CDaoRecordset rs;
        QString sql;
    };
    Form m_byTimeId{"PARAMETERS lTimeId Long; ", kByTimeId};
    Form m_byHandheldId{"PARAMETERS lHpcId Long; ", kByHandheldId};
};

constexpr int kReferenceLength = 255;

// The record's time as a desktop date value; a negative time is the current time.
hvdb::OleDate dateOf(std::int64_t wall, std::int64_t utc)
{
    // The sign is tested on the time as the record holds it, not on the converted and perhaps
    // rounded value.
    return utc < 0 ? hvdb::OleDate::now() : CDbApiEntry::DateFromWallClock(wall);
}

} // namespace

std::int32_t CDbApiTime::GetActivityId(const QString &name)
{
    return GetItemId(name, QStringLiteral("qryGetActivityIdByName"), tidActivity);
}

// Works on the length in minutes and moves only the end. With roundTime 15, a length of 62 minutes
// has a remainder of 2 and becomes 62 - 2 + 15 = 75. A value of 0 switches off the rounding or the
// minimum.
std::int64_t CDbApiTime::RoundedEnd(std::int64_t start, std::int64_t end, std::int32_t roundTime,
                                    std::int32_t minimumTime)
{
    // Captures end by reference, so the second call measures the end already rounded. The added
    // half makes the truncation below round to the nearest minute.
    const auto minutes = [&] { return double(end - start) / 60.0 + 0.5; };
    if (roundTime != 0) {
        const auto m = std::int64_t(std::trunc(minutes()));
        // A length that is already a multiple keeps its odd seconds: 60 minutes 20 seconds stays
        // as it is with a step of 15.
        if (m % roundTime != 0)
            end = start + (m - m % roundTime + roundTime) * 60;
    }
    // The minimum comes after the rounding and need not be a multiple of it: 10 minutes with a
    // step of 15 and a minimum of 20 become 15, then 20.
    if (minimumTime != 0 && minutes() < double(minimumTime))
        end = start + std::int64_t(minimumTime) * 60;
    return end;
}

std::int32_t CDbApiTime::ConvertFromDAO(CTimeRecord &record, CSyncableTimeQry &rs)
{
    // Both 0 and kNoId count as having no handheld row; such an entry gets record id 0 below.
    const bool onHandheld = rs.m_HpcId != 0 && rs.m_HpcId != kNoId;
    const bool dirty = rs.m_DirtyBits != 0 && rs.m_DirtyBits != kNoId;
    std::int32_t status = onHandheld ? hvtable::eStatusNone : hvtable::eStatusAdded;
    // A dirty entry counts as modified even when it has no handheld id yet, so this test must
    // follow the one for added entries.
    if (dirty)
        status = hvtable::eStatusModified;
    std::string reference = hvsys::toCp1252(rs.m_Reference).toStdString();
    std::string notes = hvsys::toCp1252(rs.m_Notes).toStdString();
    if (g_settings.TenDoubles) {
        // A handheld with one note text: the reference goes first in it.
        notes = reference + notes;
        reference.clear();
    }
    // No end: an entry of no length (the start), rather than a time of 1970.
    const std::int64_t start = SecondsFromDate(rs.m_StartTime, 0);
    const std::int64_t end = SecondsFromDate(rs.m_EndTime, start);
    // The charge code takes bits 2 and 3 of the flags: code 2 is stored as 8, and writeEntry gets
    // it back with (8 >> 2) & 3.
    std::int32_t flags = (std::int32_t(rs.m_ChargeCode) & 3) << 2;
    if (rs.m_NoTimeSpan)
        flags |= kTimeNoTimeSpan;
    if (rs.m_TimerOn)
        flags |= kTimeTimerOn;
    // The setters run in the order written, and a failing one does not stop those after it. The
    // loop below turns any failure into kLocalTables, so the setter's own code is not passed on. A
    // missing category is given as 0, which writeEntry turns back into NULL.
    const int results[] = {
        record.SetStatus(status),
        record.SetRecordId(onHandheld ? rs.m_HpcId : 0),
        record.SetCategoryId(rs.m_CategoryId == kNoId ? 0 : rs.m_CategoryId),
        record.SetPrivate(rs.m_Private),
        record.SetClient(hvsys::toCp1252(rs.m_ClientName).toStdString()),
        record.SetProject(hvsys::toCp1252(rs.m_ProjectName).toStdString()),
        record.SetActivity(hvsys::toCp1252(rs.m_ActivityName).toStdString()),
        record.SetReference(reference),
        record.SetNotes(notes),
        // No auxiliary row, or no fee in it: no flat fee.
        record.SetFlatFee(rs.m_FlatFee.isNull() ? -1.0 : double(float(rs.m_FlatFee.toDouble()))),
        record.SetStart(start),
        record.SetEnd(end),
        record.SetTimeId(rs.m_EntryId),
        record.SetFlags(flags),
    };
    for (const int r : results)
        if (r != 0)
            return CConduitSync::kLocalTables;
    return 0;
}

std::int32_t CDbApiTime::LoadTable(CConduitSync &sync, hvtable::CBaseTable &table)
{
    // LoadEntries does the walk; the types, table id, failure label and row conversion passed here
    // are what belongs to time entries.
    return LoadEntries<CTimeTable, CTimeRecord, CSyncableTimeQry>(
        sync, table, tidTime, CConduitSync::kNoRemoteTable, "CDbApiTime::LoadTable",
        [this](CTimeRecord &record, CSyncableTimeQry &rs) { return ConvertFromDAO(record, rs); });
}

// A record that cannot be written does not end the walk, unlike in the item classes: the rest are
// still tried, and the result is kLocalTables if anything failed.
std::int32_t CDbApiTime::SaveTable(hvtable::CBaseTable &table, bool archived)
{
    CTimeRecord record(table);
    hvtable::CBaseIterator it(table, record);
    // The entries that records of this table stand for: no other record takes one of them by
    // its handheld id (after a conflict both versions are kept, whatever their order).
    std::set<std::int32_t> carried;
    // This walk takes in deleted and unchanged records too, so the entries they stand for are also
    // kept from being matched by handheld id.
    for (bool more = it.First(); more; more = it.Next())
        if (const std::int32_t id = integer(record, tfTimeId))
            carried.insert(id);
    std::int32_t result = 0;
    int written = 0;
    // Emptied here and again at the end, so cached ids serve this one save and cannot outlast a
    // change to the items.
    ClearItemIds();
    hvdb::CDaoWorkspace &ws = *g_pDatabase->workspace();
    // One transaction for the speed of it; the records written stay written.
    hvdb::TransactionGuard all(ws);
    // Switches the setting off on every way out, including an exception that the handlers below do
    // not catch.
    struct Kept {
        CDbApiTime &api;
        ~Kept() { api.KeepSyncStatements(false); }
    } kept{*this};
    KeepSyncStatements(true);
    try {
        EntryFinder finder;
        for (bool more = it.First(); more; more = it.Next()) {
            std::int32_t status = 0;
            record.GetStatus(status);
            if (status == hvtable::eStatusDeleted || !record.IsToSave())
                continue;
            // Counts records attempted, not those that succeeded, and yields at the 1st, 11th,
            // 21st and so on.
            if (written++ % 10 == 0)
                SyncYieldCycles(1);
            CDaoRecordset &rs =
                finder.find(integer(record, tfTimeId), integer(record, fldRecordId));
            if (saveRecord(record, rs, archived, carried) != 0)
                result = CConduitSync::kLocalTables;
        }
        finder.close();
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiTime::SaveTable", e);
        result = CConduitSync::kLocalTables;
    }
    // Reached after a caught failure as well, so records whose own transaction was committed are
    // kept. The commit can itself throw, hence a handler of its own.
    try {
        all.commit();
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiTime::SaveTable", e);
        result = CConduitSync::kLocalTables;
    }
    ClearItemIds();
    return result;
}

// Finds the record's entry among the rows (skipping, for a record without a TimeId, other
// users' entries and those other records carry) and writes the record in a transaction of its
// own.
std::int32_t CDbApiTime::saveRecord(CTimeRecord &record, CDaoRecordset &rs, bool archived,
                                    const std::set<std::int32_t> &carried)
{
    // Leaves the recordset on the row to update, or at its end, which ConvertToDAO takes as the
    // sign to add an entry. A record with a TimeId needs no search, as its statement selects by
    // that key.
    if (integer(record, tfTimeId) == 0) {
        const auto skipped = [&] {
            return rs.GetFieldValue(QStringLiteral("tblTime.UserId")).toLong() != g_user.UserId
                || carried.count(rs.GetFieldValue(QStringLiteral("TimeId")).toLong());
        };
        // Rows come in TimeId order, so the lowest suitable entry is taken: with the user's
        // entries 5 and 8, and 5 carried by another record, this stops at 8.
        while (!rs.IsEOF() && skipped())
            rs.MoveNext();
    }
    // Nested in SaveTable's transaction. Leaving without the commit below undoes this record's
    // entry, link and auxiliary row, and nothing of the records before it.
    hvdb::TransactionGuard one(*g_pDatabase->workspace());
    if (ConvertToDAO(record, rs, archived) != 0) {
        ClearItemIds(); // the guard undoes what the record wrote, items made for it too
        return -1;
    }
    one.commit();
    return 0;
}

// Opens the row with its sync link, writes the entry, then the auxiliary row. The order matters,
// because the last step reads the stored entry and may edit it again. Gives 0, or -1 once the
// failure is logged.
std::int32_t CDbApiTime::ConvertToDAO(CTimeRecord &record, CDaoRecordset &rs, bool archived)
{
    // Shared by both failure paths. It logs the record by start, client and reference, and cancels
    // a pending edit so that the recordset, which serves later records too, is not left in the
    // middle of one.
    const auto failed = [&] {
        std::int64_t start = 0;
        record.GetStart(start);
        LogRecordFailure(start, text(record, tfClient), text(record, tfReference));
        if (rs.IsOpen() && rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        return -1;
    };
    try {
        // Has to be read before the row is opened and written, since afterwards the recordset
        // stands on the new row and no longer at its end.
        const bool adding = rs.IsEOF();
        if (!OpenRowForWrite(rs, QStringLiteral("tblTime.SyncId"), integer(record, fldRecordId),
                             tidTime, archived))
            return failed();
        writeEntry(record, rs);
        // Gives the record the key of its new entry; this can be read because writeEntry leaves
        // the new row current.
        if (adding)
            record.SetTimeId(rs.GetFieldValue(QStringLiteral("TimeId")).toLong());
        writeAuxiliary(record, rs);
        return 0;
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiTime::ConvertToDAO", e);
        return failed();
    }
}

// Steps 2-10: the entry's own columns, then the row is written and stays current.
void CDbApiTime::writeEntry(CTimeRecord &record, CDaoRecordset &rs)
{
    bool secret = false;
    record.GetPrivate(secret);
    rs.SetFieldValue(QStringLiteral("Private"), secret);
    const std::int32_t category = integer(record, fldCategoryId);
    // Category 0 is stored as NULL without a lookup.
    rs.SetFieldValue(QStringLiteral("CategoryId"),
                     category == 0 ? Value() : idOrNull(GetCategoryId(category, tidTimeCategory)));
    // The three name lookups may create the item. They run within the record's transaction, so an
    // id cached here is valid only as long as that transaction is not undone.
    rs.SetFieldValue(QStringLiteral("ClientId"),
                     idOrNull(CachedItemId(name(record, tfClient),
                                           QStringLiteral("qryGetClientIdByName"), tidClient)));
    rs.SetFieldValue(QStringLiteral("ProjectId"),
                     idOrNull(CachedItemId(name(record, tfProject),
                                           QStringLiteral("qryGetProjectIdByName"), tidProject)));
    rs.SetFieldValue(QStringLiteral("ActivityId"),
                     idOrNull(CachedItemId(name(record, tfActivity),
                                           QStringLiteral("qryGetActivityIdByName"), tidActivity)));
    std::int64_t start = 0, end = 0;
    record.GetStart(start);
    record.GetEnd(end);
    const std::int64_t wallStart = WallClock(start);
    // Start and end are both converted before the length is rounded, and the start itself is
    // written without rounding.
    const std::int64_t wallEnd =
        RoundedEnd(wallStart, WallClock(end), g_user.RoundTime, g_user.MinimumTime);
    rs.SetFieldValue(QStringLiteral("EndTime"), dateOf(wallEnd, end));
    rs.SetFieldValue(QStringLiteral("StartTime"), dateOf(wallStart, start));
    std::string reference = text(record, tfReference);
    std::string notes = text(record, tfNotes);
    if (g_settings.TenDoubles) {
        // One note text on the handheld: its first 255 characters are the reference.
        reference = notes.substr(0, kReferenceLength);
        // A text of 300 characters gives 255 to the reference and leaves 45 as notes. The size
        // test is needed because substr throws when the position lies beyond the end of a shorter
        // text.
        notes = notes.size() > std::size_t(kReferenceLength) ? notes.substr(kReferenceLength)
                                                             : std::string();
    }
    rs.SetFieldValue(QStringLiteral("Reference"), textOrNull(reference));
    rs.SetFieldValue(QStringLiteral("Notes"), textOrNull(notes));
    const std::int32_t flags = integer(record, tfFlags);
    // Only the timer flag and the charge code go into tblTime; the no-time-span flag is left to
    // writeAuxiliary.
    rs.SetFieldValue(QStringLiteral("TimerOn"), (flags & kTimeTimerOn) != 0);
    rs.SetFieldValue(QStringLiteral("ChargeCode"), std::uint8_t((flags >> 2) & 3));
    rs.SetFieldValue(QStringLiteral("tblTime.UserId"), idOrNull(g_user.UserId));
    rs.Update();
    // After AddNew and Update, DAO does not make the new row current. Without this move, the
    // TimeId and the auxiliary columns would be read from the wrong place.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
}

// Step 11: the auxiliary row, when the no-time-span flag or the flat fee differ from it. The
// flat fee is bound as a parameter (never formatted into the statement).
void CDbApiTime::writeAuxiliary(CTimeRecord &record, CDaoRecordset &rs)
{
    const bool noSpan = (integer(record, tfFlags) & kTimeNoTimeSpan) != 0;
    double fee = -1.0;
    record.GetFlatFee(fee);
    // A record without a flat fee stands for NULL, so the -1.0 above is not stored as an amount.
    const Value feeValue = record.HasFlatFee() ? Value(hvdb::Currency::fromDouble(fee)) : Value();
    // Both stored values come through the outer join, which gives NULL for an entry that has no
    // auxiliary row.
    const Value storedFee = rs.GetFieldValue(QStringLiteral("FlatFee"));
    const bool storedNoSpan = rs.GetFieldValue(QStringLiteral("NoTimeSpan")).toBool();
    // NULL is handled apart from the amounts, which are compared as currency with four decimals.
    // The small error of a fee loaded through single precision, such as 12.1000004 for 12.1,
    // therefore does not count as a change.
    const bool feeDiffers = feeValue.isNull()
        ? !storedFee.isNull()
        : storedFee.isNull() || storedFee.toCurrency() != feeValue.toCurrency();
    if (!feeDiffers && noSpan == storedNoSpan)
        return;
    const Value auxId = rs.GetFieldValue(QStringLiteral("tblTime.TimeAuxId"));
    if (auxId.isNull()) {
        CDaoRecordset aux(g_pDatabase);
        // Opened just to add a row, so the condition asks for id 0 instead of reading the whole
        // table.
        aux.Open(hvdb::dbOpenDynaset,
                 QStringLiteral("SELECT * from tblTimeAux WHERE (tblTimeAux.TimeAuxId=0);"));
        aux.AddNew();
        aux.SetFieldValue(QStringLiteral("FlatFee"), feeValue);
        aux.SetFieldValue(QStringLiteral("NoTimeSpan"), noSpan);
        aux.Update();
        // The new row's id is not set here, so it is read back from the row after moving to it.
        aux.SetBookmark(aux.GetLastModifiedBookmark());
        const Value newId = aux.GetFieldValue(QStringLiteral("TimeAuxId"));
        aux.Close();
        // The entry is edited a second time because the id to link exists only once the auxiliary
        // row is stored. This relies on the recordset still standing on the entry.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("tblTime.TimeAuxId"), newId);
        rs.Update();
        return;
    }
    // Writes both columns even if one of them differs; a NULL fee clears the stored amount.
    hvdb::CDaoQueryDef qd(g_pDatabase);
    qd.Create(QString(),
              QStringLiteral("PARAMETERS cFlatFee Currency, bNoTimeSpan Bit, lAuxId "
                             "Long; UPDATE tblTimeAux SET tblTimeAux.FlatFee = "
                             "[cFlatFee], tblTimeAux.NoTimeSpan = [bNoTimeSpan] WHERE "
                             "(((tblTimeAux.TimeAuxId)=[lAuxId]));"));
    qd.SetParamValue(QStringLiteral("cFlatFee"), feeValue);
    qd.SetParamValue(QStringLiteral("bNoTimeSpan"), noSpan);
    qd.SetParamValue(QStringLiteral("lAuxId"), auxId);
    // With dbFailOnError a failed update throws, which makes ConvertToDAO fail and the record's
    // transaction be undone.
    qd.Execute(hvdb::dbFailOnError);
}

// Marks the entry and removes nothing itself; FlushMarkedForDelete deals with the marked entries
// later. True means that the query ran, not that an entry had this id.
bool CDbApiTime::DeleteRecord(std::int32_t timeId)
{
    try {
        hvdb::CDaoQueryDef qd(g_pDatabase);
        qd.Open(QStringLiteral("qryMarkTimeEntryAsDeleted"));
        qd.SetParamValue(QStringLiteral("EntryId"), timeId);
        qd.Execute(hvdb::dbFailOnError);
        return true;
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiTime::DeleteRecord", e);
        return false;
    }
}

std::int32_t CDbApiTime::FlushMarkedForDelete()
{
    // The table name is what directs the shared flush to time entries.
    return CDbApiDataSource::FlushMarkedForDelete(QStringLiteral("tblTime"));
}
