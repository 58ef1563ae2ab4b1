#include "ui/frame/SelectionTree.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/Resources.h"
#include "resources/StringTable.h"
#include "ui/frame/Splitter.h"
#include "ui/frame/ViewClasses.h"
#include "ui/framework/RuntimeClass.h"

#include "hvreg/Profile.h"

#include <QBitmap>
#include <QHeaderView>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kImageSize = 22;

struct Node {
    const char *text; // fixed caption, or nullptr for a term
    const QString *term;
    int viewId;
};

const Node kNodes[] = {
    {"Time", nullptr, IDV_TIME_ENTRIES},
    {"Expense", nullptr, IDV_EXPENSE_ENTRIES},
    {nullptr, &g_strAliasClient, IDV_CLIENTS},
    {nullptr, &g_strAliasProject, IDV_PROJECTS},
    {nullptr, &g_strAliasActivity, IDV_ACTIVITIES},
    {nullptr, &g_strAliasExpenseType, IDV_EXPENSE_TYPES},
    {nullptr, &g_strAliasPaidby, IDV_ACCOUNTS},
    {nullptr, &g_strAliasPayee, IDV_VENDORS},
    {"Currency", nullptr, IDV_CURRENCIES},
};

QString settingsSection()
{
    return LoadString(IDS_SETTINGS_SECTION);
}

QString lastViewEntry()
{
    return LoadString(IDS_LAST_VIEW);
}

} // namespace

CSelectionTree::CSelectionTree(CSplitter *pSplitter, QWidget *parent)
    : CView(parent), m_pSplitter(pSplitter), m_pTree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("SelectionTree"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTree);
    m_pTree->setObjectName(QStringLiteral("SysTreeView32"));
    m_pTree->setAccessibleName(QStringLiteral("Selection"));
    m_pTree->setColumnCount(1);
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(false);
    m_pTree->setIndentation(4);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setIconSize(QSize(kImageSize, kImageSize));
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->setMinimumWidth(40);
    connect(m_pTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *now, QTreeWidgetItem *) { OnSelChanged(now); });
}

CSelectionTree::~CSelectionTree()
{
    // A tree that was never filled (a start for automation) has no view to remember.
    if (m_nCurrentViewId != 0)
        hvreg::Profile::WriteProfileInt(settingsSection(), lastViewEntry(), m_nCurrentViewId);
}

QIcon CSelectionTree::NodeImage(int nIndex)
{
    hvres::initResources();
    QPixmap bitmap(QStringLiteral(":/images/tree%1.png").arg(IDB_TREE_NODES + nIndex));
    if (bitmap.isNull())
        return QIcon();
    if (!bitmap.hasAlphaChannel())
        bitmap.setMask(bitmap.createMaskFromColor(Qt::white));
    return QIcon(
        bitmap.scaled(kImageSize, kImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool CSelectionTree::IsDatabaseOpen()
{
    return g_pDoc && g_pDoc->m_db.IsOpen();
}

void CSelectionTree::FillTree()
{
    // The selection stays visible while the tree has no focus.
    QPalette pal = m_pTree->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    m_pTree->setPalette(pal);

    m_imageList.clear();
    for (int i = 0; i < int(std::size(kNodes)); ++i)
        m_imageList.append(NodeImage(i));

    {
        // No node is current until step 5, so that its selection is the first one reported.
        const QSignalBlocker blocker(m_pTree);
        m_pTree->clear();
        for (int i = 0; i < int(std::size(kNodes)); ++i) {
            const Node &node = kNodes[i];
            auto *item = new QTreeWidgetItem(m_pTree);
            item->setText(0, node.text ? QString::fromLatin1(node.text) : *node.term);
            item->setIcon(0, m_imageList.value(i));
            item->setData(0, Qt::UserRole, node.viewId);
        }
        m_pTree->setCurrentItem(nullptr);
    }

    m_nCurrentViewId =
        hvreg::Profile::GetProfileInt(settingsSection(), lastViewEntry(), IDV_TIME_ENTRIES);
    const CRuntimeClass *viewClass =
        m_nCurrentViewId == IDV_TIME_ENTRIES ? nullptr : ViewClassForId(m_nCurrentViewId);
    if (!viewClass) {
        viewClass = ViewClassForId(IDV_TIME_ENTRIES);
        m_nCurrentViewId = IDV_TIME_ENTRIES;
    }
    ReplaceRightView(viewClass);
    SelectNodeById(m_nCurrentViewId);
}

void CSelectionTree::ApplyTerms()
{
    for (int i = 0; i < m_pTree->topLevelItemCount() && i < int(std::size(kNodes)); ++i) {
        if (const QString *term = kNodes[i].term)
            m_pTree->topLevelItem(i)->setText(0, *term);
    }
}

void CSelectionTree::SelectNodeById(int nViewId)
{
    for (QTreeWidgetItem *item = m_pTree->topLevelItem(0); item; item = m_pTree->itemBelow(item)) {
        if (item->data(0, Qt::UserRole).toInt() == nViewId) {
            m_pTree->setCurrentItem(item);
            return;
        }
    }
}

void CSelectionTree::OnSelChanged(QTreeWidgetItem *pNew)
{
    if (!m_bFirstSelection) {
        m_bFirstSelection = true;
        return;
    }
    if (pNew)
        SwitchToView(pNew->data(0, Qt::UserRole).toInt());
}

void CSelectionTree::SwitchToView(int nViewId)
{
    m_nCurrentViewId = nViewId;
    if (const CRuntimeClass *viewClass = ViewClassForId(nViewId))
        ReplaceRightView(viewClass);
}

void CSelectionTree::ReplaceRightView(const CRuntimeClass *pViewClass)
{
    if (IsDatabaseOpen() && m_pSplitter)
        m_pSplitter->ReplaceView(0, 1, pViewClass, QSize(10, 10));
}

void CSelectionTree::ShowEmptyForm()
{
    ReplaceRightView(EmptyFormClass());
}

void CSelectionTree::RestoreCurrentView()
{
    SelectNodeById(m_nCurrentViewId);
    if (const CRuntimeClass *viewClass = ViewClassForId(m_nCurrentViewId))
        ReplaceRightView(viewClass);
}
