/*
 * Shows a single user name edit with OK and Cancel. DoDataExchange links the edit to
 * m_strUserName, which the caller reads after the dialog closes with OK; the name is neither
 * checked nor stored here.
 */
#include "ui/dialogs/LoginDlg.h"

#include "ui/framework/DataExchange.h"

#include "core/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLoginDlg::CLoginDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Login"));
    QLabel *label = AddStatic(QStringLiteral("&User"));
    QLineEdit *edit = AddEdit(IDC_USER_NAME);
    edit->setMinimumWidth(MapDialogSize(140, 0).width());
    // Ties the label's &User shortcut to the edit, so Alt+U moves the focus there.
    SetBuddy(label, edit);
    QLabel *tip = AddStatic(QStringLiteral("(Tip: Use your Windows login name if you know it)"));
    // Disabled only to draw the tip greyed; it takes no input anyway.
    tip->setEnabled(false);

    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(tip, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel"))}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CLoginDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_USER_NAME, m_strUserName);
}
