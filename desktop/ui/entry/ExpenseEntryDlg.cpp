// The expense entry dialog: its controls, initialisation, loading, saving and entry point. The
// currency and odometer changes and Delete are in ExpenseEntryDlgCommands.cpp.
#include "ui/entry/ExpenseEntryDlg.h"

#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "ui/controls/CalcComboBox.h"
#include "ui/controls/CategoryEdit.h"
#include "ui/controls/DateComboBox.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/entry/ExpenseDetailsPage.h"
#include "ui/entry/ExpenseEntryPropSheet.h"
#include "ui/entry/NotesPage.h"
#include "ui/entry/ShortcutEdit.h"
#include "ui/framework/DataExchange.h"

#include "core/CategoryRecord.h"
#include "core/DaoErrorText.h"
#include "core/EntryTimeText.h"
#include "core/ExpenseGeneralByIdQuery.h"
#include "core/Globals.h"
#include "core/MemoRecord.h"
#include "core/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// A null param leaves the control's own parameter name in place, as the look-ups by name do; those
// by code pass "[strCode]".
CPopupEditCtrl *lookupEdit(QWidget *parent, int nID, const char *query, const char *param)
{
    auto *edit = new CPopupEditCtrl(nID, parent);
    edit->m_strQuery = QLatin1String(query);
    if (param)
        edit->m_strParamName = QLatin1String(param);
    return edit;
}

} // namespace

CExpenseEntryDlg::CExpenseEntryDlg(QWidget *pParentWnd)
    : CEntryDlg(IDD, pParentWnd), m_pSheet(new CExpenseEntryPropSheet),
      m_pDetails(new CExpenseDetailsPage), m_pNotes(new CNotesPage)
{
    setWindowTitle(QStringLiteral("Expense Entry"));
    BuildControls();
    // The pages go into the sheet now, but the sheet itself gets its parent only when OnInitDialog
    // places it.
    m_pSheet->AddPage(m_pDetails);
    m_pSheet->AddPage(m_pNotes);

    OnCommand(IDC_DELETE, [this] { OnDelete(); });
    OnCommand(ID_ODOMETER_CHANGE, [this] { OnOdometerChange(); });
    // Qt does not support exceptions that leave a slot, so a failure in the handler is reported
    // here and goes no further.
    connect(m_pCurrency, &CPopupEditCtrl::entryChanged, this, [this] {
        try {
            OnCurrencyChange();
        } catch (const std::exception &e) {
            AfxReportException(e);
        }
    });
}

CExpenseEntryDlg::~CExpenseEntryDlg()
{
    // A sheet that never became the dialog's child (the dialog never initialised) is deleted
    // here, with its pages.
    if (!m_pSheet->parent())
        delete m_pSheet;
}

void CExpenseEntryDlg::BuildControls()
{
    auto *grid = new QGridLayout(this);
    auto *date = new CDateComboBox(IDC_EXPENSE_ENTRY_DATE, this);
    QLabel *dateLabel = AddStatic(QStringLiteral("Da&te:"));
    SetBuddy(dateLabel, date);
    auto *amount = new CCalcComboBox(IDC_EXPENSE_AMOUNT, this);
    QLabel *amountLabel = AddStatic(QStringLiteral("A&mount:"));
    SetBuddy(amountLabel, amount);
    m_pCurrency = lookupEdit(this, IDC_EXPENSE_CURRENCY, "qryGetCurrenciesLike", nullptr);
    m_pCurrency->m_strDisplayField = QStringLiteral("[Code]");
    m_pCurrency->m_bExactMatch = true;
    m_pCurrency->setAccessibleName(QStringLiteral("Currency"));
    m_pCurrency->setFixedWidth(MapDialogSize(40, 0).width());

    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(amount, 1);
    amountRow->addWidget(m_pCurrency);
    amountRow->addSpacing(8);
    amountRow->addWidget(AddCheckBox(IDC_EXPENSE_RECEIPT, QStringLiteral("&Receipt:")));
    amountRow->addWidget(AddCheckBox(IDC_EXPENSE_REIMBURSABLE, QStringLiteral("Re&imbursable:")));
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(date, 0, 1, 1, 2);
    grid->addWidget(amountLabel, 1, 0);
    grid->addLayout(amountRow, 1, 1, 1, 2);
    // Date and amount take rows 0 and 1, so the look-ups start at 2. Five pairs, trip, purpose and
    // the row of checks bring the count to 10, which the button column below uses as its row span.
    const int rows = BuildLookups(grid, 2);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
    buttons->addWidget(AddButton(IDCANCEL, QStringLiteral("Cancel")));
    buttons->addWidget(AddButton(IDC_DELETE, QStringLiteral("&Delete")));
    buttons->addStretch(1);
    buttons->addWidget(AddButton(IDC_MORE_LESS, MoreText()));
    grid->addLayout(buttons, 0, 3, rows, 1);
    grid->setColumnMinimumWidth(1, MapDialogSize(120, 0).width());
    grid->setHorizontalSpacing(MapDialogSize(4, 0).width());
    grid->setColumnStretch(1, 1);

    // The divider stays out of the grid, so the layout neither reserves room for it nor moves it.
    // OnInitDialog sets its position once the layout is gone.
    auto *divider = new QLabel(this);
    divider->setObjectName(QString::number(IDC_DIVIDER));
    divider->hide();
}

// The look-up pairs, trip, purpose, the two checks and the user, from row `row` of the dialog's
// grid on; returns the number of rows used by then.
int CExpenseEntryDlg::BuildLookups(QGridLayout *grid, int row)
{
    m_pTypeName = lookupEdit(this, IDC_EXPENSE_TYPE_NAME, "qryGetExpenseTypesLike", nullptr);
    m_pTypeCode = lookupEdit(this, IDC_EXPENSE_TYPE_CODE, "qryGetExpenseTypeByCode", "[strCode]");
    m_pAccountName = lookupEdit(this, IDC_ACCOUNT_NAME, "qryGetPaidBysLike", nullptr);
    m_pAccountCode = lookupEdit(this, IDC_ACCOUNT_CODE, "qryGetPaidByByCode", "[strCode]");
    m_pPayeeName = lookupEdit(this, IDC_PAYEE_NAME, "qryGetVendorsLike", nullptr);
    m_pPayeeCode = lookupEdit(this, IDC_PAYEE_CODE, "qryGetVendorByCode", "[strCode]");
    m_pClientName = lookupEdit(this, IDC_CLIENT_NAME, "qryGetClientsLike", nullptr);
    m_pClientCode = lookupEdit(this, IDC_CLIENT_CODE, "qryGetClientByCode", "[strCode]");
    m_pProjectName = lookupEdit(this, IDC_PROJECT_NAME, "qryGetProjectPopup", nullptr);
    m_pProjectCode = lookupEdit(this, IDC_PROJECT_CODE, "qryGetProjectByCodePopup", "[strCode]");
    const struct {
        int label;
        CPopupEditCtrl *name;
        CPopupEditCtrl *code;
    } pairs[] = {{IDC_ENTRY_EXPENSE_TYPE_LABEL, m_pTypeName, m_pTypeCode},
                 {IDC_ENTRY_ACCOUNT_LABEL, m_pAccountName, m_pAccountCode},
                 {IDC_ENTRY_PAYEE_LABEL, m_pPayeeName, m_pPayeeCode},
                 {IDC_ENTRY_CLIENT_LABEL, m_pClientName, m_pClientCode},
                 {IDC_ENTRY_PROJECT_LABEL, m_pProjectName, m_pProjectCode}};
    // The labels are created empty because their texts depend on the alias globals, which
    // OnInitDialog puts in. Each pass uses one grid row: label, name, code.
    for (const auto &p : pairs) {
        CPopupEditCtrl::MakePair(p.name, p.code);
        grid->addWidget(AddStatic(QString(), p.label), row, 0);
        grid->addWidget(p.name, row, 1);
        grid->addWidget(p.code, row, 2);
        p.code->setFixedWidth(MapDialogSize(48, 0).width());
        ++row;
    }
    // Both project edits use the client's name edit as their filter edit, so the client pair has
    // to exist before these lines.
    m_pProjectName->m_pFilterEdit = m_pClientName;
    m_pProjectCode->m_pFilterEdit = m_pClientName;

    m_pTrip = new CCategoryEdit(IDC_EXPENSE_TRIP, this);
    m_pTrip->m_strQuery = QStringLiteral("qryGetCategoriesExpenseLike");
    m_pTrip->m_lTableId = kExpenseCategoryTableId;
    QLabel *tripLabel = AddStatic(QStringLiteral("T&rip:"));
    SetBuddy(tripLabel, m_pTrip);
    grid->addWidget(tripLabel, row, 0);
    grid->addWidget(m_pTrip, row, 1, 1, 2);
    ++row;
    m_pPurpose = new CShortcutEdit(IDC_EXPENSE_PURPOSE, this);
    QLabel *purposeLabel = AddStatic(QStringLiteral("P&urpose:"));
    SetBuddy(purposeLabel, m_pPurpose);
    grid->addWidget(purposeLabel, row, 0);
    grid->addWidget(m_pPurpose, row, 1, 1, 2);
    ++row;

    auto *checks = new QHBoxLayout;
    checks->addWidget(AddCheckBox(IDC_HANDHELD, QStringLiteral("&Handheld")));
    checks->addWidget(AddCheckBox(IDC_PRIVATE, QStringLiteral("&Private")));
    checks->addStretch(1);
    checks->addWidget(AddStatic(QStringLiteral("User:")));
    checks->addSpacing(4);
    QLabel *user = AddStatic(QString(), IDC_EXPENSE_ENTRY_USER);
    user->setMinimumWidth(MapDialogSize(50, 0).width());
    checks->addWidget(user);
    grid->addLayout(checks, row, 1, 1, 2);
    return row + 1;
}

int CExpenseEntryDlg::DoModal()
{
    // Initialising before exec lets a failed load return without the dialog ever being shown. The
    // flag is needed because EndDialog, called before exec has started, has no running loop to
    // end.
    EnsureInitialized();
    if (m_bLoadFailed)
        return IDCANCEL;
    return exec();
}

bool CExpenseEntryDlg::OnInitDialog()
{
    CEntryDlg::OnInitDialog();
    // The expense id must be set by now: the notes query here and the entry opened below both
    // depend on it.
    m_pNotes->SetSQL(CMemoRecord::ExpenseNotesSql(m_lExpenseId));
    FreezeLayout();
    // The frozen layout is the whole upper part, so the divider goes at its bottom edge and the
    // sheet below it. If the frozen size is 420 by 260, the divider lies at y = 260 and the sheet
    // is 400 wide at x = 10. PlaceSheet then finds 409 + 11 = 420, so the width does not change
    // and only the height grows.
    GetDlgItem(IDC_DIVIDER)->setGeometry(0, height(), width(), 0);
    PlaceSheet(m_pSheet, IDC_DIVIDER, QSize(width() - 20, MapDialogSize(0, 96).height()));

    SetDlgItemText(IDC_ENTRY_CLIENT_LABEL, g_strAliasClient + u':');
    SetDlgItemText(IDC_ENTRY_PROJECT_LABEL, g_strAliasProject + u':');
    SetDlgItemText(IDC_ENTRY_EXPENSE_TYPE_LABEL, g_strAliasExpenseType + u':');
    SetDlgItemText(IDC_ENTRY_ACCOUNT_LABEL, g_strAliasPaidby + u':');
    SetDlgItemText(IDC_ENTRY_PAYEE_LABEL, g_strAliasPayee + u':');

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = m_entry.Create(m_lExpenseId);
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        // The fields stay unfilled on this path, since there is no loaded record to read. The flag
        // makes DoModal return at once and Save refuse.
        m_bLoadFailed = true;
        EndDialog(IDCANCEL);
        return true;
    }
    // LoadFields dereferences the record, so it may run only after a successful Create. The expand
    // state comes after PlaceSheet because its first call measures the full size with the sheet in
    // it.
    LoadFields();
    ApplyExpandState(IDC_DIVIDER, StoredExpandState());
    return true;
}

// Covers only the plain texts and checks. Look-ups, trip and currency carry an id besides their
// text and are filled through SetItem, and the details page handles its own boxes. Date and amount
// pass as text, so their parsing is left to Save and StoreFields.
void CExpenseEntryDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_EXPENSE_ENTRY_DATE, m_strDate);
    DDX_Text(pDX, IDC_EXPENSE_PURPOSE, m_strPurpose);
    DDX_Text(pDX, IDC_EXPENSE_ENTRY_USER, m_strUser);
    DDX_Text(pDX, IDC_EXPENSE_AMOUNT, m_strAmount);
    DDX_Check(pDX, IDC_HANDHELD, m_bHandheld);
    DDX_Check(pDX, IDC_PRIVATE, m_bPrivate);
    DDX_Check(pDX, IDC_EXPENSE_RECEIPT, m_bReceipt);
    DDX_Check(pDX, IDC_EXPENSE_REIMBURSABLE, m_bReimbursable);
}

CExpenseGeneralByIdQuery *CExpenseEntryDlg::Record() const
{
    // The cast is unchecked and relies on m_entry holding a recordset of exactly this kind.
    return static_cast<CExpenseGeneralByIdQuery *>(m_entry.GetRecordset());
}

void CExpenseEntryDlg::LoadFields()
{
    const CExpenseGeneralByIdQuery &rs = *Record();
    LoadLookups();
    m_pTrip->SetItem(rs.m_CategoryName, rs.m_CategoryId);
    m_pCurrency->SetItem(rs.m_CurrencySymbol, rs.m_CurrencyId);
    // Filling the field from the record is not an edit by the user, so the modified mark is
    // cleared.
    m_pCurrency->setModified(false);
    m_strPurpose = rs.m_BusinessPurpose;
    // The handheld check has no field of its own in the record: any SyncId other than the no-id
    // value shows as checked. Save passes the check back through SetHH.
    m_bHandheld = m_entry.GetSyncId() != hvdb::kNoId ? 1 : 0;
    m_bPrivate = rs.m_Private ? 1 : 0;
    m_bReceipt = rs.m_IsReceipt ? 1 : 0;
    m_bReimbursable = rs.m_IsReimburseable ? 1 : 0;
    m_strDate = FormatEntryDate(rs.m_ExpenseTime);
    m_strUser = rs.m_UserName;
    m_strAmount = FormatAmount(rs.m_ExpenseAmount);
    // Moves the members set above into the controls, so it has to come after all of them.
    UpdateData(false);
    m_pDetails->LoadFromRecord(rs);
}

void CExpenseEntryDlg::LoadLookups()
{
    const CExpenseGeneralByIdQuery &rs = *Record();
    const struct {
        CPopupEditCtrl *name;
        CPopupEditCtrl *code;
        const QString &nameText;
        const QString &codeText;
        std::int32_t id;
    } pairs[] = {
        {m_pTypeName, m_pTypeCode, rs.m_ExpenseTypeName, rs.m_ExpenseTypeCode, rs.m_ExpenseTypeId},
        {m_pAccountName, m_pAccountCode, rs.m_PaidByName, rs.m_PaidByCode, rs.m_PaidById},
        {m_pPayeeName, m_pPayeeCode, rs.m_VendorName, rs.m_VendorCode, rs.m_VendorId},
        {m_pClientName, m_pClientCode, rs.m_ClientName, rs.m_ClientCode, rs.m_ClientId},
        {m_pProjectName, m_pProjectCode, rs.m_ProjectName, rs.m_ProjectCode, rs.m_ProjectId},
    };
    // Both edits of a pair get the same id, which is why StoreFields asks only the name edit for
    // it.
    for (const auto &p : pairs) {
        p.name->SetItem(p.nameText, p.id);
        p.code->SetItem(p.codeText, p.id);
    }
}

void CExpenseEntryDlg::ResolveLookups()
{
    // Save calls this before StoreFields reads the ids, so that text left in an edit is resolved
    // first. The search covers every CPopupEditCtrl below the dialog, the currency edit as well as
    // the pairs.
    for (CPopupEditCtrl *edit : findChildren<CPopupEditCtrl *>())
        edit->ResolveText();
}

// Every field of the open edit but the handheld mark; the engine's exceptions pass on.
void CExpenseEntryDlg::StoreFields(const hvdb::OleDate &when)
{
    CExpenseGeneralByIdQuery &rs = *Record();
    rs.m_ExpenseTime = when;
    rs.m_BusinessPurpose = m_strPurpose;
    rs.m_Private = m_bPrivate != 0;
    rs.m_IsReceipt = m_bReceipt != 0;
    rs.m_IsReimburseable = m_bReimbursable != 0;
    // The no-id value of an emptied field is stored as NULL.
    rs.m_ExpenseTypeId = m_pTypeName->GetEntryId();
    rs.m_PaidById = m_pAccountName->GetEntryId();
    rs.m_VendorId = m_pPayeeName->GetEntryId();
    rs.m_ClientId = m_pClientName->GetEntryId();
    rs.m_ProjectId = m_pProjectName->GetEntryId();
    rs.m_CategoryId = m_pTrip->GetEntryId();
    // The page reads its boxes again and writes odometers and rate into the same open edit, so it
    // must be called between BeginEdit and the update.
    m_pDetails->StoreToRecord(rs);
    // Read as a number: what is not one stores 0.
    hvdb::Currency amount;
    if (!ParseAmount(m_strAmount, amount))
        amount = hvdb::Currency{};
    rs.m_ExpenseAmount = amount;
}

bool CExpenseEntryDlg::Save()
{
    // Saving with Enter does not move the focus, so an odometer box still being edited has not
    // reported its change. It is handled here, before UpdateData reads the controls.
    OnOdometerChange();
    if (m_bLoadFailed || !UpdateData(true))
        return false;
    ResolveLookups();
    // The date is checked before the edit begins: a refused save leaves the entry, its
    // handheld mark and its SyncId as they were.
    hvdb::OleDate when;
    if (!ParseDateAndTime(m_strDate, when)) {
        AfxMessageBox(LoadString(IDS_BAD_DATE), MB_ICONSTOP);
        return false;
    }
    try {
        // The edit must be open before the handheld mark and the fields are set. An engine
        // exception from any of the three steps ends in the same message and reopening.
        m_entry.BeginEdit();
        m_entry.SetHH(m_bHandheld != 0);
        StoreFields(when);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CExpenseEntryDlg::OnOK() %d: %s\n", e));
        ReopenAfterFailedSave();
        return false;
    }
    // The notes are saved by the callback given to UpdateWith, not by a separate call afterwards,
    // so one result decides whether the dialog may close.
    if (!m_entry.UpdateWith([this] { m_pNotes->SaveMemo(); }, "CExpenseEntryDlg::OnOK() %d: %s\n",
                            MB_OK)) {
        ReopenAfterFailedSave();
        return false;
    }
    return true;
}

void CExpenseEntryDlg::ReopenAfterFailedSave()
{
    // The rollback undid the handheld mark, but the entry still holds the SyncId that the mark
    // answered; reopening reads the one the row keeps, so the next save marks the right row.
    m_entry.CancelEdit();
    // LoadFields is not called again, so the user's input stays in the controls for another try.
    // If the entry cannot be reopened, the flag blocks any further save and the dialog ends as
    // cancelled.
    if (!m_entry.Create(m_lExpenseId)) {
        m_bLoadFailed = true;
        EndDialog(IDCANCEL);
    }
}

void CExpenseEntryDlg::OnOK()
{
    // A refused or failed save leaves the dialog open, unless reopening the entry failed and has
    // already ended it.
    if (Save())
        EndDialog(IDOK);
}

int CExpenseEntryDlg::EditEntry(QWidget *parent, std::int32_t expenseId)
{
    CExpenseEntryDlg dlg(parent);
    // Has to be set between construction and DoModal, because initialisation reads the id and
    // nothing reloads the fields later.
    dlg.m_lExpenseId = expenseId;
    return dlg.DoModal();
}
