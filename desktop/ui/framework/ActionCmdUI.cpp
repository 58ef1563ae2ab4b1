#include "ui/framework/ActionCmdUI.h"

#include "ui/framework/CommandActions.h"

#include <QAction>

CActionCmdUI::CActionCmdUI(QAction *action) : CCmdUI(CommandIdOf(action)), m_pAction(action) {}

void CActionCmdUI::Enable(bool bOn)
{
    CCmdUI::Enable(bOn);
    m_pAction->setEnabled(bOn);
}

void CActionCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CActionCmdUI::SetText(const QString &text)
{
    CCmdUI::SetText(text);
    m_pAction->setText(text);
}
