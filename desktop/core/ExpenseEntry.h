#pragma once

#include "core/MessageBox.h"

#include "hvdb/DaoRecordset.h"

#include <cstdint>
#include <functional>

// The handle on one tblExpense row: opens and closes the edit transaction, saves, puts the
// expense on the handheld or takes it off and marks its tblSync row deleted. Fields are
// written through the recordset itself.
class CExpenseEntry
{
public:
    CExpenseEntry();
    virtual ~CExpenseEntry();
    CExpenseEntry(const CExpenseEntry &) = delete;
    CExpenseEntry &operator=(const CExpenseEntry &) = delete;

    // Takes a caller's recordset positioned on the expense (not owned); it must offer SyncId
    // and ExpenseId.
    virtual bool Attach(hvdb::CDaoRecordset *recordset);
    // Loads the expense through CExpenseGeneralByIdQuery. Reports an engine error, false.
    virtual bool Create(std::int32_t expenseId);
    // Marks the expense's tblSync row deleted with the current user; the caller deletes the
    // row. On an engine error: reports it, rolls back the caller's transaction, false.
    virtual bool Delete();
    virtual void CancelEdit();
    virtual void BeginEdit();
    // Saves and commits (the callers stamp the tblSync row). On an engine error: reports it
    // and returns false with the transaction left open for CancelEdit.
    virtual bool Update();
    // As Update, with `inTransaction` run after the record's save and before the commit (the
    // expense dialog's memo); its engine exceptions are reported the same way, an engine error
    // in the text `format` ("... %d: %s\n") and the message box type `type`.
    bool UpdateWith(const std::function<void()> &inTransaction,
                    const char *format = "CExpenseEntry::Update() %d: %s\n",
                    unsigned type = MB_ICONSTOP);

    // Puts the expense on the handheld or takes it off; the resulting SyncId is written to the
    // row (NULL for none) and kept.
    void SetHH(bool on);
    void Close();

    std::int32_t GetExpenseId() const { return m_lExpenseId; }
    std::int32_t GetSyncId() const { return m_lSyncId; }
    hvdb::CDaoRecordset *GetRecordset() const { return m_pRecordset; }

private:
    void ReadSyncId();

    bool m_bOwnsRecordset = false;
    hvdb::CDaoRecordset *m_pRecordset = nullptr;
    std::int32_t m_lSyncId;
    std::int32_t m_lExpenseId;
};
