/*
 * Lets the user edit six terms, working on copies of the program's globals. The constructor copies
 * the globals into the members and builds one editable box per entry of a table, DoDataExchange
 * moves the texts between boxes and members, and OnApply copies the members back to the globals.
 * The control ids tie these steps together: an id in the table needs its line in DoDataExchange,
 * or its box is never filled or read.
 */
#include "ui/prefs/PrefsTermsPage.h"

#include "core/Globals.h"
#include "resources/ControlIds.h"
#include "ui/framework/DataExchange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One row of the page. Suggestions that are not given are null pointers, which the constructor
// skips.
struct Term {
    int id;
    const char *label;
    const char *suggestions[12];
};

// The order here is the order of the rows. The longest list, for "Project", fills 11 of the 12
// places; a list of more than 12 would not compile.
const Term kTerms[] = {
    {IDC_TERM_CLIENT,
     "Client",
     {"Client", "Company", "Contract", "Customer", "Department", "Engagement", "File", "Patient",
      "Project"}},
    {IDC_TERM_PROJECT,
     "Project",
     {"Case", "Contract", "Job", "Matter", "Engagement", "Project", "Reference", "Site",
      "Subproject", "Subtask", "Visit"}},
    {IDC_TERM_ACTIVITY,
     "Activity",
     {"Activity", "Engagement", "Exercise", "Procedure", "Task", "Visit"}},
    {IDC_TERM_EXPENSE_TYPE, "Expense Type", {"Expense Type", "Type", "Class", "Category"}},
    {IDC_TERM_ACCOUNT, "Account", {"Account", "Paid by", "Payment Method"}},
    {IDC_TERM_PAYEE, "Payee", {"Payee", "Account", "Vendor"}},
};

} // namespace

CPrefsTermsPage::CPrefsTermsPage()
    : CPropertyPage(IDD_PREFS_TERMS, tr("Terminology")), m_strClient(g_strAliasClient),
      m_strProject(g_strAliasProject), m_strActivity(g_strAliasActivity),
      m_strExpenseType(g_strAliasExpenseType), m_strPaidby(g_strAliasPaidby),
      m_strPayee(g_strAliasPayee)
{
    auto *layout = new QVBoxLayout(this);
    auto *intro = AddStatic(
        tr("Customize the terms used throughout by editing the text on the lines below."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const Term &term : kTerms) {
        QComboBox *combo = AddComboBox(term.id, true);
        for (const char *suggestion : term.suggestions) {
            // "Client" has 9 suggestions, so its last 3 places are null and must not reach
            // fromLatin1 as empty items.
            if (suggestion)
                combo->addItem(QString::fromLatin1(suggestion));
        }
        combo->setMinimumContentsLength(16);
        QLabel *label = AddStatic(QString::fromLatin1(term.label));
        SetBuddy(label, combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto *note =
        AddStatic(tr("Note: Full changes takes effect after the NEXT restart of this program."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

void CPrefsTermsPage::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_TERM_CLIENT, m_strClient);
    DDX_Text(pDX, IDC_TERM_PROJECT, m_strProject);
    DDX_Text(pDX, IDC_TERM_ACTIVITY, m_strActivity);
    DDX_Text(pDX, IDC_TERM_EXPENSE_TYPE, m_strExpenseType);
    // The term labelled "Account" is the one held in m_strPaidby.
    DDX_Text(pDX, IDC_TERM_ACCOUNT, m_strPaidby);
    DDX_Text(pDX, IDC_TERM_PAYEE, m_strPayee);
}

bool CPrefsTermsPage::OnApply()
{
    // The globals are touched only after the whole exchange has succeeded.
    if (!UpdateData(true))
        return false;
    g_strAliasClient = m_strClient;
    g_strAliasProject = m_strProject;
    g_strAliasActivity = m_strActivity;
    g_strAliasExpenseType = m_strExpenseType;
    g_strAliasPaidby = m_strPaidby;
    g_strAliasPayee = m_strPayee;
    return CPropertyPage::OnApply();
}
