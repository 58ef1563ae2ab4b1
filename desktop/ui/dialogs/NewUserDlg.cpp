/*
 * Lays out a small fixed-size form with two text fields and moves their text to and from two
 * public strings. The constructor creates each field under a control id, and DoDataExchange uses
 * the same ids to pair the field with its member, so an id changed in one place must change in the
 * other.
 */
#include "ui/dialogs/NewUserDlg.h"

#include "ui/framework/DataExchange.h"
#include "ui/framework/FrameworkIds.h"

#include "core/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CNewUserDlg::CNewUserDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Setup New User Record"));
    QLineEdit *logon = AddEdit(IDC_LOGON_NAME);
    QLineEdit *device = AddEdit(IDC_DEVICE_NAME);
    logon->setMinimumWidth(MapDialogSize(150, 0).width());
    QLabel *logonLabel = AddStatic(QStringLiteral("&Login name:"));
    QLabel *deviceLabel = AddStatic(QStringLiteral("&Handheld user name:"));
    // A Qt label's & shortcut moves the focus only when the label has a buddy.
    SetBuddy(logonLabel, logon);
    SetBuddy(deviceLabel, device);
    device->setToolTip(QStringLiteral("The HotSync user name of your handheld"));

    auto *form = new QFormLayout;
    form->addRow(logonLabel, logon);
    form->addRow(deviceLabel, device);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel")),
                                    AddButton(ID_HELP, QStringLiteral("Help"))}));
    // The window follows the layout's size hint and can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CNewUserDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_DEVICE_NAME, m_strDeviceName);
    DDX_Text(pDX, IDC_LOGON_NAME, m_strLogonName);
}
