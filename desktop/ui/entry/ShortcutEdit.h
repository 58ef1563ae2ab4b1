#pragma once

#include "ui/entry/ShortcutExpander.h"
#include "ui/framework/CmdTarget.h"

#include <QLineEdit>

// A one-line text field with shortcut phrases (the time entry's reference, the expense's
// purpose): "&" followed by a stored shortcut is replaced by its phrase as it is typed
// (CShortcutExpander), and F2 (ID_APPLY_OR_PICK, which the dialogs forward to the focused edit,
// or the key itself where no accelerator table takes it) inserts a phrase chosen from the phrase
// list at the caret. The right mouse button keeps the edit's own menu.
class CShortcutEdit : public QLineEdit, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CShortcutEdit(int nID, QWidget *parent = nullptr);

    // F2: the phrase list, then the phrase at the caret (the selection is dropped first, the
    // caret stays where it is).
    void OnInsertPhrase();
    bool IsShortcutMode() const { return m_expander.IsOn(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CShortcutExpander m_expander;
};
