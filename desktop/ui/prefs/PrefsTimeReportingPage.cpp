/*
 * Edits three globals for showing and rounding time by way of member copies. The constructor takes
 * the current values and builds the controls, DoDataExchange moves them in both directions, and
 * OnApply stores them once every check has passed. ExchangeInt does the checking for the two
 * numbers and ends a failed exchange through the exchange object.
 */
#include "ui/prefs/PrefsTimeReportingPage.h"

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "resources/ControlIds.h"
#include "ui/framework/DataExchange.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The framework's exchange of a whole number with its range check: the text of the edit must be
// an integer between lo and hi, or the user is told so and the exchange fails on that edit.
void ExchangeInt(CDataExchange *pDX, int nID, int &value, int lo, int hi)
{
    // Used as it stands when filling the edit; when saving, DDX_Text replaces it with what the
    // user typed.
    QString text = QString::number(value);
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, nID, text);
        return;
    }
    DDX_Text(pDX, nID, text);
    bool ok = false;
    // Parsing in 64 bits lets a number too big for an int, such as 3000000000, reach the range
    // check and get the message with the limits.
    const qlonglong number = text.trimmed().toLongLong(&ok);
    // An empty edit ends up here, since the validator on the edits accepts empty text.
    if (!ok) {
        AfxMessageBox(QStringLiteral("Please enter an integer."), MB_ICONEXCLAMATION);
        // The code below relies on Fail not returning, as there is no return after it.
        pDX->Fail(nID);
    }
    if (number < lo || number > hi) {
        AfxMessageBox(QStringLiteral("Please enter an integer between %1 and %2.").arg(lo).arg(hi),
                      MB_ICONEXCLAMATION);
        pDX->Fail(nID);
    }
    // The cast cannot lose anything, because the number now lies between two int limits.
    value = int(number);
}

} // namespace

CPrefsTimeReportingPage::CPrefsTimeReportingPage()
    : CPropertyPage(IDD_PREFS_TIME_REPORTING, tr("Time Reporting")),
      m_nShowTimeAs(g_bTimeAsDecimal ? 1 : 0), m_nRoundUpTo(g_nRoundTime),
      m_nMinimumTime(g_nMinimumTime)
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Show time as"), this);
    auto *groupLayout = new QVBoxLayout(group);
    // Both buttons are given the first one's id as their group, which is the id DoDataExchange
    // passes to DDX_Radio. Their order sets the value: 0 for hours, 1 for decimals.
    QRadioButton *hours =
        AddRadio(IDC_TIME_AS_HOURS, IDC_TIME_AS_HOURS, tr("Hours:Minutes, e.g. 1:45"));
    QRadioButton *decimals =
        AddRadio(IDC_TIME_AS_HOURS, IDC_TIME_AS_DECIMALS, tr("Decimals, e.g. 1.75"));
    for (QRadioButton *radio : {hours, decimals}) {
        radio->setParent(group);
        groupLayout->addWidget(radio);
    }
    layout->addWidget(group);

    auto *grid = new QGridLayout;
    const struct {
        int id;
        const char *lead;
        const char *unit;
    } numbers[] = {{IDC_ROUND_TIME, "Round up to next", "minutes(s). Enter 0 for NO rounding."},
                   {IDC_MINIMUM_TIME, "Minimum time", "minutes(s)."}};
    int row = 0;
    for (const auto &n : numbers) {
        QLineEdit *edit = AddEdit(n.id);
        // Digits only, as a number edit takes them.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000"))
                              + 16);
        QLabel *lead = AddStatic(QString::fromLatin1(n.lead));
        SetBuddy(lead, edit);
        grid->addWidget(lead, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(AddStatic(QString::fromLatin1(n.unit)), row, 2);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void CPrefsTimeReportingPage::DoDataExchange(CDataExchange *pDX)
{
    DDX_Radio(pDX, IDC_TIME_AS_HOURS, m_nShowTimeAs);
    ExchangeInt(pDX, IDC_ROUND_TIME, m_nRoundUpTo, 0, 10000);
    ExchangeInt(pDX, IDC_MINIMUM_TIME, m_nMinimumTime, 0, 100000);
}

bool CPrefsTimeReportingPage::OnApply()
{
    // With 5 for rounding and 200000 as the minimum, the second number fails its check and none of
    // the three globals changes, not even the rounding.
    if (!UpdateData(true))
        return false;
    g_nMinimumTime = m_nMinimumTime;
    g_nRoundTime = m_nRoundUpTo;
    g_bTimeAsDecimal = m_nShowTimeAs == 1;
    return CPropertyPage::OnApply();
}
