/*
 * Adds phrase expansion to a one-line edit by wrapping its key handling. A typed character passes
 * through the expander, then the base edit, then the expander again, which may answer with a range
 * to replace. F2 takes a separate path that inserts a picked phrase without touching the expander.
 */
#include "ui/entry/ShortcutEdit.h"

#include "resources/CommandIds.h"
#include "ui/controls/ControlSupport.h"

#include <QKeyEvent>

namespace {

// The character a key press types, or a null character for keys that type none.
QChar typedChar(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1)
        return QChar();
    const QChar c = text.at(0);
    // Backspace or Enter may carry one control character as text; these give a null character and
    // so skip the expander.
    return c.isPrint() || c == u' ' ? c : QChar();
}

} // namespace

CShortcutEdit::CShortcutEdit(int nID, QWidget *parent) : QLineEdit(parent)
{
    SetControlId(this, nID);
    OnCommand(ID_APPLY_OR_PICK, [this] { OnInsertPhrase(); });
}

void CShortcutEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        OnInsertPhrase();
        return;
    }
    const QChar c = typedChar(event);
    if (c.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    m_expander.BeforeChar(c);
    QLineEdit::keyPressEvent(event);
    if (const auto expansion = m_expander.AfterChar(text(), cursorPosition())) {
        // Inserting replaces the selection: in "a &b" the range 2 to 4 selects two characters, and
        // the caret ends after the phrase.
        setSelection(expansion->from, expansion->to - expansion->from);
        insert(expansion->phrase);
    }
}

void CShortcutEdit::OnInsertPhrase()
{
    const std::optional<QString> insertion = CShortcutExpander::PickPhrase(this, text().isEmpty());
    if (!insertion)
        return;
    const int caret = cursorPosition();
    // Without this the insertion would overwrite selected text.
    deselect();
    setCursorPosition(caret);
    insert(*insertion);
}
