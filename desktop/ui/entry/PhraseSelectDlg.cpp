/*
 * Adapts the general pick list to shortcut phrases. The constructor hands the base class its
 * query, display field and table id, and OnInitDialog then rearranges the controls the base has
 * set up. New and Edit each run the phrase dialog, write through the list's own query and only
 * then change the visible list, so a refused write does not show up as a changed row.
 */
#include "ui/entry/PhraseSelectDlg.h"

#include "resources/StringTable.h"
#include "ui/entry/ShortcutPhraseDlg.h"

#include "core/MessageBox.h"
#include "core/ShortcutPhraseRecord.h"

#include <QListWidget>

CPhraseSelectDlg::CPhraseSelectDlg(QWidget *pParentWnd) : CF2SelectDlg(pParentWnd)
{
    m_nOpenType = hvdb::dbOpenDynaset;
    m_strQuery = QStringLiteral("qryGetPhrases");
    m_strDisplayField = QStringLiteral("Text");
    m_strParamName.clear();
    m_lTableId = kShortcutPhraseTableId;
    OnCommand(IDC_NEW, [this] { OnNew(); });
    OnCommand(IDC_F2_EDIT, [this] { OnEdit(); });
}

bool CPhraseSelectDlg::OnInitDialog()
{
    // The base runs first, because the code below looks up its controls and changes their state.
    CF2SelectDlg::OnInitDialog();
    setWindowTitle(LoadString(IDS_SELECT_SHORTCUT_PHRASE));
    for (int id : {IDC_F2_DELETE, IDC_NEW, IDC_F2_EDIT})
        GetDlgItem(id)->setEnabled(true);
    // The list takes the room of what is hidden: the tabs' column and the look-up row.
    for (int id : {IDC_F2_LETTER_TABS, IDC_F2_LOOKUP_TEXT, IDC_F2_LOOKUP, IDC_F2_CLEAR})
        GetDlgItem(id)->hide();
    QListWidget *list = ListBox();
    list->setMinimumSize(list->minimumSize() + QSize(30, 35));
    return true;
}

void CPhraseSelectDlg::OnNew()
{
    CShortcutPhraseDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    try {
        // The new record's id goes into the list with its text, so the new row can be picked like
        // the others.
        const std::int32_t id = CShortcutPhraseRecord::Add(
            Query(), {dlg.m_strPhrase, dlg.m_strShortcut, dlg.m_bHandheld != 0});
        AppendEntry(dlg.m_strPhrase, id);
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
    }
}

void CPhraseSelectDlg::OnEdit()
{
    // The row number addresses both the list and the query's records, so the two must stay in the
    // same order. It is negative when nothing is selected.
    const int row = SelectedRow();
    if (row < 0)
        return;
    try {
        // The fields are read from the record, since the list shows just the text and not the
        // shortcut or the handheld mark.
        const CShortcutPhraseRecord::Fields fields = CShortcutPhraseRecord::Load(Query(), row);
        CShortcutPhraseDlg dlg(this);
        dlg.m_strPhrase = fields.text;
        dlg.m_strShortcut = fields.shortcut;
        dlg.m_bHandheld = fields.handheld ? 1 : 0;
        if (dlg.DoModal() != IDOK)
            return;
        CShortcutPhraseRecord::Edit(Query(), row,
                                    {dlg.m_strPhrase, dlg.m_strShortcut, dlg.m_bHandheld != 0});
        // The row keeps its place even if the new text would sort elsewhere.
        SetEntryText(row, dlg.m_strPhrase);
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
    }
}
