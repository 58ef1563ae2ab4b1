#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

#include <QString>

// "Edit Shortcut Phrase" (template 158): a phrase (at most 255 characters, several lines), its
// shortcut (at most 10 characters; an empty one is accepted) and whether it goes to the
// handheld, for the phrase list's New and Edit. The limits are checked when OK is pressed.
// Set the members, DoModal(); on IDOK read them back.
class CShortcutPhraseDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_SHORTCUT_PHRASE;
    static constexpr int kMaxPhrase = 255;
    static constexpr int kMaxShortcut = 10;

    explicit CShortcutPhraseDlg(QWidget *pParentWnd = nullptr);

    QString m_strPhrase;   // edit 1083
    QString m_strShortcut; // edit 1006
    int m_bHandheld = 0;   // check box 1021

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
