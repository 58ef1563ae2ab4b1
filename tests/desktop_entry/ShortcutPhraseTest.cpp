// Shortcut phrases: expansion as the user types in the one-line and the several-line edit, F2
// and the phrase list, the phrase dialog's limits, and the main frame's command.
#include "desktop_entry/EntryFixture.h"
#include "desktop_ui/MainFrameTestFixture.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/entry/EntryDlg.h"
#include "ui/entry/PhraseSelectDlg.h"
#include "ui/entry/ShortcutEdit.h"
#include "ui/entry/ShortcutMemoEdit.h"
#include "ui/entry/ShortcutPhraseDlg.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace entrytest {
namespace {

// A dialog with both edits, the entry dialogs' accelerators and their F2 forwarding.
class PhraseHost : public CEntryDlg
{
public:
    // Both edits are children of the host, so they live as long as it does and the raw pointers
    // below need no deleting. Deriving from CEntryDlg matters: F2 reaches the edits through the
    // dialog, not through the edits alone.
    PhraseHost() : CEntryDlg(0, nullptr)
    {
        line = new CShortcutEdit(IDC_REFERENCE, this);
        memo = new CShortcutMemoEdit(IDC_MEMO, this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(line);
        layout->addWidget(memo);
    }
    CShortcutEdit *line;
    CShortcutMemoEdit *memo;
};

// Adds phrase rows and drives both kinds of edit through the same helpers, so one table of cases
// can run against either.
class ShortcutPhraseTest : public EntryFixture
{
protected:
    // Without a sync id the column is left out of the insert, which makes a phrase that has no
    // handheld row.
    std::int32_t addPhrase(const char *text, const char *shortcut, hvdb::Value syncId = {})
    {
        Fields fields = {{"Text", text}, {"Shortcut", shortcut}};
        if (!syncId.isNull())
            fields.push_back({"SyncId", syncId});
        return addRow("tblShortcutPhrase", "ShortcutPhraseId", fields);
    }
    // A null result can mean two things, a NULL column or no such row, because value() returns an
    // empty value when the query finds nothing. The delete test relies on the second.
    hvdb::Value phraseField(std::int32_t id, const char *column)
    {
        return value(QStringLiteral("SELECT %1 FROM tblShortcutPhrase WHERE ShortcutPhraseId=%2;")
                         .arg(QLatin1String(column))
                         .arg(id));
    }

    // Text and caret of either edit, and typing into it at a caret.
    static QString textOf(QWidget *w)
    {
        // The several-line edit is tried first; anything else is taken for a QLineEdit without a
        // check, so pass no other kind of widget.
        if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            return m->toPlainText();
        return qobject_cast<QLineEdit *>(w)->text();
    }
    // Sets the text by program, not by key presses. An "&" placed this way was not typed and so
    // does not start a shortcut.
    static void start(QWidget *w, const QString &text, int caret)
    {
        if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->setPlainText(text);
            // textCursor() returns a copy; the moved caret takes effect when it is handed back by
            // setTextCursor.
            QTextCursor c = m->textCursor();
            c.setPosition(caret);
            m->setTextCursor(c);
        } else {
            auto *e = qobject_cast<QLineEdit *>(w);
            e->setText(text);
            e->setCursorPosition(caret);
        }
        // The focus comes last, so the keys that follow arrive at the prepared caret.
        w->setFocus();
    }

    // Chooses a phrase in the next phrase list (Cancel when `phrase` is empty).
    static std::shared_ptr<hvuitest::ModalAnswer> chooseNext(const QString &phrase)
    {
        // The phrase is captured by value because the lambda runs later, when the list opens and
        // this function has long returned.
        return hvuitest::OnNextModal([phrase](QWidget *w) {
            if (phrase.isEmpty()) {
                hvuitest::Click(w, IDCANCEL);
                return;
            }
            auto *list = qobject_cast<QListWidget *>(hvuitest::FindControl(w, IDC_F2_LIST));
            const auto found = list->findItems(phrase, Qt::MatchExactly);
            // Exactly one match is required: a missing phrase and a duplicate one both fail here
            // instead of choosing some row.
            ASSERT_EQ(found.size(), 1) << phrase.toStdString();
            list->setCurrentItem(found.front());
            hvuitest::Click(w, IDOK);
        });
    }
};

// Expansion replaces the "&" and the letters up to the caret, and leaves the rest alone. For
// "Call: " with the caret at 6, typing "&mtg" puts "Weekly meeting" in place of those four
// characters at once, and " now" is then plain text behind it.
TEST_F(ShortcutPhraseTest, TypedShortcutsExpandAtTheCaretAsSoonAsTheyAreComplete)
{
    addPhrase("Weekly meeting", "mtg");
    addPhrase("Alpha", "a");
    const struct {
        const char *initial;
        int caret;
        const char *typed;
        const char *expected;
    } cases[] = {
        {"", 0, "&mt", "&mt"},
        {"", 0, "&mtg", "Weekly meeting"},
        {"", 0, "&MTG", "Weekly meeting"}, // shortcuts compare without case
        {"", 0, "&mt g", "&mt g"},         // a blank ends the shortcut unexpanded
        {"Call: ", 6, "&mtg now", "Call: Weekly meeting now"},
        {"", 0, "&", "&"},
        // The "&" before the caret counts, not the last one of the text.
        {"Q&A", 0, "&a", "AlphaQ&A"},
        {"Q&A", 3, " &a", "Q&A Alpha"},
        {"R&D", 3, "x", "R&Dx"}, // no shortcut mode without a typed "&"
    };
    PhraseHost host;
    showActive(&host);
    // Both edits must behave alike, so the same cases run on each; the class name in the failure
    // message tells which one differed.
    for (QWidget *edit : {static_cast<QWidget *>(host.line), static_cast<QWidget *>(host.memo)}) {
        for (const auto &c : cases) {
            // Replaces the text left by the case before, so the cases do not build on each other's
            // text.
            start(edit, QString::fromLatin1(c.initial), c.caret);
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(textOf(edit), QString::fromLatin1(c.expected))
                << edit->metaObject()->className() << ": " << c.initial << " + " << c.typed;
        }
    }
    EXPECT_EQ(m_boxes.count(), 0u);
}

// The look-up runs after each typed letter, and the first match wins. While "m" exists, "mtg" can
// therefore not be reached by typing: "&m" is already replaced when the "t" arrives.
TEST_F(ShortcutPhraseTest, TheShorterShortcutExpandsFirst)
{
    addPhrase("Short", "m");
    addPhrase("Long", "mtg");
    PhraseHost host;
    showActive(&host);
    start(host.line, QString(), 0);
    QTest::keyClicks(host.line, QStringLiteral("&m"));
    EXPECT_EQ(host.line->text(), "Short");
    // The expansion leaves no "&" behind: what follows is plain text.
    QTest::keyClicks(host.line, QStringLiteral("tg"));
    EXPECT_EQ(host.line->text(), "Shorttg");
    // The expansion also ends shortcut mode, so "tg" is not looked up.
    EXPECT_FALSE(host.line->IsShortcutMode());
}

// Proves that something does not happen by making it fail loudly: with the query gone, a look-up
// would raise a message box, so a count of 0 means none was tried.
TEST_F(ShortcutPhraseTest, ATextWithoutAmpersandIsNeverLookedUp)
{
    addPhrase("Weekly meeting", "mtg");
    // Without its query any look-up would be reported.
    db().DeleteQueryDef(QStringLiteral("qryGetPhraseFromShortcut"));
    PhraseHost host;
    showActive(&host);
    start(host.line, QStringLiteral("plain"), 5);
    QTest::keyClicks(host.line, QStringLiteral(" text mtg"));
    // Shortcut mode on, but the "&" gone again: no look-up either.
    QTest::keyClick(host.line, Qt::Key_Ampersand);
    // Deleting the "&" leaves shortcut mode without its start. The letters typed next are plain
    // text, giving "plain text mtg" followed by "mtg".
    QTest::keyClick(host.line, Qt::Key_Backspace);
    QTest::keyClicks(host.line, QStringLiteral("mtg"));
    EXPECT_EQ(host.line->text(), "plain text mtgmtg");
    EXPECT_EQ(m_boxes.count(), 0u) << m_boxes.lastText().toStdString();
    EXPECT_FALSE(host.line->IsShortcutMode());

    // A look-up the engine refuses is reported and leaves the typed text.
    start(host.line, QString(), 0);
    QTest::keyClicks(host.line, QStringLiteral("&x"));
    // One box for two typed characters: the "&" alone is not looked up, the "x" after it is.
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_TRUE(m_boxes.lastText().startsWith(u"CShortcutEdit::OnChar(...) 3265: "))
        << m_boxes.lastText().toStdString();
    EXPECT_EQ(m_boxes.boxes().back().type & MB_ICONSTOP, unsigned(MB_ICONSTOP));
    // A failed look-up must not cost the user the typed characters.
    EXPECT_EQ(host.line->text(), "&x");
}

// Enter ends a shortcut just as a blank does. The "g" on the new line would complete "mtg" if the
// line break were ignored.
TEST_F(ShortcutPhraseTest, EnterEndsAShortcutInTheSeveralLineEdit)
{
    addPhrase("Weekly meeting", "mtg");
    PhraseHost host;
    showActive(&host);
    start(host.memo, QString(), 0);
    QTest::keyClicks(host.memo, QStringLiteral("&mt"));
    QTest::keyClick(host.memo, Qt::Key_Return);
    QTest::keyClicks(host.memo, QStringLiteral("g"));
    EXPECT_EQ(host.memo->toPlainText(), "&mt\ng");
    // The unfinished "&mt" of the first line does not get in the way; the new "&" starts a
    // shortcut of its own.
    QTest::keyClicks(host.memo, QStringLiteral(" &mtg"));
    EXPECT_EQ(host.memo->toPlainText(), "&mt\ng Weekly meeting");
}

// Covers the caret in an empty field, within a text that has a selection, and at the end of a
// memo, as well as a cancelled list.
TEST_F(ShortcutPhraseTest, F2InsertsTheChosenPhraseAtTheCaret)
{
    addPhrase("Weekly meeting", "mtg");
    addPhrase("Travel", "trv");
    PhraseHost host;
    showActive(&host);
    // F2 as the user presses it, in the field with the focus of the active host (the offscreen
    // platform gives the activation back to no window after a modal one closed).
    auto pressF2 = [&host](QWidget *edit, const QString &choice) {
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        edit->setFocus();
        // Prepared before the key press, because the list is modal and opens inside keyClick.
        auto answer = chooseNext(choice);
        QTest::keyClick(edit, Qt::Key_F2);
        EXPECT_TRUE(answer->done);
        EXPECT_EQ(answer->windowTitle, LoadString(IDS_SELECT_SHORTCUT_PHRASE));
    };
    // An empty field: no blank before the phrase.
    start(host.line, QString(), 0);
    pressF2(host.line, QStringLiteral("Weekly meeting"));
    EXPECT_EQ(host.line->text(), "Weekly meeting");

    // Text around the caret, with a selection: a blank first, the selection dropped, not
    // replaced.
    host.line->setText(QStringLiteral("abcd"));
    host.line->setSelection(3, -2); // "bc", the caret at 1
    // The text splits at the caret, not at the selection: "a", then a blank and "Travel", then the
    // untouched "bcd".
    pressF2(host.line, QStringLiteral("Travel"));
    EXPECT_EQ(host.line->text(), "a Travelbcd");

    // An empty choice cancels the list. Nothing may be inserted then, not even the blank.
    pressF2(host.line, QString());
    EXPECT_EQ(host.line->text(), "a Travelbcd");

    // The several-line edit gets F2 from the dialog as well.
    start(host.memo, QStringLiteral("Notes"), 5);
    pressF2(host.memo, QStringLiteral("Travel"));
    EXPECT_EQ(host.memo->toPlainText(), "Notes Travel");
}

// The dialog has controls for looking up and filtering that the phrase list has no use for, so
// they are hidden, while New, Edit and Delete are offered.
TEST_F(ShortcutPhraseTest, ThePhraseListShowsEveryPhraseWithNewEditAndDelete)
{
    addPhrase("Weekly meeting", "mtg");
    addPhrase("Code review", "cr");
    addPhrase("Travel", "trv");
    CPhraseSelectDlg dlg;
    // Sets up the controls and fills the list without running the dialog modally, so the test can
    // inspect it directly.
    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.windowTitle(), "Select Shortcut Phrase");
    for (int id : {IDC_F2_LETTER_TABS, IDC_F2_LOOKUP_TEXT, IDC_F2_LOOKUP, IDC_F2_CLEAR})
        EXPECT_TRUE(dlg.GetDlgItem(id)->isHidden()) << id;
    for (int id : {IDC_NEW, IDC_F2_EDIT, IDC_F2_DELETE})
        EXPECT_TRUE(dlg.GetDlgItem(id)->isEnabled()) << id;
    auto *list = dlg.DlgItem<QListWidget>(IDC_F2_LIST);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    // Sorted by text: the rows were added in a different order.
    EXPECT_EQ(texts, QStringList({"Code review", "Travel", "Weekly meeting"}));
}

// New opens a second dialog from the list, and its OK stores the phrase straight away, before the
// list itself is closed.
TEST_F(ShortcutPhraseTest, NewAddsAPhraseWithItsHandheldRow)
{
    CPhraseSelectDlg dlg;
    dlg.EnsureInitialized();
    // Answers the phrase dialog that the click on New opens; it has to be registered before that
    // click.
    hvuitest::OnNextModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "Edit Shortcut Phrase");
        qobject_cast<QPlainTextEdit *>(hvuitest::FindControl(w, IDC_PHRASE_TEXT))
            ->setPlainText(QStringLiteral("Site visit"));
        hvuitest::TypeInto(w, IDC_PHRASE_SHORTCUT, QStringLiteral("sv"));
        // Ticking this box is what makes a tblSync row and puts its key into the phrase's SyncId.
        hvuitest::Click(w, IDC_PHRASE_HANDHELD);
        hvuitest::Click(w, IDOK);
    });
    hvuitest::Click(&dlg, IDC_NEW);
    auto *list = dlg.DlgItem<QListWidget>(IDC_F2_LIST);
    ASSERT_EQ(list->count(), 1);
    // A list item carries the phrase's key as its user data; the text alone would not identify a
    // row if two phrases read the same.
    const std::int32_t id = list->item(0)->data(Qt::UserRole).toInt();
    EXPECT_EQ(phraseField(id, "Text").toString(), "Site visit");
    EXPECT_EQ(phraseField(id, "Shortcut").toString(), "sv");
    const hvdb::Value syncId = phraseField(id, "SyncId");
    ASSERT_FALSE(syncId.isNull());
    EXPECT_EQ(syncField(syncId.toLong(), "TableId").toLong(), 34);

    list->setCurrentRow(0);
    // OK on the list hands out both the key and the text of the selected phrase, so a caller need
    // not read the row again.
    hvuitest::Click(&dlg, IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_lResultId, id);
    EXPECT_EQ(dlg.m_strResult, "Site visit");
}

// The middle one of three phrases is edited, so a result that took the first or the last row would
// be noticed.
TEST_F(ShortcutPhraseTest, EditChangesThePhraseInPlaceAndSelectReturnsItsOwnId)
{
    const std::int32_t syncId = addSyncRow(34);
    addPhrase("Alpha", "a");
    const std::int32_t id = addPhrase("Beta", "b", syncId);
    addPhrase("Gamma", "g");
    CPhraseSelectDlg dlg;
    dlg.EnsureInitialized();
    auto *list = dlg.DlgItem<QListWidget>(IDC_F2_LIST);
    // Row 1 is "Beta", between "Alpha" and "Gamma".
    list->setCurrentRow(1);
    // Filled while the phrase dialog is open and checked after it has closed; they show that the
    // stored values were loaded before being overwritten.
    QString shownPhrase, shownShortcut;
    bool shownHandheld = false;
    hvuitest::OnNextModal([&](QWidget *w) {
        auto *phrase = qobject_cast<QPlainTextEdit *>(hvuitest::FindControl(w, IDC_PHRASE_TEXT));
        shownPhrase = phrase->toPlainText();
        shownShortcut =
            qobject_cast<QLineEdit *>(hvuitest::FindControl(w, IDC_PHRASE_SHORTCUT))->text();
        auto *handheld =
            qobject_cast<QAbstractButton *>(hvuitest::FindControl(w, IDC_PHRASE_HANDHELD));
        shownHandheld = handheld->isChecked();
        phrase->setPlainText(QStringLiteral("Zeta"));
        hvuitest::TypeInto(w, IDC_PHRASE_SHORTCUT, QStringLiteral("z"));
        // The box starts ticked because the phrase has a sync row, so this click clears it.
        handheld->click();
        hvuitest::Click(w, IDOK);
    });
    hvuitest::Click(&dlg, IDC_F2_EDIT);
    EXPECT_EQ(shownPhrase, "Beta");
    EXPECT_EQ(shownShortcut, "b");
    EXPECT_TRUE(shownHandheld);
    EXPECT_EQ(phraseField(id, "Text").toString(), "Zeta");
    EXPECT_EQ(phraseField(id, "Shortcut").toString(), "z");
    // Unticking cuts the link from the phrase, but the tblSync row is kept and marked as deleted
    // instead of being removed.
    EXPECT_TRUE(phraseField(id, "SyncId").isNull());
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    // Replaced where it was, not re-sorted.
    EXPECT_EQ(list->item(1)->text(), "Zeta");
    hvuitest::Click(&dlg, IDOK);
    // The key must still belong to the edited phrase: the item's text changed, its user data did
    // not.
    EXPECT_EQ(dlg.m_lResultId, id);
    EXPECT_EQ(dlg.m_strResult, "Zeta");
}

// The phrase row goes away for good, while its tblSync row stays with the Deleted mark and its
// table number unchanged.
TEST_F(ShortcutPhraseTest, DeleteRemovesThePhraseAndMarksItsHandheldRow)
{
    const std::int32_t syncId = addSyncRow(34);
    const std::int32_t id = addPhrase("Beta", "b", syncId);
    CPhraseSelectDlg dlg;
    dlg.EnsureInitialized();
    dlg.DlgItem<QListWidget>(IDC_F2_LIST)->setCurrentRow(0);
    hvuitest::Click(&dlg, IDC_F2_DELETE);
    EXPECT_EQ(dlg.DlgItem<QListWidget>(IDC_F2_LIST)->count(), 0);
    // There is no row left to read, so value() returns its empty value, which counts as null.
    EXPECT_TRUE(phraseField(id, "Text").isNull());
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(syncField(syncId, "TableId").toLong(), 34);
}

// The limits are inclusive: 255 characters of phrase and 10 of shortcut pass, 256 and 11 do not. A
// refusal shows a message and keeps the dialog open.
TEST_F(ShortcutPhraseTest, ThePhraseDialogChecksItsLimitsOnOk)
{
    const struct {
        int phrase, shortcut;
        const char *refusal; // nullptr: accepted
    } cases[] = {
        {255, 10, nullptr},
        {256, 10, "Please enter no more than 255 characters."},
        {5, 11, "Please enter no more than 10 characters."},
        {5, 0, nullptr}, // an empty shortcut is accepted
    };
    for (const auto &c : cases) {
        CShortcutPhraseDlg dlg;
        dlg.m_strPhrase = QString(c.phrase, u'p');
        dlg.m_strShortcut = QString(c.shortcut, u's');
        dlg.EnsureInitialized();
        // Loaded texts are shown whole, whatever their length.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PHRASE_SHORTCUT).size(), c.shortcut);
        // Drops the boxes of earlier cases, so the checks below see what this OK click caused.
        m_boxes.clear();
        hvuitest::Click(&dlg, IDOK);
        if (c.refusal) {
            // A result of 0 means that the dialog has not ended, so the user can shorten the text.
            EXPECT_EQ(dlg.result(), 0) << c.phrase << "/" << c.shortcut;
            EXPECT_EQ(m_boxes.lastText(), QString::fromLatin1(c.refusal));
        } else {
            EXPECT_EQ(dlg.result(), IDOK) << c.phrase << "/" << c.shortcut;
            EXPECT_EQ(m_boxes.count(), 0u);
            // The accepted phrase comes back in full length, not cut at the limit.
            EXPECT_EQ(dlg.m_strPhrase.size(), c.phrase);
        }
    }
}

using PhraseCommandTest = frametest::FrameFixture;

// Runs the command through the real main frame, then checks that it is disabled without an open
// database, where the list could not read its phrases.
TEST_F(PhraseCommandTest, TheMainFramesCommandOpensThePhraseList)
{
    startFrame();
    // Rejecting closes the modal list without a choice; otherwise the command would not return to
    // the test.
    auto answer = hvuitest::RejectNextModal();
    choose(ID_FILE_NEW_SHORTCUT_PHRASE);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(answer->windowTitle, "Select Shortcut Phrase");
    m_doc->m_db.Close();
    EXPECT_FALSE(enabled(ID_FILE_NEW_SHORTCUT_PHRASE));
}

} // namespace
} // namespace entrytest
