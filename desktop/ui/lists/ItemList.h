#pragma once

#include "ui/framework/View.h"

#include "core/ItemListQuery.h"

#include <QString>

#include <memory>

class CEmbeddedChildDlg;
class CItemCUGDataSource;
class CItemListGrid;
class CLetterTabCtrl;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The form view of one item list (clients, projects, activities, payees, expense types, accounts
// or currencies): from left to right a column of letter tabs that filter the names by their first
// letter, the item grid (Name, Code, HH, Private) and the detail pane that edits the current row;
// below the grid a "Look up" box with Find and New. Each list class supplies its list query, data
// source and pane (CreateDataSourceAndPane).
//
// The pane never keeps the recordset of a query the list has replaced: every requery clears it.
// Pending changes of the pane are asked about ("Entry has changed. Save changes?") before another
// row, a letter tab or New; a second press on the row the pane shows stores them at once; Find
// and a requery drop them. When the user wants them stored and they cannot be (a message says
// why), the pane keeps them and the selection, tab or New does not happen.
//
// The form is template 103 (the project list's 2003) in dialog units of the view's font; when the
// view is smaller than the template, it scrolls.
class CItemList : public CView
{
    Q_OBJECT
public:
    CItemList(const ItemListDefinition &list, int nTemplateID);
    // Detaches the pane and deletes the data source (closing its recordset).
    ~CItemList() override;

    // Creates the data source and pane, builds the tabs, runs the first query and lays the form
    // out (once).
    void OnInitialUpdate() override;

    // Pending changes: asks about them while the pane's Apply is enabled and stores them on Yes;
    // then clears the pane. False when the user wanted them stored and they could not be: the
    // pane keeps them (and is not cleared).
    virtual bool SaveIfDirty();
    // Redraws every grid row holding a selected cell (the current row when none is selected).
    virtual void RedrawSelectedRows();
    // Hands the list's recordset to the pane and loads the current record into it.
    virtual void ShowCurrentRecord();
    // Clears the pane: it shows no record afterwards.
    virtual void RefreshPane();
    // Opens the list query with the name pattern (and the private clause while private records
    // are hidden) in the data source. False when it did not open (the source reported why).
    virtual bool OpenQuery();
    // Presses the first letter tab and sets its pattern: "ab" here.
    virtual void SelectInitialTab();
    // Column widths and the HH and Private check boxes.
    virtual void SetupColumns();
    // Creates the data source and the pane (both stored); 0, or -1 when there are none.
    virtual int CreateDataSourceAndPane();

    // Handlers.
    void OnTabChange();
    void OnFind();
    void OnNew();
    void OnDelete();
    // Reads the list again: the grid is reshaped from the data source's new recordset.
    void RequeryList();
    // The user chose a row (a press on a cell or row heading, a right click, the start of an
    // edit): pending changes of the pane first, then the row is shown in the pane. A negative row
    // and a row that cannot be reached are ignored.
    void SelectRow(long row);
    // Places the grid, the pane and the controls below the grid for a client area w by h.
    void Layout(int w, int h);

    // Asked by the data source before it writes a cell of row: false while the pane holds changes
    // that could not be stored (the user was asked about them first, as for SelectRow).
    bool PaneAllowsCellWrite(long row);
    // Whether the pane holds changes not stored yet (its Apply is enabled).
    bool PaneHoldsChanges() const;

    // Parts of the form, for the list classes and tests.
    CItemListGrid *Grid() const { return m_pGrid; }
    CEmbeddedChildDlg *Pane() const { return m_pPane; }
    CItemCUGDataSource *DataSource() const { return m_pDataSource.get(); }
    CLetterTabCtrl *LetterTabs() const { return m_pTabs; }
    QWidget *Form() const { return m_pForm; }
    QScrollArea *ScrollArea() const { return m_pScroll; }
    // A control of the form by id (not one of the pane's).
    QWidget *GetDlgItem(int nID) const;
    QString NamePattern() const { return m_strNamePattern; }
    int TemplateID() const { return m_nTemplateID; }
    // The client area Layout was given last.
    QSize ClientSize() const { return m_clientSize; }
    int TopOffset() const { return m_nTopOffset; }
    int BottomMargin() const { return m_nBottomMargin; }

    // The row the user chose last in any item list (-10 at the start); it survives the views.
    static long LastSelectedRow() { return s_lLastSelectedRow; }

protected:
    // Builds the form's controls of the template (the project list adds its own first).
    void BuildForm();
    // Places a control of the form by the template's dialog units; labels, buttons and check
    // boxes are widened to their text when the font needs more room.
    void Place(QWidget *w, int x, int y, int cx, int cy);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The list query of the list's definition with the name pattern and `condition`; false when
    // it did not open.
    bool OpenListQuery(const QString &condition);

    const ItemListDefinition &m_list;
    QString m_strPrivateClause;
    QString m_strNamePattern = QStringLiteral("[ab]*");
    CEmbeddedChildDlg *m_pPane = nullptr; // a child of the form, made by the list class
    std::unique_ptr<CItemCUGDataSource> m_pDataSource;
    int m_nBottomMargin = 0;
    int m_nTopOffset = 0;

private:
    void EnsureCreated();
    void MeasureMargins();
    void LayoutToViewport();

    const int m_nTemplateID;
    QScrollArea *m_pScroll;
    QWidget *m_pForm;
    CItemListGrid *m_pGrid;
    CLetterTabCtrl *m_pTabs = nullptr;
    QLabel *m_pLookupLabel = nullptr;
    QLineEdit *m_pLookupEdit = nullptr;
    QPushButton *m_pFind = nullptr;
    QPushButton *m_pNew = nullptr;
    QSize m_clientSize;
    int m_nCurrentTab = -1;
    bool m_bCreated = false;
    bool m_bInitialized = false;
    bool m_bLayingOut = false;

    static long s_lLastSelectedRow;
};
