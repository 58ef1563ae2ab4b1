#pragma once

#include "ui/framework/CmdUI.h"

class QAction;

// Applies the update handlers' answers to a QAction (menu item or tool-bar button).
class CActionCmdUI : public CCmdUI
{
public:
    explicit CActionCmdUI(QAction *action);

    void Enable(bool bOn = true) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const QString &text) override;

private:
    QAction *m_pAction;
};
