#include "ui/grids/DaoCUGDataSource.h"

#include "core/DaoErrorText.h"
#include "core/EntryEdit.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/SyncRecordQuery.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"
#include "hvgrid/GridCell.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Rows the count steps ahead before it asks the engine how many it has reached.
constexpr int kCountWalkSteps = 30;

// Leaves the text of a query that did not open in "badqry.txt" in the current folder: created
// or emptied, never through a symbolic link, readable by its owner only. When the file cannot
// be opened nothing is written and nothing is said.
void WriteBadQueryFile(const QString &sql)
{
    const int fd = ::open("badqry.txt", O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;
    ::fchmod(fd, S_IRUSR | S_IWUSR); // also when the file was there before
    const QByteArray bytes = sql.toUtf8();
    const char *next = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        next += written;
        left -= size_t(written);
    }
    ::close(fd);
}

// A SyncId that names a tblSync row: a long other than the no-id value.
bool NamesSyncRow(const hvdb::Value &syncId)
{
    return syncId.holds<std::int32_t>() && syncId.toLong() != hvdb::kNoId;
}

QByteArray CellFormat(const char *operation, int col, long row)
{
    return QString::asprintf("CDaoCUGDataSource::%s(%d, %ld) %%d: %%s\n", operation, col, row)
        .toUtf8();
}

} // namespace

// The reports waiting for the end of the current event, and the error codes reported so.
struct CDaoCUGDataSource::Reports {
    bool waiting = false;
    QSet<int> shownCodes;
};

CDaoCUGDataSource::SavedPosition::SavedPosition(hvdb::CDaoRecordset *recordset)
    : m_recordset(recordset)
{
    try {
        if (m_recordset && m_recordset->IsOpen() && !m_recordset->IsBOF() && !m_recordset->IsEOF())
            m_bookmark = m_recordset->GetBookmark();
    } catch (const hvdb::CDaoException &) {
        // No current record (it was just deleted): nothing to go back to.
    }
}

CDaoCUGDataSource::SavedPosition::~SavedPosition()
{
    if (!m_bookmark || !m_recordset->IsOpen())
        return;
    try {
        if (!m_recordset->IsBOF() && !m_recordset->IsEOF()
            && m_recordset->GetBookmark() == *m_bookmark)
            return; // still there: the record need not be read again
    } catch (const hvdb::CDaoException &) {}
    try {
        m_recordset->SetBookmark(*m_bookmark);
    } catch (const hvdb::CDaoException &) {
        // The record is gone (deleted through this recordset).
    }
}

CDaoCUGDataSource::CDaoCUGDataSource(std::int32_t tableId)
    : m_lTableId(tableId), m_reports(std::make_shared<Reports>())
{}

CDaoCUGDataSource::~CDaoCUGDataSource()
{
    CDaoCUGDataSource::Close();
}

bool CDaoCUGDataSource::IsOpen() const
{
    return m_pRecordset && m_pRecordset->IsOpen();
}

int CDaoCUGDataSource::Close()
{
    if (m_pRecordset) {
        m_pRecordset->Close();
        m_pRecordset.reset();
    }
    m_lCurrentRow = 0;
    m_reports->shownCodes.clear();
    CellsChanged();
    return 0;
}

int CDaoCUGDataSource::Open(const QString &sql, const Params &params)
{
    Close();
    if (!g_pDoc)
        return 1;
    m_pRecordset = std::make_unique<hvdb::CDaoRecordset>(&g_pDoc->m_db);
    try {
        for (const auto &[name, value] : params)
            m_pRecordset->SetParamValue(name, value);
        m_pRecordset->Open(hvdb::dbOpenDynaset, sql, 0);
    } catch (const hvdb::CDaoException &e) {
        WriteBadQueryFile(sql);
        ReportError("CDaoCUGDataSource::Open() %d: %s\n", e);
        return 1;
    }
    m_lCurrentRow = 0;
    CellsChanged();
    return 0;
}

long CDaoCUGDataSource::GetRowCount()
{
    if (!IsOpen())
        return -1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    try {
        if (rs.IsBOF() && rs.IsEOF())
            return 0;
        try {
            for (int step = 0; step < kCountWalkSteps && !rs.IsEOF(); ++step)
                rs.MoveNext();
        } catch (const hvdb::CDaoException &) {
            // A step that fails ends the walk; the count is what was reached.
        }
        rs.MoveFirst();
        return rs.GetRecordCount();
    } catch (const hvdb::CDaoException &e) {
        ReportError("CDaoCUGDataSource::GetRowCount() %d: %s\n", e);
        return -1;
    }
}

// The rows are found by standing on the last one wanted: the engine reads up to it, however far
// it is, and how many exist then follows from its count. Walking from the current row instead
// would count from a cache that may be stale.
int CDaoCUGDataSource::FetchMoreRows(long known, long wanted, long *found)
{
    long none = 0;
    if (!found)
        found = &none;
    *found = 0;
    if (!IsOpen())
        return -1;
    if (wanted <= 0)
        return 0;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    const long target = known - 1 + wanted;
    try {
        if (target >= rs.GetRecordCount()) {
            const SavedPosition keep(&rs);
            try {
                rs.SetAbsolutePosition(target);
            } catch (const hvdb::CDaoException &e) {
                if (e.code() != hvdb::errInvalidArgument)
                    throw;
                *found = std::clamp(rs.GetRecordCount() - known, 0L, wanted);
                return 1;
            }
        }
        *found = wanted;
        return 0;
    } catch (const hvdb::CDaoException &e) {
        ReportErrorLater("CDaoCUGDataSource::FetchMoreRows() %d: %s\n", e);
        return -1;
    }
}

int CDaoCUGDataSource::GetCell(int col, long row, GridCell *cell)
{
    if (!IsOpen() || col < 0 || row < 0)
        return 1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    try {
        MoveToRow(row);
        m_lCurrentRow = row;
        if (rs.IsEOF() || rs.IsBOF())
            return 1;
        if (rs.GetAbsolutePosition() == row)
            GetCellFromRecord(col, row, cell);
        return 0;
    } catch (const hvdb::CDaoException &e) {
        // A row another program deleted since the grid counted it stays empty.
        if (e.code() != hvdb::errRecordDeleted)
            ReportErrorLater(CellFormat("GetCell", col, row).constData(), e);
        return 1;
    }
}

int CDaoCUGDataSource::DeleteRow(long row)
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    hvdb::CDaoWorkspace &ws = *rs.database()->workspace();
    try {
        ws.BeginTrans();
    } catch (const hvdb::CDaoException &e) {
        ReportError("CDaoCUGDataSource::DeleteRow %d: %s\n", e);
        return 1;
    }
    bool deleted = false;
    try {
        rs.SetAbsolutePosition(row);
        const hvdb::Value syncId = rs.GetFieldValue(QStringLiteral("[SyncId]"));
        if (NamesSyncRow(syncId))
            EntryMarkSyncDeleted(syncId.toLong(), m_lTableId);
        rs.Delete();
        deleted = true;
        ws.CommitTrans();
    } catch (const hvdb::CDaoException &e) {
        try {
            ws.Rollback();
        } catch (const hvdb::CDaoException &) {}
        if (deleted)
            RealignAfterFailedDelete();
        if (e.code() == hvdb::errRelatedRecords)
            AfxMessageBox(LoadString(IDS_DELETE_INTEGRITY), MB_ICONSTOP);
        else
            ReportError("CDaoCUGDataSource::DeleteRow %d: %s\n", e);
        return 1;
    }
    CellsChanged();
    return 0;
}

// The recordset let go of the record when it deleted it, and the rollback brought the record
// back: the query is read again so that grid row n is record n once more.
void CDaoCUGDataSource::RealignAfterFailedDelete()
{
    try {
        m_pRecordset->Requery();
    } catch (const hvdb::CDaoException &) {
        // The failure being reported already tells the user the database is in trouble.
    }
    m_lCurrentRow = 0;
    CellsChanged();
}

int CDaoCUGDataSource::Requery()
{
    m_lCurrentRow = 0;
    m_reports->shownCodes.clear();
    if (!IsOpen())
        return 0;
    int answer = 0;
    try {
        m_pRecordset->Requery();
    } catch (const hvdb::CDaoException &e) {
        ReportError("CDaoCUGDataSource::Requery() %d: %s\n", e);
        answer = 1;
    }
    CellsChanged();
    return answer;
}

int CDaoCUGDataSource::FieldOperation(const char *format, long row,
                                      const std::function<void()> &work)
{
    if (!IsOpen())
        return 1;
    std::optional<hvdb::CDaoException> failure;
    {
        const SavedPosition keep(m_pRecordset.get());
        try {
            PositionOnRow(row);
            work();
        } catch (const hvdb::CDaoException &e) {
            failure = e;
        }
    }
    // Shown once the position is back, so that the paints under the box find it as it was.
    if (failure) {
        ReportError(format, *failure);
        return 1;
    }
    return 0;
}

int CDaoCUGDataSource::SetRowField(long row, const QString &field, const hvdb::Value &value)
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    if (!rs.CanUpdate())
        return 2;
    const int answer = FieldOperation("CDaoCUGDataSource::SetRowField() %d: %s\n", row, [&] {
        rs.Edit();
        try {
            rs.SetFieldValue(field, value);
            rs.Update();
        } catch (const hvdb::CDaoException &) {
            if (rs.GetEditMode() != hvdb::dbEditNone)
                rs.CancelUpdate();
            throw;
        }
        MarkRecordChanged();
    });
    CellsChanged();
    return answer;
}

int CDaoCUGDataSource::SetRowField(long row, const QString &field, long value)
{
    return SetRowField(row, field,
                       value == hvdb::kNoId ? hvdb::Value() : hvdb::Value(std::int32_t(value)));
}

int CDaoCUGDataSource::GetRowField(long row, const QString &field, hvdb::Value *value)
{
    return FieldOperation("CDaoCUGDataSource::GetRowField() %d: %s\n", row,
                          [&] { *value = m_pRecordset->GetFieldValue(field); });
}

int CDaoCUGDataSource::GetRowBookmark(long row, hvdb::Value *bookmark)
{
    return FieldOperation("CDaoCUGDataSource::GetRowBookmark() %d: %s\n", row, [&] {
        const hvdb::CDaoRecordset::Bookmark b = m_pRecordset->GetBookmark();
        *bookmark = hvdb::Value(QByteArray(reinterpret_cast<const char *>(&b), sizeof b));
    });
}

int CDaoCUGDataSource::GetCellSelectedString(int col, long row, QString *text)
{
    if (!IsOpen() || col < 0 || row < 0)
        return 1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    if (rs.IsEOF() || rs.IsBOF())
        return 1;
    int answer = 1;
    std::optional<hvdb::CDaoException> failure;
    {
        const SavedPosition keep(&rs);
        try {
            text->clear();
            PositionOnRow(row);
            answer = GetCellCopyText(col, row, text);
        } catch (const hvdb::CDaoException &e) {
            failure = e;
        }
    }
    if (failure) {
        ReportError(CellFormat("GetCellSelectedString", col, row).constData(), *failure);
        return 1;
    }
    return answer;
}

std::int32_t CDaoCUGDataSource::SetHH(bool on)
{
    if (!IsOpen())
        return hvdb::kNoId;
    std::int32_t syncId = hvdb::kNoId;
    try {
        const hvdb::Value value = m_pRecordset->GetFieldValue(QStringLiteral("SyncId"));
        if (!value.isNull())
            syncId = value.toLong();
    } catch (const hvdb::CDaoException &e) {
        ReportError("CDaoCUGDataSource::SetHH() %d: %s\n", e);
        return hvdb::kNoId;
    }
    return CSyncRecordQuery::SetHH(syncId, on, m_lTableId);
}

void CDaoCUGDataSource::GetCellFromRecord(int, long, GridCell *) {}

int CDaoCUGDataSource::GetCellCopyText(int, long, QString *)
{
    return -1;
}

void CDaoCUGDataSource::MoveToRow(long row)
{
    if (row == 0)
        m_pRecordset->MoveFirst();
    else
        m_pRecordset->SetAbsolutePosition(row);
}

void CDaoCUGDataSource::PositionOnRow(long row)
{
    if (row != 0 && row == m_lCurrentRow && m_pRecordset->GetAbsolutePosition() == row)
        return;
    MoveToRow(row);
}

void CDaoCUGDataSource::MarkRecordChanged()
{
    try {
        const hvdb::Value syncId = m_pRecordset->GetFieldValue(QStringLiteral("SyncId"));
        if (syncId.isNull())
            return;
        EntryExecute(QString::asprintf("UPDATE tblSync SET tblSync.ModTime = Now(), "
                                       "tblSync.DirtyBits = 1 WHERE (((tblSync.SyncId)=%d));",
                                       syncId.toLong()));
    } catch (const hvdb::CDaoException &) {
        // Only a hint for the next HotSync: the write itself stands.
    }
}

void CDaoCUGDataSource::ReportError(const char *format, const hvdb::CDaoException &e)
{
    AfxMessageBox(DaoErrorText(format, e), MB_ICONSTOP);
}

void CDaoCUGDataSource::ReportErrorLater(const char *format, const hvdb::CDaoException &e)
{
    Reports &reports = *m_reports;
    if (reports.waiting || reports.shownCodes.contains(e.code()))
        return;
    reports.shownCodes.insert(e.code());
    const QString text = DaoErrorText(format, e);
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        AfxMessageBox(text, MB_ICONSTOP);
        return;
    }
    reports.waiting = true;
    const std::weak_ptr<Reports> weak = m_reports;
    QMetaObject::invokeMethod(
        app,
        [weak, text] {
            AfxMessageBox(text, MB_ICONSTOP);
            if (const auto alive = weak.lock())
                alive->waiting = false;
        },
        Qt::QueuedConnection);
}
