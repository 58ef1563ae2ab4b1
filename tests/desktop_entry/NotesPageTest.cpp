// The Notes page: read when first shown, written only then, empty rather than NULL, line breaks
// kept in the database's CR LF form; its failures; F2 from its field.
#include "desktop_entry/TimeEntryDlgFixture.h"

#include "ui/framework/PropertySheet.h"

#include "core/MemoRecord.h"
#include "support/RawDb.h"

#include "hvdb/DaoException.h"

#include <QListWidget>

namespace entrytest {
namespace {

using NotesPageTest = TimeEntryDlgTest;

// Saving an entry must not touch a memo the user never looked at. Reading is put off until the tab
// is first shown, and without that read there is no recordset to write through.
TEST_F(NotesPageTest, ANotesTabNeverShownWritesNothing)
{
    const std::int32_t id =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"Notes", "Original"}});
    auto dlg = open(id);
    // Expanding shows the sheet but not the Notes tab, so this alone must not open the memo.
    click(*dlg, IDC_MORE_LESS); // the sheet shows, on its Details tab
    set(*dlg, IDC_REFERENCE, QStringLiteral("changed"));
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_FALSE(dlg->NotesPage()->HasRecordset());
    EXPECT_EQ(timeField(id, "Notes").toString(), "Original");
}

// Clearing the field is an edit like any other: the column gets an empty text. NULL would also
// read as an empty string, so the test checks isNull separately.
TEST_F(NotesPageTest, AClearedMemoIsStoredEmptyNotNull)
{
    const std::int32_t id =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"Notes", "Original"}});
    auto dlg = open(id);
    // The tab has to be shown before the field is used, since that is when the stored text is read
    // into it.
    showNotes(*dlg);
    CShortcutMemoEdit *memo = dlg->NotesPage()->MemoEdit();
    EXPECT_EQ(memo->toPlainText(), "Original");
    memo->clear();
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    const hvdb::Value notes = timeField(id, "Notes");
    EXPECT_FALSE(notes.isNull());
    EXPECT_EQ(notes.toString(), "");
}

// The edit works with "\n" and the column with "\r\n", converted both ways. "first\r\nsecond" is
// shown as two lines, Enter and "third" add one more, and saving must neither double the old break
// nor leave the new one as a bare "\n".
TEST_F(NotesPageTest, LineBreaksAreShownAsLinesAndStoredAsCrLf)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0),
                                    {{"Notes", "first\r\nsecond"}});
    auto dlg = open(id);
    click(*dlg, IDC_MORE_LESS);
    showNotes(*dlg);
    // Simulated keys depend on the focus, which needs an active window.
    showActive(dlg.get());
    CShortcutMemoEdit *memo = dlg->NotesPage()->MemoEdit();
    EXPECT_EQ(memo->toPlainText(), "first\nsecond");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("third"));
    // Enter in the notes makes a line; it does not end the dialog.
    EXPECT_EQ(ended(*dlg), 0);
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(timeField(id, "Notes").toString(), "first\r\nsecond\r\nthird");
}

// When opening fails, the page stays usable as a field but has nothing to save to. The failure is
// reported once, at the opening, and not again at the save.
TEST_F(NotesPageTest, AMemoThatCannotBeOpenedIsReportedAndNeverWritten)
{
    const std::int32_t id =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"Notes", "Original"}});
    CPropertySheet sheet{QString()};
    auto *page = new CNotesPage;
    // The unknown column makes the query fail when the page opens it, not here where the text is
    // just set.
    page->SetSQL(QStringLiteral("SELECT tblTime.NoSuchColumn AS [Memo] FROM tblTime;"));
    sheet.AddPage(page);
    sheet.EnsureInitialized();
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_TRUE(m_boxes.lastText().startsWith(u"CNotesPage::OnInitDialog() "))
        << m_boxes.lastText().toStdString();
    // The type packs buttons and icon into one number, so the icon bits are masked out before
    // comparing.
    EXPECT_EQ(m_boxes.boxes().back().type & MB_ICONSTOP, unsigned(MB_ICONSTOP));
    EXPECT_FALSE(page->HasRecordset());
    page->MemoEdit()->setPlainText(QStringLiteral("typed"));
    // Without a recordset SaveMemo does nothing and throws nothing; the typed text is dropped and
    // the stored memo stays.
    EXPECT_NO_THROW(page->SaveMemo());
    EXPECT_EQ(timeField(id, "Notes").toString(), "Original");
}

// The expense dialog saves the memo inside its transaction and rolls back on a failure: the
// page passes the engine's error on.
TEST_F(NotesPageTest, SaveMemoPassesTheEnginesErrorOn)
{
    // Unlike the test above, the page opens its memo successfully here, and the failure comes at
    // the write. This one must not be swallowed.
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    CPropertySheet sheet{QString()};
    auto *page = new CNotesPage;
    page->SetSQL(CMemoRecord::TimeNotesSql(id));
    sheet.AddPage(page);
    sheet.EnsureInitialized();
    ASSERT_TRUE(page->HasRecordset());
    // The row is deleted while the page still holds its recordset open, so the later update has no
    // row to go to.
    exec(QStringLiteral("DELETE FROM tblTime WHERE TimeId=%1;").arg(id));
    page->MemoEdit()->setPlainText(QStringLiteral("too late"));
    EXPECT_THROW(page->SaveMemo(), hvdb::CDaoException);
}

// The time dialog saves the memo after the entry's commit: a failure there reaches the
// framework's report, the entry stays saved, and the dialog stays open for another try.
TEST_F(NotesPageTest, AMemoFailingAfterTheTimeEntrysCommitIsReportedAndTheDialogStays)
{
    // Shows the order of the two writes: the entry is committed first, the memo follows on its
    // own. A refused memo therefore leaves a saved entry with its old notes.
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    // The trigger fires for updates that name the Notes column. The entry's own update gets
    // through because it does not write that column.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("CREATE TRIGGER trNoNotes BEFORE UPDATE OF Notes ON tblTime "
                       "BEGIN SELECT RAISE(ABORT, 'notes refused'); END;"));
    auto dlg = open(id);
    showNotes(*dlg);
    dlg->NotesPage()->MemoEdit()->setPlainText(QStringLiteral("refused"));
    set(*dlg, IDC_REFERENCE, QStringLiteral("saved anyway"));
    click(*dlg, IDOK);
    // 0 means that the dialog has not ended; the typed memo is still in its field.
    EXPECT_EQ(ended(*dlg), 0);
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_TRUE(m_boxes.lastText().contains(u"notes refused")) << m_boxes.lastText().toStdString();
    EXPECT_EQ(timeField(id, "Reference").toString(), "saved anyway");
    EXPECT_TRUE(timeField(id, "Notes").isNull());
    // The dialog must report a write although it has not ended with OK, because the entry in the
    // database has changed.
    EXPECT_TRUE(dlg->HasWritten());

    // With the cause gone, a second OK goes through the whole save again and writes the memo from
    // the text still in the field.
    hvtest::RawDb(m_path).exec(QStringLiteral("DROP TRIGGER trNoNotes;"));
    click(*dlg, IDOK);
    EXPECT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(timeField(id, "Notes").toString(), "refused");
}

// F2 opens the phrase list from either field, and the chosen phrase goes in at the caret after a
// blank: "Went" becomes "Went Travel".
TEST_F(NotesPageTest, F2InTheNotesInsertsAPhrase)
{
    addRow("tblShortcutPhrase", "ShortcutPhraseId", {{"Text", "Travel"}, {"Shortcut", "trv"}});
    const std::int32_t id =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"Notes", "Went"}});
    auto dlg = open(id);
    click(*dlg, IDC_MORE_LESS);
    showNotes(*dlg);
    showActive(dlg.get());
    CShortcutMemoEdit *memo = dlg->NotesPage()->MemoEdit();
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // The answer has to be waiting before F2 is pressed, since the key press does not return while
    // the list is open.
    auto answer = hvuitest::OnNextModal([](QWidget *w) {
        auto *list = qobject_cast<QListWidget *>(hvuitest::FindControl(w, IDC_F2_LIST));
        list->setCurrentRow(0);
        hvuitest::Click(w, IDOK);
    });
    QTest::keyClick(memo, Qt::Key_F2);
    // Checked first, because without an opened list the comparison of the text would fail for an
    // unclear reason.
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(memo->toPlainText(), "Went Travel");
    // The reference field of the dialog takes F2 the same way.
    dlg->activateWindow();
    // The modal list took the activation; without waiting for it to come back, the next F2 could
    // miss the field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    auto *reference = dlg->DlgItem<QLineEdit>(IDC_REFERENCE);
    reference->setFocus();
    // Puts the caret behind "Kick-off" without selecting, so the phrase is appended.
    reference->end(false);
    hvuitest::OnNextModal([](QWidget *w) {
        qobject_cast<QListWidget *>(hvuitest::FindControl(w, IDC_F2_LIST))->setCurrentRow(0);
        hvuitest::Click(w, IDOK);
    });
    QTest::keyClick(reference, Qt::Key_F2);
    EXPECT_EQ(text(*dlg, IDC_REFERENCE), "Kick-off Travel");
}

} // namespace
} // namespace entrytest
