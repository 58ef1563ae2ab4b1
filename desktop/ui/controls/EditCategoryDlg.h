#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

#include <QString>

// "Edit Category" (template 151): a category's name and whether it goes to the handheld, for
// the category list's New and Edit. Set the members, DoModal(); on IDOK read them back.
class CEditCategoryDlg : public CDialog
{
    Q_OBJECT
public:
    enum { IDD = IDD_EDIT_CATEGORY };

    explicit CEditCategoryDlg(QWidget *pParentWnd = nullptr);

    QString m_strName;   // edit 1044
    int m_bHandheld = 0; // check box 1021: 0 off, 1 on

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
