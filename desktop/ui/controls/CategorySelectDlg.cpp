/*
 * Adds New and Edit to the pick list. Each handler asks for the values in a CEditCategoryDlg,
 * writes them through the open query and only then updates the list, so an engine exception leaves
 * the list as it was.
 */
#include "ui/controls/CategorySelectDlg.h"

#include "ui/controls/EditCategoryDlg.h"

#include "core/CategoryRecord.h"
#include "core/MessageBox.h"

#include <QListWidget>

CCategorySelectDlg::CCategorySelectDlg(QWidget *pParentWnd) : CF2SelectDlg(pParentWnd)
{
    // New and Edit write through the same query that fills the list.
    m_nOpenType = hvdb::dbOpenDynaset;
    m_strDisplayField = QStringLiteral("Name");
    m_strParamName.clear();
    OnCommand(IDC_NEW, [this] { OnNew(); });
    OnCommand(IDC_F2_EDIT, [this] { OnEdit(); });
}

bool CCategorySelectDlg::OnInitDialog()
{
    CF2SelectDlg::OnInitDialog();
    // Done after the base class has initialized the dialog, so this state is the final one.
    for (int id : {IDC_F2_DELETE, IDC_NEW, IDC_F2_EDIT})
        GetDlgItem(id)->setEnabled(true);
    return true;
}

void CCategorySelectDlg::OnNew()
{
    CEditCategoryDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    try {
        const std::int32_t id =
            CCategoryRecord::Add(Query(), dlg.m_strName, dlg.m_bHandheld != 0, m_lTableId);
        AppendEntry(dlg.m_strName, id);
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
    }
}

void CCategorySelectDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    try {
        // The list row serves as the record's position, so list and query must keep the same
        // order. The handheld flag is read from the record, as the list shows only names.
        const CCategoryRecord::Fields fields = CCategoryRecord::Load(Query(), row);
        CEditCategoryDlg dlg(this);
        dlg.m_strName = fields.name;
        dlg.m_bHandheld = fields.handheld ? 1 : 0;
        if (dlg.DoModal() != IDOK)
            return;
        CCategoryRecord::Edit(Query(), row, dlg.m_strName, dlg.m_bHandheld != 0, m_lTableId);
        SetEntryText(row, dlg.m_strName);
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
    }
}
