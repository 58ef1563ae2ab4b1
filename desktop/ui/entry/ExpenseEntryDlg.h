#pragma once

#include "resources/ControlIds.h"
#include "ui/entry/EntryDlg.h"

#include "core/ExpenseEntry.h"

#include <QString>

#include <cstdint>

class CCategoryEdit;
class CExpenseDetailsPage;
class CExpenseEntryPropSheet;
class CExpenseGeneralByIdQuery;
class CNotesPage;
class CPopupEditCtrl;
class CShortcutEdit;
class QGridLayout;

// "Expense Entry" (template 154): one expense, read and written through the
// CExpenseGeneralByIdQuery recordset of the CExpenseEntry the dialog owns. The upper part holds
// date, amount (CCalcComboBox) with its currency (exact look-up on the code), Receipt and
// Reimbursable, expense type, account, payee, client and project with their codes, trip,
// purpose (with shortcut phrases), Handheld and Private; More reveals the sheet with Details
// (CExpenseDetailsPage: odometers, currency conversion) and Notes (CNotesPage).
//
// A currency chosen in the currency field is written at once, with that currency's rate (a
// currency without a tblCurrency row keeps the entry's rate), and becomes the user's default
// currency for new expenses. A changed odometer distance (ID_ODOMETER_CHANGE, posted by the
// details page) becomes the amount, and the entry moves at once to the user's odometer
// currency with its rate. These writes stay when the dialog is cancelled.
//
// OK checks the date first (string IDS_BAD_DATE, the dialog stays open, nothing written), then
// saves in one transaction the handheld mark, every field, the details and the notes; an
// engine error rolls it all back, is shown as "CExpenseEntryDlg::OnOK() %d: %s" and the dialog
// stays open. Delete asks nothing and writes nothing: the caller deletes the row with its
// tblSync mark in one transaction (the expense grid's DeleteRow), so a failed deletion leaves
// no mark behind.
//
// Modal results: IDOK saved; IDCANCEL cancelled, or the entry could not be loaded; IDC_DELETE
// the caller deletes the entry's tblExpense row and marks its tblSync row deleted.
class CExpenseEntryDlg : public CEntryDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_EXPENSE_ENTRY;

    // Edits expense `expenseId` and returns the modal result above. An entry that cannot be
    // loaded is reported by CExpenseEntry::Create and gives IDCANCEL.
    static int EditEntry(QWidget *parent, std::int32_t expenseId);

    explicit CExpenseEntryDlg(QWidget *pParentWnd = nullptr);
    ~CExpenseEntryDlg() override;

    int DoModal() override;

    // The entry to edit, set by the caller before the dialog runs.
    std::int32_t m_lExpenseId = hvdb::kNoId;

    bool LoadFailed() const { return m_bLoadFailed; }
    CExpenseEntryPropSheet *Sheet() const { return m_pSheet; }
    CExpenseDetailsPage *DetailsPage() const { return m_pDetails; }
    CNotesPage *NotesPage() const { return m_pNotes; }
    CPopupEditCtrl *CurrencyEdit() const { return m_pCurrency; }

    // The handlers, as the commands and notifications call them. Save is OK's work; false when
    // nothing was saved.
    bool Save();
    void OnCurrencyChange();
    void OnOdometerChange();
    void OnDelete();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;

private:
    void BuildControls();
    int BuildLookups(QGridLayout *grid, int row);
    void LoadFields();
    void LoadLookups();
    void ResolveLookups();
    void StoreFields(const hvdb::OleDate &when);
    void ReopenAfterFailedSave();
    // Writes what the currency and odometer changes store at once: the details, then `change`;
    // false (reported) when the engine refused it.
    bool WriteAtOnce(const std::function<void(CExpenseGeneralByIdQuery &)> &change);
    CExpenseGeneralByIdQuery *Record() const;

    CExpenseEntry m_entry;
    CPopupEditCtrl *m_pCurrency;
    CPopupEditCtrl *m_pTypeName;
    CPopupEditCtrl *m_pTypeCode;
    CPopupEditCtrl *m_pAccountName;
    CPopupEditCtrl *m_pAccountCode;
    CPopupEditCtrl *m_pPayeeName;
    CPopupEditCtrl *m_pPayeeCode;
    CPopupEditCtrl *m_pClientName;
    CPopupEditCtrl *m_pClientCode;
    CPopupEditCtrl *m_pProjectName;
    CPopupEditCtrl *m_pProjectCode;
    CCategoryEdit *m_pTrip;
    CShortcutEdit *m_pPurpose;

    // Exchanged with the controls.
    QString m_strDate;
    QString m_strPurpose;
    QString m_strUser;
    QString m_strAmount;
    int m_bHandheld = 0;
    int m_bPrivate = 0;
    int m_bReceipt = 0;
    int m_bReimbursable = 0;

    CExpenseEntryPropSheet *m_pSheet; // a child of the dialog once initialised
    CExpenseDetailsPage *m_pDetails;
    CNotesPage *m_pNotes;
    bool m_bLoadFailed = false;
};
