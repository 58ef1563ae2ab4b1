/*
 * Gives a several-line edit the same phrase expansion as the one-line field, with text cursors
 * doing the replacing. Each typed character goes to the expander before and after the base edit
 * inserts it. Keys that type nothing, and keys in a read-only field, go straight to the base edit.
 */
#include "ui/entry/ShortcutMemoEdit.h"

#include "resources/CommandIds.h"
#include "ui/controls/ControlSupport.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace {

QChar typedChar(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1)
        return QChar();
    const QChar c = text.at(0);
    // White space is let through so that Enter, which types a carriage return, ends shortcut mode
    // as a blank does.
    return c.isPrint() || c.isSpace() ? c : QChar();
}

} // namespace

CShortcutMemoEdit::CShortcutMemoEdit(int nID, QWidget *parent) : QPlainTextEdit(parent)
{
    SetControlId(this, nID);
    // Tab moves the focus and types nothing here, which is why keyPressEvent keeps it from the
    // expander.
    setTabChangesFocus(true);
    OnCommand(ID_APPLY_OR_PICK, [this] { OnInsertPhrase(); });
}

void CShortcutMemoEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        OnInsertPhrase();
        return;
    }
    const QChar c = typedChar(event);
    if (c.isNull() || isReadOnly() || event->key() == Qt::Key_Tab
        || event->key() == Qt::Key_Backtab) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    m_expander.BeforeChar(c);
    QPlainTextEdit::keyPressEvent(event);
    // Read after the base edit has handled the key, so the text already contains the new
    // character.
    const QString text = toPlainText();
    if (const auto expansion = m_expander.AfterChar(text, textCursor().position())) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(expansion->from);
        // Moving with the anchor kept selects the "&" and its shortcut, and insertText replaces
        // that selection.
        cursor.setPosition(expansion->to, QTextCursor::KeepAnchor);
        cursor.insertText(expansion->phrase);
        // textCursor() returned a copy, so the caret moves behind the phrase only when the copy is
        // set back.
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}

void CShortcutMemoEdit::OnInsertPhrase()
{
    const std::optional<QString> insertion =
        CShortcutExpander::PickPhrase(this, toPlainText().isEmpty());
    if (!insertion)
        return;
    QTextCursor cursor = textCursor();
    // Keeps selected text from being replaced; the cursor's position does not change.
    cursor.clearSelection();
    cursor.insertText(*insertion);
    setTextCursor(cursor);
    ensureCursorVisible();
}
