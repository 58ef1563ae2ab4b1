#pragma once

#include "ui/framework/View.h"

#include <QIcon>
#include <QList>

class CSplitter;
class QTreeWidget;
class QTreeWidgetItem;
struct CRuntimeClass;

// The left pane of the main frame: nine nodes, one per kind of record, whose selection puts
// that kind's view into the right-hand pane. The last node used is kept in the profile.
class CSelectionTree : public CView
{
    Q_OBJECT
public:
    // The splitter whose pane (0,1) the tree fills.
    explicit CSelectionTree(CSplitter *pSplitter, QWidget *parent = nullptr);
    // Writes the current view id to "Settings"/"LastView".
    ~CSelectionTree() override;

    // Builds the nodes with the user's terms and shows the last view (once at start-up).
    void FillTree();
    // Captions the nodes with the user's current terms.
    void ApplyTerms();
    void SelectNodeById(int nViewId);
    // Remembers the id and puts its view into the right-hand pane.
    void SwitchToView(int nViewId);
    // Replaces the right-hand view, only while the database is open.
    void ReplaceRightView(const CRuntimeClass *pViewClass);
    // Around Compact Database: the empty form while the file is closed, then the view again.
    void ShowEmptyForm();
    void RestoreCurrentView();

    int GetCurrentViewId() const { return m_nCurrentViewId; }
    QTreeWidget *GetTreeCtrl() const { return m_pTree; }

    // The node images (bitmaps IDB_TREE_NODES + 0 ... 8), 22 by 22.
    static QIcon NodeImage(int nIndex);

private:
    void OnSelChanged(QTreeWidgetItem *pNew);
    static bool IsDatabaseOpen();

    CSplitter *m_pSplitter;
    QTreeWidget *m_pTree;
    QList<QIcon> m_imageList;
    int m_nCurrentViewId = 0;
    bool m_bFirstSelection = false;
};
