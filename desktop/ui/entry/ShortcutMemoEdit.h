#pragma once

#include "ui/entry/ShortcutExpander.h"
#include "ui/framework/CmdTarget.h"

#include <QPlainTextEdit>

// The several-line counterpart of CShortcutEdit (the entries' notes): the same shortcut phrases
// as they are typed, and F2 for the phrase list. Enter starts a new line (and ends a shortcut, as
// any white space does); Tab moves the focus on, as in the dialogs' other fields.
class CShortcutMemoEdit : public QPlainTextEdit, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CShortcutMemoEdit(int nID, QWidget *parent = nullptr);

    void OnInsertPhrase();
    bool IsShortcutMode() const { return m_expander.IsOn(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CShortcutExpander m_expander;
};
