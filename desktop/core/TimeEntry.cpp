/*
 * Wraps one tblTime row in a DAO recordset, either lent by a caller or opened here on a joined
 * query, and edits it through the recordset's buffer. Loading caches the entry's sync id, times
 * and id. Rounding and the sync stamp work from that cache, not from the row, so the time setters
 * write both. An edit runs from BeginEdit through the setters to Update, which rounds, stamps,
 * saves and commits. The timer operations open and save their own edits instead. Columns of
 * tblTimeAux need a linked row, which is created when the first of them is written.
 */
#include "core/TimeEntry.h"

#include "core/DateHelpers.h"
#include "core/EntryEdit.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/SyncRecordQuery.h"
#include "core/TimerAlert.h"
#include "resources/StringTable.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"

#include <iterator>

namespace {

// The LEFT JOINs keep the entry in the result when it has no client, project, activity, category,
// sync or extras row; the joined columns are then Null. Jet wants each join nested in parentheses.
// TimeAuxId comes from both tblTime and tblTimeAux, so code reading it must name the table. The %d
// takes the TimeId.
const char kTimeEntrySql[] =
    "SELECT tblTime.*, tblClient.ClientName, tblClient.ClientCode, tblProject.ProjectName, "
    "tblProject.ProjectCode, tblActivity.ActivityName, tblActivity.ActivityCode, "
    "tblUser.UserName, tblUser.UserCode, tblSync.DirtyBits, tblCategory.CategoryName, "
    "tblTime.TimeAuxId, tblTimeAux.* FROM ((((((tblTime LEFT JOIN tblClient ON tblTime.ClientId "
    "= tblClient.ClientId) LEFT JOIN tblProject ON tblTime.ProjectId = tblProject.ProjectId) "
    "LEFT JOIN tblActivity ON tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblUser ON "
    "tblTime.UserId = tblUser.UserId) LEFT JOIN tblSync ON tblTime.SyncId = tblSync.SyncId) "
    "LEFT JOIN tblCategory ON tblTime.CategoryId = tblCategory.CategoryId) LEFT JOIN tblTimeAux "
    "ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE (((tblTime.TimeId)=%d));";

// OLE dates count in days, so minutes become a date offset by dividing by this: 15 minutes is 15 /
// 1440, about 0.0104.
constexpr double kMinutesPerDay = 1440.0;

// True when the one-off "SELECT COUNT(...) AS Exists ..." counts exactly one row.
bool countsOne(const QString &sql)
{
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(hvdb::dbOpenSnapshot, sql);
    // The query must name its count Exists, since the field is read by that name. The end check
    // comes first because a field can only be read on a current row.
    const bool one = !rs.IsEOF() && rs.GetFieldValue(QStringLiteral("Exists")).toLong() == 1;
    rs.Close();
    return one;
}

// Negative days move the date back, which StartTimer uses to place a start before the present
// moment.
hvdb::OleDate plusDays(const hvdb::OleDate &d, double days)
{
    hvdb::OleDate r;
    r.days = d.days + days;
    return r;
}

} // namespace

CTimeEntry::CTimeEntry() : m_lSyncId(hvdb::kNoId), m_lTimeId(hvdb::kNoId) {}

CTimeEntry::~CTimeEntry()
{
    Close();
}

// The recordset stays the caller's: the ownership flag is false after Close, so neither a failed
// key read nor a later Close deletes it. It has to outlive its use here.
bool CTimeEntry::Attach(hvdb::CDaoRecordset *recordset)
{
    Close();
    m_pRecordset = recordset;
    try {
        ReadKeys();
    } catch (const hvdb::CDaoException &) {
        Close();
        return false;
    }
    return true;
}

// The query definition and recordset stay in local owners until the open succeeds, so a throw
// before that frees both. From then on Close is responsible for them, also when ReadKeys throws.
// Whatever the object held before is released first, even if the new load then fails.
bool CTimeEntry::Create(std::int32_t timeId, bool forEdit)
{
    Close();
    m_lTimeId = timeId;
    try {
        auto qd = std::make_unique<hvdb::CDaoQueryDef>(&g_pDoc->m_db);
        qd->Create(QString(), QString::asprintf(kTimeEntrySql, timeId));
        auto rs = std::make_unique<hvdb::CDaoRecordset>(&g_pDoc->m_db);
        rs->Open(qd.get(), forEdit ? hvdb::dbOpenDynaset : hvdb::dbOpenSnapshot);
        m_pQueryDef = std::move(qd);
        m_pRecordset = rs.release();
        m_bOwnsRecordset = true;
        ReadKeys();
    } catch (const hvdb::CDaoException &e) {
        Close();
        AfxMessageBox(DaoErrorText("CTimeEntry::Create() %d: %s\n", e));
        return false;
    }
    return true;
}

// Fills the cache from the recordset's current row, so it has to run again whenever the recordset
// moves to another entry. A Null SyncId becomes kNoId. Engine exceptions go to the callers, which
// handle them.
void CTimeEntry::ReadKeys()
{
    const hvdb::Value sync = m_pRecordset->GetFieldValue(QStringLiteral("SyncId"));
    m_lSyncId = sync.isNull() ? hvdb::kNoId : sync.toLong();
    m_dtStartTime = m_pRecordset->GetFieldValue(QStringLiteral("StartTime")).toDate();
    m_dtEndTime = m_pRecordset->GetFieldValue(QStringLiteral("EndTime")).toDate();
    m_lTimeId = m_pRecordset->GetFieldValue(QStringLiteral("TimeId")).toLong();
}

// Can be called repeatedly and on an empty object. The owned recordset is closed and deleted
// before the query definition it was opened on is released; a borrowed one is merely forgotten.
void CTimeEntry::Close()
{
    if (m_bOwnsRecordset && m_pRecordset) {
        if (m_pRecordset->IsOpen())
            m_pRecordset->Close();
        delete m_pRecordset;
    }
    m_pQueryDef.reset();
    m_bOwnsRecordset = false;
    m_pRecordset = nullptr;
    m_lSyncId = hvdb::kNoId;
    m_lTimeId = hvdb::kNoId;
}

bool CTimeEntry::Delete()
{
    try {
        EntryMarkSyncDeleted(m_lSyncId, kTimeTableId);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CTimeEntry::Delete() %d: %s\n", e), MB_ICONSTOP);
        EntryRollback();
        return false;
    }
    return true;
}

void CTimeEntry::CancelEdit()
{
    EntryCancelEdit(m_pRecordset);
}

void CTimeEntry::BeginEdit()
{
    EntryBeginEdit(m_pRecordset);
}

// Rounding comes first because it may write EndTime into the edit buffer, which has to happen
// before the recordset's Update saves that buffer. The edit must therefore still be open when this
// is called.
bool CTimeEntry::Update()
{
    try {
        ApplyRounding();
        try {
            // This inner try covers the stamp alone: a failure here is dropped, while one in
            // rounding, saving or committing reaches the outer handler and is reported.
            if (SyncRecordExists())
                EntryExecute(QString::asprintf(
                    "UPDATE tblSync SET tblSync.ModTime = Now(), tblSync.DirtyBits = 1 "
                    "WHERE (((tblSync.SyncId)=%d));",
                    m_lSyncId));
        } catch (const hvdb::CDaoException &) {
            // The stamp is bookkeeping for the next HotSync; it never stops a save.
        }
        m_pRecordset->Update();
        // Commits on the database's shared workspace, so a transaction has to be open there by
        // now.
        g_pDoc->m_db.workspace()->CommitTrans();
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CTimeEntry::Update() %d: %s\n", e), MB_ICONSTOP);
        return false;
    }
    return true;
}

// With 15-minute rounding, 9:00 to 9:07 is 7 minutes with a remainder of 7, so the end becomes
// 9:00 plus 7 - 7 + 15 minutes, or 9:15. A span that already is a multiple keeps its end
// untouched, seconds included. The minimum is tested on the rounded result and is not rounded
// again: with a minimum of 20 the same entry ends at 9:20.
hvdb::OleDate CTimeEntry::RoundEndTime(const hvdb::OleDate &start, const hvdb::OleDate &end,
                                       int roundTime, int minimumTime)
{
    hvdb::OleDate result = end;
    if (roundTime != 0) {
        // Whole minutes, truncated toward zero as the remainder below is.
        const int minutes = int(0.5 + kMinutesPerDay * (result.days - start.days));
        const int rest = minutes % roundTime;
        if (rest != 0)
            result = plusDays(start, (minutes - rest + roundTime) / kMinutesPerDay);
    }
    // The half minute gives the same tolerance as the rounding above: with a minimum of 30, a span
    // of 29.6 minutes counts as long enough, since 30 is not above 30.1.
    if (minimumTime != 0 && minimumTime > 0.5 + kMinutesPerDay * (result.days - start.days))
        result = plusDays(start, minimumTime / kMinutesPerDay);
    return result;
}

// Compares the cached times, so a time written straight to the recordset is not seen until
// GetTimes or ReadKeys reads it back. EndTime is written only if rounding moved it.
bool CTimeEntry::ApplyRounding()
{
    const hvdb::OleDate end =
        RoundEndTime(m_dtStartTime, m_dtEndTime, g_nRoundTime, g_nMinimumTime);
    if (end.days != m_dtEndTime.days)
        SetEndTime(end);
    return true;
}

// The source values are collected before AddNew, because from then on the fields belong to the new
// row. Times, sync id and extras link are not copied. The cached keys still describe the source
// afterwards, so the caller has to refresh them before saving or marking the copy.
void CTimeEntry::CopyToNew()
{
    static const char *const columns[] = {"Reference",  "ClientId", "ProjectId", "ActivityId",
                                          "CategoryId", "UserId",   "Private"};
    hvdb::Value values[std::size(columns)];
    for (size_t i = 0; i < std::size(columns); ++i)
        values[i] = m_pRecordset->GetFieldValue(QLatin1String(columns[i]));
    m_pRecordset->AddNew();
    for (size_t i = 0; i < std::size(columns); ++i) {
        if (values[i].isNull())
            m_pRecordset->SetFieldValueNull(QLatin1String(columns[i]));
        else
            m_pRecordset->SetFieldValue(QLatin1String(columns[i]), values[i]);
    }
    m_pRecordset->Update();
    // DAO does not make an added row current by itself; the bookmark of the last modified row
    // leads to it.
    m_pRecordset->SetBookmark(m_pRecordset->GetLastModifiedBookmark());
}

// Reads the row again and refreshes the cache as well, so a later ApplyRounding sees the same
// times that are returned here.
bool CTimeEntry::GetTimes(hvdb::OleDate &start, hvdb::OleDate &end)
{
    m_dtStartTime = m_pRecordset->GetFieldValue(QStringLiteral("StartTime")).toDate();
    m_dtEndTime = m_pRecordset->GetFieldValue(QStringLiteral("EndTime")).toDate();
    start = m_dtStartTime;
    end = m_dtEndTime;
    return true;
}

// The cache changes only after the field write succeeded, so an exception leaves the old value in
// it.
void CTimeEntry::SetStartTime(const hvdb::OleDate &start)
{
    m_pRecordset->SetFieldValue(QStringLiteral("StartTime"), start);
    m_dtStartTime = start;
}

void CTimeEntry::SetEndTime(const hvdb::OleDate &end)
{
    m_pRecordset->SetFieldValue(QStringLiteral("EndTime"), end);
    m_dtEndTime = end;
}

// The length is taken before anything is written and then added to the new start, so an entry
// across midnight keeps its shape: 23:00 to 01:00 moved to the 10th ends at 01:00 on the 11th.
bool CTimeEntry::SetDate(const QString &dateText)
{
    QDate date;
    if (!ParseDateOnly(dateText, date)) {
        AfxMessageBox(LoadString(IDS_BAD_DATE), MB_ICONSTOP);
        return false;
    }
    const hvdb::OleDate start = m_pRecordset->GetFieldValue(QStringLiteral("StartTime")).toDate();
    const hvdb::OleDate end = m_pRecordset->GetFieldValue(QStringLiteral("EndTime")).toDate();
    const double length = end.days - start.days;
    // Stored times have no zone: built in UTC, a clock time that the local clock skips on a
    // daylight-saving day is still a valid time (a local one would be invalid and read NULL).
    const hvdb::OleDate newStart =
        hvdb::OleDate::fromDateTime(QDateTime(date, start.time(), Qt::UTC));
    SetStartTime(newStart);
    SetEndTime(plusDays(newStart, length));
    return true;
}

// Null gives an empty text and false, so a caller can tell a missing value from a stored one. For
// the joined names, Null also means that the entry has no matching row in the other table.
bool CTimeEntry::ReadText(const char *column, QString &text) const
{
    const hvdb::Value v = m_pRecordset->GetFieldValue(QLatin1String(column));
    if (v.isNull()) {
        text.clear();
        return false;
    }
    text = v.toString();
    return true;
}

std::int32_t CTimeEntry::ReadId(const char *column) const
{
    const hvdb::Value v = m_pRecordset->GetFieldValue(QLatin1String(column));
    return v.isNull() ? hvdb::kNoId : v.toLong();
}

// kNoId is stored as Null and ReadId turns Null back into kNoId, so "none" survives the round trip
// and the joins find no partner for it.
void CTimeEntry::WriteId(const char *column, std::int32_t id)
{
    if (id == hvdb::kNoId)
        m_pRecordset->SetFieldValueNull(QLatin1String(column));
    else
        m_pRecordset->SetFieldValue(QLatin1String(column), id);
}

bool CTimeEntry::GetReference(QString &reference) const
{
    return ReadText("Reference", reference);
}

// An empty reference is stored as Null, so GetReference then returns false.
void CTimeEntry::SetReference(const QString &reference)
{
    if (reference.isEmpty())
        m_pRecordset->SetFieldValueNull(QStringLiteral("Reference"));
    else
        m_pRecordset->SetFieldValue(QStringLiteral("Reference"), reference);
}

bool CTimeEntry::GetClientName(QString &text) const
{
    return ReadText("ClientName", text);
}
bool CTimeEntry::GetClientCode(QString &text) const
{
    return ReadText("ClientCode", text);
}
bool CTimeEntry::GetProjectName(QString &text) const
{
    return ReadText("ProjectName", text);
}
bool CTimeEntry::GetProjectCode(QString &text) const
{
    return ReadText("ProjectCode", text);
}
bool CTimeEntry::GetActivityName(QString &text) const
{
    return ReadText("ActivityName", text);
}
bool CTimeEntry::GetActivityCode(QString &text) const
{
    return ReadText("ActivityCode", text);
}
bool CTimeEntry::GetUserName(QString &text) const
{
    return ReadText("UserName", text);
}
bool CTimeEntry::GetCategoryName(QString &text) const
{
    return ReadText("CategoryName", text);
}

std::int32_t CTimeEntry::GetClientId() const
{
    return ReadId("ClientId");
}
std::int32_t CTimeEntry::GetProjectId() const
{
    return ReadId("ProjectId");
}
std::int32_t CTimeEntry::GetActivityId() const
{
    return ReadId("ActivityId");
}
std::int32_t CTimeEntry::GetCategoryId() const
{
    return ReadId("CategoryId");
}
void CTimeEntry::SetClientId(std::int32_t id)
{
    WriteId("ClientId", id);
}
void CTimeEntry::SetProjectId(std::int32_t id)
{
    WriteId("ProjectId", id);
}
void CTimeEntry::SetActivityId(std::int32_t id)
{
    WriteId("ActivityId", id);
}
void CTimeEntry::SetCategoryId(std::int32_t id)
{
    WriteId("CategoryId", id);
}

bool CTimeEntry::IsPrivate() const
{
    return m_pRecordset->GetFieldValue(QStringLiteral("Private")).toBool();
}

bool CTimeEntry::IsTimerOn() const
{
    return m_pRecordset->GetFieldValue(QStringLiteral("TimerOn")).toBool();
}

void CTimeEntry::SetPrivate(bool isPrivate)
{
    m_pRecordset->SetFieldValue(QStringLiteral("Private"), isPrivate);
}

int CTimeEntry::GetChargeCode() const
{
    return m_pRecordset->GetFieldValue(QStringLiteral("ChargeCode")).toLong();
}

// The value is narrowed to one byte, so callers have to stay within 0 to 255; 256 would be stored
// as 0.
void CTimeEntry::SetChargeCode(int chargeCode)
{
    m_pRecordset->SetFieldValue(QStringLiteral("ChargeCode"), std::uint8_t(chargeCode));
}

// Unlike the text getters, this leaves the output untouched when it returns false. The column
// comes from tblTimeAux, so an entry without extras reads as Null.
bool CTimeEntry::GetFlatFee(hvdb::Currency &fee) const
{
    const hvdb::Value v = m_pRecordset->GetFieldValue(QStringLiteral("FlatFee"));
    if (v.isNull())
        return false;
    fee = v.toCurrency();
    return true;
}

bool CTimeEntry::GetTimerLastStoppedAt(hvdb::OleDate &when) const
{
    const hvdb::Value v = m_pRecordset->GetFieldValue(QStringLiteral("TimerLastStoppedAt"));
    if (v.isNull())
        return false;
    when = v.toDate();
    return true;
}

void CTimeEntry::SetNoTimeSpan(bool noTimeSpan)
{
    WriteExtra("NoTimeSpan", noTimeSpan);
}

void CTimeEntry::SetTimerLastStoppedAt(const hvdb::OleDate &when)
{
    WriteExtra("TimerLastStoppedAt", when);
}

void CTimeEntry::SetFlatFee(const hvdb::Currency &fee)
{
    WriteExtra("FlatFee", fee);
}

// With a linked extras row, the value goes into the joined recordset's buffer and is saved with
// the entry. Otherwise a new tblTimeAux row is saved here at once through a recordset of its own,
// while the link to it waits in the entry's buffer for the entry's Update.
void CTimeEntry::WriteExtra(const char *column, const hvdb::Value &value)
{
    if (HasTimeAux()) {
        m_pRecordset->SetFieldValue(QLatin1String(column), value);
        return;
    }
    hvdb::CDaoRecordset aux(&g_pDoc->m_db);
    aux.Open(hvdb::dbOpenDynaset,
             QStringLiteral("SELECT * from tblTimeAux WHERE (tblTimeAux.TimeAuxId=0);"));
    aux.AddNew();
    aux.SetFieldValue(QLatin1String(column), value);
    aux.Update();
    // The new row has to be made current before its generated TimeAuxId can be read.
    aux.SetBookmark(aux.GetLastModifiedBookmark());
    const hvdb::Value id = aux.GetFieldValue(QStringLiteral("TimeAuxId"));
    aux.Close();
    m_pRecordset->SetFieldValue(QStringLiteral("tblTime.TimeAuxId"), id);
}

// The returned id may differ from the one passed in, so it replaces the cached id and goes into
// the edit buffer, with kNoId as Null. The entry's edit must be open.
void CTimeEntry::SetHH(bool on)
{
    m_lSyncId = CSyncRecordQuery::SetHH(m_lSyncId, on, kTimeTableId);
    WriteId("SyncId", m_lSyncId);
}

// Having an id is not enough, since the tblSync row itself may be gone; hence the count.
bool CTimeEntry::SyncRecordExists() const
{
    if (m_lSyncId == hvdb::kNoId)
        return false;
    return countsOne(QString::asprintf(
        "SELECT COUNT([SyncId]) AS Exists FROM tblSync WHERE (((tblSync.SyncId)=%d));", m_lSyncId));
}

// Also false when the link points to a row that no longer exists, in which case WriteExtra creates
// a new one and replaces the link.
bool CTimeEntry::HasTimeAux() const
{
    const hvdb::Value id = m_pRecordset->GetFieldValue(QStringLiteral("tblTime.TimeAuxId"));
    if (id.isNull())
        return false;
    return countsOne(QString::asprintf("SELECT COUNT([TimeAuxId]) AS Exists FROM tblTimeAux "
                                       "WHERE (((tblTimeAux.TimeAuxId)=%d));",
                                       id.toLong()));
}

// Opens and saves its own edit directly on the recordset, so the rounding and sync stamp of Update
// do not apply. One reading of the clock serves both EndTime and TimerLastStoppedAt, which keeps
// them equal. Exceptions go to the caller.
void CTimeEntry::StopTimer()
{
    const hvdb::OleDate now = hvdb::OleDate::now();
    m_pRecordset->Edit();
    m_pRecordset->SetFieldValue(QStringLiteral("TimerOn"), false);
    m_pRecordset->SetFieldValue(QStringLiteral("EndTime"), now);
    SetTimerLastStoppedAt(now);
    m_pRecordset->Update();
}

// Each path that starts the timer leaves an edit open with StartTime set, and the common end
// writes EndTime and TimerOn and saves. To continue, the start is placed before now by the time
// already counted: 9:00 to 9:45 resumed at 14:00 becomes 13:15 to 14:00.
int CTimeEntry::StartTimer()
{
    try {
        hvdb::OleDate start, end;
        GetTimes(start, end);
        const double span = end.days - start.days;
        // Leaving the block by return or exception before the commit rolls back everything,
        // including an entry copied on the way.
        hvdb::TransactionGuard transaction(*g_pDoc->m_db.workspace());
        // Taken before the alert is shown, so the time the user spends on the question counts as
        // timer time.
        const hvdb::OleDate now = hvdb::OleDate::now();
        const hvdb::Value noTimeSpan = m_pRecordset->GetFieldValue(QStringLiteral("NoTimeSpan"));
        int result = 1;
        // The type is tested first because the value is Null for an entry without extras, which
        // counts as not set.
        if (noTimeSpan.holds<bool>() && noTimeSpan.toBool()) {
            // A duration, not a span: the timer continues from the time already counted.
            m_pRecordset->Edit();
            m_pRecordset->SetFieldValue(QStringLiteral("StartTime"), plusDays(now, -span));
        } else if (span * 86400.0 > 0) {
            // The entry already holds a span of clock times that a new start would overwrite, so
            // the user decides.
            switch (ShowTimerAlert()) {
            case kTimerAlertAddToTime:
                m_pRecordset->Edit();
                m_pRecordset->SetFieldValue(QStringLiteral("StartTime"), plusDays(now, -span));
                // Marks the entry as a duration, so the next start takes the first branch and does
                // not ask again.
                SetNoTimeSpan(true);
                break;
            case kTimerAlertCreateNewEntry:
                StopTimer();
                // Moves the recordset to the copy, so the Edit that follows opens the new row and
                // no longer the stopped one.
                CopyToNew();
                m_pRecordset->Edit();
                m_pRecordset->SetFieldValue(QStringLiteral("StartTime"), now);
                result = 2;
                break;
            default:
                return 0; // closed: the transaction rolls back
            }
        } else {
            m_pRecordset->Edit();
            m_pRecordset->SetFieldValue(QStringLiteral("StartTime"), now);
        }
        m_pRecordset->SetFieldValue(QStringLiteral("EndTime"), now);
        m_pRecordset->SetFieldValue(QStringLiteral("TimerOn"), true);
        m_pRecordset->Update();
        transaction.commit();
        // Puts the recordset on the row just saved; ReadKeys below reads whichever row is current.
        m_pRecordset->SetBookmark(m_pRecordset->GetLastModifiedBookmark());
        // The entry now stands on the new row: its next save and handheld mark go there, and
        // never to the tblSync row of the entry it was copied from.
        if (result == 2)
            ReadKeys();
        return result;
    } catch (const hvdb::CDaoException &e) {
        // The transaction is rolled back by now; drop what the edit buffer still holds.
        if (m_pRecordset->IsOpen() && m_pRecordset->GetEditMode() != hvdb::dbEditNone)
            m_pRecordset->CancelUpdate();
        AfxMessageBox(DaoErrorText("CTimeEntry::StartTimer() %d: %s\n", e));
        return 0;
    }
}
