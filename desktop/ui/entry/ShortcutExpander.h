#pragma once

#include <QString>

#include <optional>

class QWidget;

// What the shortcut-phrase edits (CShortcutEdit, CShortcutMemoEdit) do with each typed
// character, apart from the widget. Typing "&" switches shortcut mode on and a white-space
// character switches it off. While it is on, after each character the shortcut before the caret
// is looked up: the text after the nearest "&" before the caret, up to the caret (the collection
// stops after the first white-space character, which stays part of it). When the phrase list
// has that shortcut, the "&" and the shortcut are replaced by the phrase; shortcut mode stays on.
// A text without "&" before the caret switches the mode off and looks nothing up.
class CShortcutExpander
{
public:
    struct Expansion {
        int from;       // the position of the "&"
        int to;         // one past the shortcut
        QString phrase; // what replaces them
    };

    // Before the field inserts a typed character.
    void BeforeChar(QChar c);
    // After it: the field's text and caret. The replacement to make, if any. A look-up the
    // engine refuses shows "CShortcutEdit::OnChar(...) %d: %s" (stop icon) and replaces nothing.
    std::optional<Expansion> AfterChar(const QString &text, int caret);

    bool IsOn() const { return m_bShortcutMode; }

    // The shortcut before the caret as AfterChar looks it up: the position of its "&" and the
    // text; nullopt when no "&" stands before the caret.
    struct Shortcut {
        int amp;
        QString text;
    };
    static std::optional<Shortcut> FindShortcut(const QString &text, int caret);

    // F2: runs the phrase list (CPhraseSelectDlg) over `parent`; the text to insert at the caret
    // for the chosen phrase (preceded by a blank when the field is not empty), nullopt when the
    // list was cancelled.
    static std::optional<QString> PickPhrase(QWidget *parent, bool fieldEmpty);

private:
    bool m_bShortcutMode = false;
};
