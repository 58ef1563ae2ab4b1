/*
 * Specializes the look-up edit for categories: it swaps in the category pick list and adds the
 * category code to new records, both governed by m_lTableId.
 */
#include "ui/controls/CategoryEdit.h"

#include "ui/controls/CategorySelectDlg.h"

#include "core/CategoryRecord.h"
#include "core/MessageBox.h"

#include <QPointer>

CCategoryEdit::CCategoryEdit(int nID, QWidget *parent) : CPopupEditCtrl(nID, parent)
{
    setAccessibleName(tr("Category"));
}

void CCategoryEdit::FillNewRecord(CLookupQuery::Fields &fields)
{
    const QString code = CCategoryRecord::CategoryCode(m_lTableId);
    // A table id without a code adds no field.
    if (!code.isEmpty())
        fields.emplace_back(QStringLiteral("CategoryCode"), hvdb::Value(code));
}

void CCategoryEdit::OpenPickList()
{
    m_bPickListOpen = true;
    QPointer<CCategoryEdit> self(this);
    CCategorySelectDlg dlg(this);
    dlg.m_strQuery = m_strQuery;
    dlg.m_strDisplayField = m_strDisplayField;
    dlg.m_strParamName = m_strParamName;
    dlg.m_lTableId = m_lTableId;
    // Matches every category, whatever has been typed in the edit.
    dlg.m_strPattern = QStringLiteral("*");
    if (m_pFilterEdit)
        dlg.m_lFilterId = m_pFilterEdit->GetEntryId();
    const int result = dlg.DoModal();
    // DoModal runs its own event loop, in which this edit can be deleted; no member may be touched
    // then.
    if (!self)
        return;
    if (result == IDOK)
        ApplyChoice(dlg.m_strResult, dlg.m_lResultId);
    m_bPickListOpen = false;
    update();
}
