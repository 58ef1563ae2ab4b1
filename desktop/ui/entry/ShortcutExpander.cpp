/*
 * Holds the shortcut logic that the text fields share, working on plain text and caret positions.
 * A field calls BeforeChar, inserts the character itself, then calls AfterChar with the new text;
 * the mode flag carries over from one key to the next. AfterChar finds the candidate with
 * FindShortcut, asks the database for its phrase and leaves the replacement to the field.
 */
#include "ui/entry/ShortcutExpander.h"

#include "ui/entry/PhraseSelectDlg.h"

#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/ShortcutPhraseRecord.h"

void CShortcutExpander::BeforeChar(QChar c)
{
    if (c == u'&')
        m_bShortcutMode = true;
    else if (c.isSpace() && m_bShortcutMode)
        m_bShortcutMode = false;
}

std::optional<CShortcutExpander::Shortcut> CShortcutExpander::FindShortcut(const QString &text,
                                                                           int caret)
{
    caret = qBound(0, caret, int(text.size()));
    // The caret is tested because a start index of -1 would make lastIndexOf search from the end
    // of the text.
    const int amp = caret > 0 ? int(text.lastIndexOf(u'&', caret - 1)) : -1;
    if (amp < 0)
        return std::nullopt;
    QString shortcut;
    // In "pay &ab" with the caret at 7 the "&" is at 4 and the collected text is "ab".
    for (int i = amp + 1; i < caret; ++i) {
        shortcut += text.at(i);
        if (text.at(i).isSpace())
            break;
    }
    return Shortcut{amp, shortcut};
}

std::optional<CShortcutExpander::Expansion> CShortcutExpander::AfterChar(const QString &text,
                                                                         int caret)
{
    if (!m_bShortcutMode)
        return std::nullopt;
    const std::optional<Shortcut> found = FindShortcut(text, caret);
    if (!found) {
        m_bShortcutMode = false;
        return std::nullopt;
    }
    // A lone "&" has nothing to look up yet; the mode stays on for the next character.
    if (found->text.isEmpty())
        return std::nullopt;
    try {
        const std::optional<QString> phrase =
            CShortcutPhraseRecord::FindPhrase(g_pDoc ? &g_pDoc->m_db : nullptr, found->text);
        if (!phrase)
            return std::nullopt;
        // For "pay &ab" this is 4 to 4 + 1 + 2 = 7, which covers the "&" as well.
        return Expansion{found->amp, found->amp + 1 + int(found->text.size()), *phrase};
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CShortcutEdit::OnChar(...) %d: %s\n", e), MB_ICONSTOP);
        return std::nullopt;
    }
}

std::optional<QString> CShortcutExpander::PickPhrase(QWidget *parent, bool fieldEmpty)
{
    CPhraseSelectDlg dlg(parent);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return fieldEmpty ? dlg.m_strResult : QStringLiteral(" ") + dlg.m_strResult;
}
