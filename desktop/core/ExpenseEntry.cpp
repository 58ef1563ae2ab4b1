/*
 * Manages one expense row through a recordset that is either borrowed (Attach) or owned (Create).
 * An edit runs from BeginEdit over field writes and SetHH to Update, which commits, or to
 * CancelEdit, which rolls back. After a failed Update the transaction is still open, so CancelEdit
 * must follow. Close forgets the row but does not end a transaction.
 */
#include "core/ExpenseEntry.h"

#include "core/EntryEdit.h"
#include "core/ExpenseGeneralByIdQuery.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/SyncRecordQuery.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"

#include <memory>

CExpenseEntry::CExpenseEntry() : m_lSyncId(hvdb::kNoId), m_lExpenseId(hvdb::kNoId) {}

CExpenseEntry::~CExpenseEntry()
{
    Close();
}

void CExpenseEntry::ReadSyncId()
{
    // A row that is not on the handheld has NULL here, kept as hvdb::kNoId.
    const hvdb::Value sync = m_pRecordset->GetFieldValue(QStringLiteral("SyncId"));
    m_lSyncId = sync.isNull() ? hvdb::kNoId : sync.toLong();
}

bool CExpenseEntry::Attach(hvdb::CDaoRecordset *recordset)
{
    // Releases an owned recordset first and resets both ids, so nothing of the previous row
    // survives a failure below.
    Close();
    m_pRecordset = recordset;
    try {
        ReadSyncId();
        m_lExpenseId = m_pRecordset->GetFieldValue(QStringLiteral("ExpenseId")).toLong();
    } catch (const hvdb::CDaoException &) {
        Close();
        return false;
    }
    return true;
}

bool CExpenseEntry::Create(std::int32_t expenseId)
{
    Close();
    m_lExpenseId = expenseId;
    try {
        auto rs = std::make_unique<CExpenseGeneralByIdQuery>(&g_pDoc->m_db);
        rs->m_lEntryIdParam = expenseId;
        rs->Open();
        // Ownership passes only after Open succeeds; if Open throws, the unique_ptr frees the
        // recordset. Should ReadSyncId throw, Close deletes it through the flag set here.
        m_pRecordset = rs.release();
        m_bOwnsRecordset = true;
        ReadSyncId();
    } catch (const hvdb::CDaoException &e) {
        Close();
        AfxMessageBox(DaoErrorText("CExpenseEntry::Create() %d: %s\n", e));
        return false;
    }
    return true;
}

bool CExpenseEntry::Delete()
{
    try {
        EntryMarkSyncDeleted(m_lSyncId, kExpenseTableId);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CExpenseEntry::Delete() %d: %s\n", e), MB_ICONSTOP);
        EntryRollback();
        return false;
    }
    return true;
}

void CExpenseEntry::CancelEdit()
{
    EntryCancelEdit(m_pRecordset);
}

void CExpenseEntry::BeginEdit()
{
    EntryBeginEdit(m_pRecordset);
}

bool CExpenseEntry::Update()
{
    return UpdateWith({});
}

bool CExpenseEntry::UpdateWith(const std::function<void()> &inTransaction, const char *format,
                               unsigned type)
{
    try {
        m_pRecordset->Update();
        // Runs while the saved row is still uncommitted, so an engine exception here skips the
        // commit and a later CancelEdit undoes both changes.
        if (inTransaction)
            inTransaction();
        g_pDoc->m_db.workspace()->CommitTrans();
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText(format, e), type);
        return false;
    }
    return true;
}

void CExpenseEntry::SetHH(bool on)
{
    // The id can change here, so it has to be stored in the row as well. The row keeps it only
    // once the pending edit is saved by Update.
    m_lSyncId = CSyncRecordQuery::SetHH(m_lSyncId, on, kExpenseTableId);
    // A bound recordset saves its members, so the member is the column to write there.
    if (auto *bound = dynamic_cast<CExpenseGeneralByIdQuery *>(m_pRecordset)) {
        bound->m_SyncId = m_lSyncId; // the no-id value is stored as NULL
    } else if (m_lSyncId == hvdb::kNoId) {
        m_pRecordset->SetFieldValueNull(QStringLiteral("SyncId"));
    } else {
        m_pRecordset->SetFieldValue(QStringLiteral("SyncId"), m_lSyncId);
    }
}

void CExpenseEntry::Close()
{
    // A borrowed recordset is neither closed nor deleted, only forgotten. The resets below make a
    // second call harmless, which the destructor relies on.
    if (m_bOwnsRecordset && m_pRecordset) {
        if (m_pRecordset->IsOpen())
            m_pRecordset->Close();
        delete m_pRecordset;
    }
    m_bOwnsRecordset = false;
    m_pRecordset = nullptr;
    m_lSyncId = hvdb::kNoId;
    m_lExpenseId = hvdb::kNoId;
}
