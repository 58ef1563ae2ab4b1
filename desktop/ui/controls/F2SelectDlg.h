#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

#include "core/LookupQuery.h"

#include <QString>

#include <cstdint>
#include <memory>

class CLetterTabCtrl;
class QListWidget;

// The field-entry pick list, "Field Entry" (template 140): the items that a stored look-up
// query returns for a name pattern, in the query's order, to choose one from. Letter tabs
// ("ab" ... "yz") and the look-up box change the pattern; Select (or a double click) returns the
// chosen item. New, Edit and Delete stay disabled here; the category and phrase lists enable them.
//
// Use: construct, fill the settings below, DoModal(); on IDOK read m_lResultId and m_strResult.
// A query that cannot be opened (missing, wrong parameter name) is reported as
// "CF2SelectDlg::FillList() %d: %s" and leaves the list empty; the user can still cancel.
// Keyboard: the list takes the focus first; Enter in the look-up box runs Lookup, Down moves
// from it into the list.
class CF2SelectDlg : public CDialog
{
    Q_OBJECT
public:
    enum { IDD = IDD_F2_SELECT };

    explicit CF2SelectDlg(QWidget *pParentWnd = nullptr);
    ~CF2SelectDlg() override;

    // Settings, filled by the creator before the dialog runs.
    std::int32_t m_lTableId = 0;            // the tblSync table id that Delete marks rows with
    std::int32_t m_lFilterId = 0;           // the query's "FilterId"; 0 sets no such parameter
    int m_nOpenType = hvdb::dbOpenSnapshot; // hvdb::dbOpenDynaset for lists that edit rows
    QString m_strDisplayField;              // the query column the list shows ("Name")
    QString m_strParamName; // the pattern parameter ("[strLike]", "strLike"); empty: none
    QString m_strQuery;     // the stored query
    QString m_strPattern;   // the name pattern, shown in the look-up box ("Ac*")

    // Results, valid after IDOK: the chosen row's EntryId and the text the list shows for it.
    std::int32_t m_lResultId = hvdb::kNoId;
    QString m_strResult;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;
    void OnCancel() override;

    // Refills the list from the query with the current pattern and sets the caption. An engine
    // failure is reported (stop icon) and leaves the list empty.
    virtual void FillList();
    void OnLookup();
    void OnDelete();
    void OnLetterTab(int index);
    void OnClear();

    // For the lists that edit: the list box, the query of the last fill (its rows in list
    // order), and list entries that carry an EntryId.
    QListWidget *ListBox() const;
    CLookupQuery &Query() { return *m_pQuery; }
    // The selected row, -1 for none.
    int SelectedRow() const;
    void AppendEntry(const QString &text, std::int32_t entryId);
    // Replaces the text of a row; the row keeps its EntryId.
    void SetEntryText(int row, const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<CLookupQuery> m_pQuery;
    CLetterTabCtrl *m_pTabs = nullptr;
};
