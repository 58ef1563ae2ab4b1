/*
 * Puts a client filter on the shared item list and turns it into the condition of the list query.
 * Pressing Filter sends a command that ends in OnFind; the private-records command renews the
 * label, reads the list again and clears the pane. OpenQuery reads the box and the client each
 * time it runs, so a filter change takes hold with the next query.
 */
#include "ui/lists/ProjectList.h"

#include "core/Globals.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "ui/controls/LetterTabCtrl.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/grids/ItemCUGDataSource.h"
#include "ui/lists/ProjectChildDlg.h"

#include <QCheckBox>
#include <QLabel>

namespace {
// Goes with the pattern "*", where the base class starts on "[ab]*".
constexpr int kAllTab = 0;
} // namespace

CProjectList::CProjectList()
    : CItemList(ItemLists::Projects, IDD_PROJECT_LIST),
      m_pClient(new CPopupEditCtrl(IDC_PROJECT_LIST_CLIENT, Form())),
      m_pClientLabel(new QLabel(Form())), m_pFilter(new QCheckBox(tr("Filter"), Form()))
{
    m_strNamePattern = QStringLiteral("*");
    m_pClient->m_strQuery = QStringLiteral("qryGetClientsLike");
    m_pClient->m_strParamName = QStringLiteral("[strLike]");
    m_pClientLabel->setObjectName(QString::number(IDC_PROJECT_LIST_CLIENT_LABEL));
    m_pClientLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pClientLabel->setBuddy(m_pClient);
    m_pFilter->setObjectName(QString::number(IDC_PROJECT_LIST_FILTER));
    // The box's text stands on its left.
    m_pFilter->setLayoutDirection(Qt::RightToLeft);
    SetClientLabel();
    Place(m_pFilter, 25, 8, 31, 10);
    // In dialog units the label ends at 74 + 43 = 117, four before the edit at 121. Place may
    // widen it to the right for a longer term, hence the move below.
    Place(m_pClientLabel, 74, 8, 43, 8);
    Place(m_pClient, 121, 7, 83, 12);
    // The label keeps its right edge beside the box when its text needs more room.
    m_pClientLabel->move(m_pClient->x() - 4 - m_pClientLabel->width(), m_pClientLabel->y());

    // Qt emits clicked for a user's press but not for setChecked, so ticking the box that way from
    // code does not requery.
    connect(m_pFilter, &QCheckBox::clicked, this, [this] { SendCommand(IDC_PROJECT_LIST_FILTER); });
    OnCommand(IDC_PROJECT_LIST_FILTER, [this] { OnFind(); });
    OnCommand(ID_PRIVATE_REQUERY, [this] {
        SetClientLabel(); // the terms may have changed
        RequeryList();
        RefreshPane();
    });
}

int CProjectList::CreateDataSourceAndPane()
{
    m_pDataSource = std::make_unique<CItemCUGDataSource>(m_list.tableId);
    m_pPane = new CProjectChildDlg(this);
    m_pPane->CreatePane(Form());
    return 0;
}

void CProjectList::SetClientLabel()
{
    m_pClientLabel->setText(g_strAliasClient + QLatin1Char(':'));
    m_pClient->setAccessibleName(g_strAliasClient);
}

void CProjectList::OnInitialUpdate()
{
    CItemList::OnInitialUpdate();
    RefreshPane();
    SetClientLabel();
}

void CProjectList::SelectInitialTab()
{
    LetterTabs()->SetCurSel(kAllTab);
    m_strNamePattern = QStringLiteral("*");
}

bool CProjectList::OpenQuery()
{
    QString condition = ProjectFilterCondition(m_pFilter->isChecked(), m_pClient->GetEntryId());
    // No separator is added here, so the clause must fit directly behind the filter's condition.
    if (!g_bShowPrivateRecords)
        condition += m_strPrivateClause;
    return OpenListQuery(condition);
}
