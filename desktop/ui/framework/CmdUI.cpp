/*
 * Records what update handlers ask for and falls back to a default enabled state when they do not
 * set one.
 */
#include "ui/framework/CmdUI.h"

#include "ui/framework/CmdTarget.h"

void CCmdUI::Enable(bool bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    m_bCheckChanged = true;
}

void CCmdUI::SetText(const QString &text)
{
    m_strText = text;
    m_bTextChanged = true;
}

void CCmdUI::DoUpdate(CCmdTarget *pTarget, bool bDisableIfNoHandler)
{
    m_bEnableChanged = false;
    if (!pTarget) {
        if (bDisableIfNoHandler)
            Enable(false);
        return;
    }
    pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, false);
    // Any Enable call, even Enable(true), suppresses this default; the probe finds a command
    // handler without running it.
    if (bDisableIfNoHandler && !m_bEnableChanged)
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, true));
}
