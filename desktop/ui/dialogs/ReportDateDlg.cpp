/*
 * Lets the user enter a From and a To date, starting from a document's range. OnInitDialog copies
 * that range into the public dates, and DoDataExchange passes them through m_state, which turns
 * dates into text and text back into dates. The public dates change only when both fields have
 * been gone through, and the document is only read.
 */
#include "ui/dialogs/ReportDateDlg.h"

#include "resources/StringTable.h"
#include "ui/controls/DateComboBox.h"
#include "ui/framework/DataExchange.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wide enough for the caption in the title bar's bold font, with room for its buttons.
int captionWidth(const QString &caption)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption) + 120;
}

} // namespace

CReportDateDlg::CReportDateDlg(QWidget *pParentWnd, CHoravantDoc *pDoc)
    : CDialog(IDD, pParentWnd), m_pDoc(pDoc)
{
    setWindowTitle(QStringLiteral("Enter Start and End Dates for Report"));
    auto *from = new CDateComboBox(IDC_REPORT_FROM, this);
    auto *to = new CDateComboBox(IDC_REPORT_TO, this);
    QLabel *fromLabel = AddStatic(QStringLiteral("&From:"));
    QLabel *toLabel = AddStatic(QStringLiteral("&To:"));
    SetBuddy(fromLabel, from);
    SetBuddy(toLabel, to);
    for (CDateComboBox *box : {from, to})
        box->setMinimumWidth(MapDialogSize(70, 0).width());

    auto *grid = new QGridLayout;
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(toLabel, 1, 0);
    grid->addWidget(to, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel"))}));
    // A spacer of no height makes the layout at least as wide as the caption needs. The fixed size
    // comes from the layout alone, which knows nothing of the title bar, so a long title over
    // these narrow fields could otherwise be cut off.
    layout->addSpacerItem(
        new QSpacerItem(captionWidth(windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CReportDateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A document given to the constructor comes before the global one. With neither, the dates
    // keep whatever the caller put in them.
    if (const CHoravantDoc *doc = m_pDoc ? m_pDoc : g_pDoc) {
        m_dtFrom = doc->m_dtBeginDate;
        m_dtTo = doc->m_dtEndDate;
    }
    // The dates were set after the base class's initialisation, so they are sent to the fields
    // here.
    UpdateData(false);
    return true;
}

// The dates' texts in both directions; a field that holds no date says so and fails the
// exchange with the focus on it.
void CReportDateDlg::DoDataExchange(CDataExchange *pDX)
{
    if (!pDX->m_bSaveAndValidate) {
        // A fresh state drops anything left over from an earlier read, so the fields show just the
        // public dates. A null date shows as an empty field.
        m_state = CReportDateState(m_dtFrom, m_dtTo);
        SetDlgItemText(IDC_REPORT_FROM, m_state.FromText());
        SetDlgItemText(IDC_REPORT_TO, m_state.ToText());
        return;
    }
    // Each field id is paired with the setter that reads its text, so both go through the same
    // check and message. From comes first, so when both are wrong it is the one reported first.
    const struct {
        int id;
        bool (CReportDateState::*set)(const QString &);
    } fields[] = {{IDC_REPORT_FROM, &CReportDateState::SetFromText},
                  {IDC_REPORT_TO, &CReportDateState::SetToText}};
    for (const auto &f : fields) {
        if (!(m_state.*f.set)(GetDlgItemText(f.id))) {
            AfxMessageBox(LoadString(IDS_ENTER_VALID_DATE), MB_ICONEXCLAMATION);
            pDX->Fail(f.id);
        }
    }
    // Copied after the loop, so a new From date isn't handed out before To has been read.
    m_dtFrom = m_state.From();
    m_dtTo = m_state.To();
}
