/*
 * Asks for one name and keeps it between runs in a profile value chosen by the string id passed to
 * the constructor. OnInitDialog loads the name, DoDataExchange moves it to and from the edit, and
 * OnOK saves it. Cancel does not pass through OnOK, so it leaves the stored value as it was.
 */
#include "ui/dialogs/ExportNameDlg.h"

#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/framework/DataExchange.h"

#include "core/Globals.h"
#include "core/MessageBox.h"

#include "hvreg/Profile.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CExportNameDlg::CExportNameDlg(int nTemplateID, const QString &caption, const QString &prompt,
                               const QString &label, int nProfileValueId, QWidget *pParentWnd)
    : CDialog(nTemplateID, pParentWnd), m_nProfileValueId(nProfileValueId)
{
    setWindowTitle(caption);
    QLabel *text = AddStatic(prompt);
    text->setWordWrap(true);
    text->setMinimumWidth(MapDialogSize(200, 0).width());
    QLabel *nameLabel = AddStatic(label);
    QLineEdit *edit = AddEdit(IDC_EXPORT_NAME);
    SetBuddy(nameLabel, edit);

    auto *row = new QGridLayout;
    row->addWidget(nameLabel, 0, 0);
    row->addWidget(edit, 0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel"))}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CExportNameDlg::OnInitDialog()
{
    // The name must be set before the base class runs its initialisation, which shows it in the
    // edit. Whatever a caller put into m_strName beforehand is overwritten here.
    m_strName = hvreg::Profile::GetProfileString(LoadString(IDS_DATA_SECTION),
                                                 LoadString(m_nProfileValueId), g_strUserName);
    return CDialog::OnInitDialog();
}

void CExportNameDlg::OnOK()
{
    // When the exchange fails the dialog stays open and nothing is stored.
    if (!UpdateData(true))
        return;
    hvreg::Profile::WriteProfileString(LoadString(IDS_DATA_SECTION), LoadString(m_nProfileValueId),
                                       m_strName);
    EndDialog(IDOK);
}

void CExportNameDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_EXPORT_NAME, m_strName);
}
