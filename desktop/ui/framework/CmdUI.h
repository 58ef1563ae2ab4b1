#pragma once

#include <QString>

class CCmdTarget;

// The state a command's user-interface element asks for while its update handlers run.
// Subclasses apply it to a menu item or tool-bar button; this base only records it.
class CCmdUI
{
public:
    explicit CCmdUI(int nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool bOn = true);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked
    virtual void SetText(const QString &text);

    // Runs the update handlers along the route of `target`; when nothing changed the enabled
    // state and `bDisableIfNoHandler` is set, enables the element exactly when some object on
    // the route handles the command.
    void DoUpdate(CCmdTarget *pTarget, bool bDisableIfNoHandler = true);

    int m_nID;
    bool m_bEnableChanged = false;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    QString m_strText;
    bool m_bTextChanged = false;
};
