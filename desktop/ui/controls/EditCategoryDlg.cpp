/*
 * Builds a small fixed-size dialog around a name edit and a check box, and binds both to the two
 * public members. The constructor creates the controls, and DoDataExchange ties each to its member
 * by the same control id.
 */
#include "ui/controls/EditCategoryDlg.h"

#include "ui/framework/DataExchange.h"

#include "core/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CEditCategoryDlg::CEditCategoryDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(tr("Edit Category"));
    QLabel *label = AddStatic(tr("&Name:"));
    QLineEdit *name = AddEdit(IDC_CATEGORY_NAME);
    // Only the width of the mapped size is used, hence the 0 for the height.
    name->setMinimumWidth(MapDialogSize(148, 0).width());
    SetBuddy(label, name);
    QCheckBox *handheld = AddCheckBox(IDC_CATEGORY_HANDHELD, tr("&Handheld"));
    handheld->setAccessibleName(tr("Handheld"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(name);
    layout->addWidget(handheld);
    layout->addSpacing(6);
    layout->addWidget(
        AddButtonBox({AddButton(IDOK, tr("OK"), true), AddButton(IDCANCEL, tr("Cancel"))}));
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CEditCategoryDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_CATEGORY_NAME, m_strName);
    DDX_Check(pDX, IDC_CATEGORY_HANDHELD, m_bHandheld);
}
