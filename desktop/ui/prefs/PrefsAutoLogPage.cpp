/*
 * Carries two ids, the expense type and the currency, between the program's globals and two lookup
 * fields. The constructor builds the fields and gives them the stored ids, OnInitDialog adds the
 * matching texts from the database, and OnApply resolves what was typed and writes the ids back.
 * Both of these reach the database through g_pDoc, so a document has to be there before the page
 * is shown.
 */
#include "ui/prefs/PrefsAutoLogPage.h"

#include "core/AutoLogLookup.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/ControlIds.h"
#include "ui/controls/PopupEditCtrl.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CPrefsAutoLogPage::CPrefsAutoLogPage()
    : CPropertyPage(IDD_PREFS_AUTOLOG, tr("Automobile log")),
      m_pExpenseType(new CPopupEditCtrl(IDC_AUTOLOG_EXPENSE_TYPE, this)),
      m_pCurrency(new CPopupEditCtrl(IDC_AUTOLOG_CURRENCY, this))
{
    m_pExpenseType->m_strQuery = QStringLiteral("qryGetExpenseTypesLike");
    m_pCurrency->m_strQuery = QStringLiteral("qryGetCurrenciesLike");
    m_pCurrency->m_strDisplayField = QStringLiteral("[Code]");
    m_pCurrency->m_bExactMatch = true;
    // Only the ids are set here; the texts need the database and follow in OnInitDialog, which can
    // report an error.
    m_pExpenseType->SetEntryId(g_lOdometerExpenseTypeId);
    m_pCurrency->SetEntryId(g_lOdometerCurrencyId);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const std::pair<const char *, CPopupEditCtrl *> rows[] = {{"Expense Type", m_pExpenseType},
                                                              {"Reimbursement rate", m_pCurrency}};
    for (const auto &[text, edit] : rows) {
        QLabel *label = AddStatic(QString::fromLatin1(text));
        SetBuddy(label, edit);
        form->addRow(label, edit);
    }
    layout->addLayout(form);
    QPushButton *clear = AddButton(IDC_CLEAR_ODOMETER, tr("Clear Odometer Memory"));
    // A push button in a dialog is auto-default in Qt, so without this Enter could press it and
    // wipe the reading.
    clear->setAutoDefault(false);
    auto *remember =
        AddStatic(tr("The program remembers your last odometer setting automatically."));
    remember->setWordWrap(true);
    auto *odometer = new QHBoxLayout;
    odometer->addWidget(clear);
    odometer->addWidget(remember, 1);
    layout->addLayout(odometer);
    layout->addStretch(1);

    OnCommand(IDC_CLEAR_ODOMETER, [] { g_fLastOdometer = 0; });
}

bool CPrefsAutoLogPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    try {
        // When no name is found for the id, the field is left as the constructor set it.
        if (const auto name = ExpenseTypeNameById(&g_pDoc->m_db, g_lOdometerExpenseTypeId))
            m_pExpenseType->SetItem(*name, g_lOdometerExpenseTypeId);
        if (const auto symbol = CurrencySymbolById(&g_pDoc->m_db, g_lOdometerCurrencyId))
            m_pCurrency->SetItem(*symbol, g_lOdometerCurrencyId);
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
    }
    return true;
}

bool CPrefsAutoLogPage::OnApply()
{
    // Enter on the sheet leaves the focus in a field: what was typed there counts.
    m_pExpenseType->ResolveText();
    m_pCurrency->ResolveText();
    try {
        // Each id is checked on its own, so one without a row does not hold back the other.
        if (ExpenseTypeExists(&g_pDoc->m_db, m_pExpenseType->GetEntryId()))
            g_lOdometerExpenseTypeId = m_pExpenseType->GetEntryId();
        if (CurrencyExists(&g_pDoc->m_db, m_pCurrency->GetEntryId()))
            g_lOdometerCurrencyId = m_pCurrency->GetEntryId();
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
        return false;
    }
    return CPropertyPage::OnApply();
}
