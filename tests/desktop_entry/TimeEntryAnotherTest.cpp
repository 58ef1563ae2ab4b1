// Another...: the entry is saved, the question asked, and the dialog goes on with a copy.
#include "desktop_entry/TimeEntryDlgFixture.h"

#include "ui/entry/ShortcutMemoEdit.h"

namespace entrytest {
namespace {

using TimeEntryAnotherTest = TimeEntryDlgTest;

TEST_F(TimeEntryAnotherTest, AtTheCurrentTimeSavesTheFirstAndGoesOnWithACopyStartingNow)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0),
                                    {{"SyncId", syncId}, {"Private", true}});
    const hvdb::OleDate now = dateTime(2026, 3, 18, 15, 45);
    setClock(now);
    auto dlg = open(id);
    set(*dlg, IDC_REFERENCE, QStringLiteral("Workshop"));
    auto answer = hvuitest::ClickInNextModal(IDC_AT_CURRENT_TIME);
    dlg->SendCommand(ID_ANOTHER);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(answer->windowTitle, "Make Another Related Entry");

    EXPECT_EQ(ended(*dlg), 0);
    EXPECT_EQ(timeField(id, "Reference").toString(), "Workshop");
    const std::int32_t copy = dlg->ShownTimeId();
    ASSERT_NE(copy, id);
    for (const char *column :
         {"Reference", "ClientId", "ProjectId", "ActivityId", "CategoryId", "UserId", "Private"})
        EXPECT_EQ(timeField(copy, column), timeField(id, column)) << column;
    // No times in the database until the copy is saved; the dialog shows now for both.
    EXPECT_TRUE(timeField(copy, "StartTime").isNull());
    EXPECT_EQ(text(*dlg, IDC_ENTRY_DATE), "03/18/26");
    EXPECT_EQ(text(*dlg, IDC_START_TIME_EDIT), "15:45");
    EXPECT_EQ(text(*dlg, IDC_END_TIME_EDIT), "15:45");
    EXPECT_EQ(text(*dlg, IDC_REFERENCE), "Workshop");
    EXPECT_EQ(text(*dlg, IDC_CLIENT_NAME), "Acme Ltd");
    // The copy is not on the handheld, whatever the first entry is.
    EXPECT_FALSE(checked(*dlg, IDC_HANDHELD));

    set(*dlg, IDC_END_TIME_EDIT, QStringLiteral("16:15"));
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(timeField(copy, "StartTime").toDate(), now);
    EXPECT_EQ(timeField(copy, "EndTime").toDate(), dateTime(2026, 3, 18, 16, 15));
    EXPECT_TRUE(timeField(copy, "SyncId").isNull());
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
}

// Handheld ticked on the copy gives it a tblSync row of its own, never the first entry's.
TEST_F(TimeEntryAnotherTest, TheCopyGoesToTheHandheldWithARowOfItsOwn)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"SyncId", syncId}});
    auto dlg = open(id);
    hvuitest::ClickInNextModal(IDOK);
    dlg->SendCommand(ID_ANOTHER);
    const std::int32_t copy = dlg->ShownTimeId();
    ASSERT_NE(copy, id);
    // "Immediately After This One": the copy starts where the first ends.
    EXPECT_EQ(dlg->StartTime(), dateTime(2026, 3, 16, 10, 0));
    EXPECT_EQ(text(*dlg, IDC_START_TIME_EDIT), "10:00");
    click(*dlg, IDC_HANDHELD);
    set(*dlg, IDC_END_TIME_EDIT, QStringLiteral("10:30"));
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    const hvdb::Value copySync = timeField(copy, "SyncId");
    ASSERT_FALSE(copySync.isNull());
    EXPECT_NE(copySync.toLong(), syncId);
    EXPECT_EQ(syncField(copySync.toLong(), "TableId").toLong(), 27);
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);
}

TEST_F(TimeEntryAnotherTest, CancellingTheQuestionStaysOnTheSavedEntry)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    const long rows = count(QStringLiteral("tblTime"));
    auto dlg = open(id);
    set(*dlg, IDC_REFERENCE, QStringLiteral("saved"));
    hvuitest::RejectNextModal();
    dlg->SendCommand(ID_ANOTHER);
    EXPECT_EQ(dlg->ShownTimeId(), id);
    EXPECT_EQ(count(QStringLiteral("tblTime")), rows);
    EXPECT_EQ(timeField(id, "Reference").toString(), "saved");
    // A refused save asks nothing.
    set(*dlg, IDC_START_TIME_EDIT, QStringLiteral("never"));
    auto asked = hvuitest::RejectNextModal(300);
    dlg->SendCommand(ID_ANOTHER);
    QTest::qWait(350);
    EXPECT_FALSE(asked->done);
    EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_BAD_DATE_OR_TIME));
}

// The mended fault: Delete after Another... removes the copy the dialog shows, not the entry the
// caller passed (which the caller would delete on IDC_DELETE).
TEST_F(TimeEntryAnotherTest, DeleteAfterAnotherRemovesTheCopyAndKeepsTheFirstEntry)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto answer = hvuitest::OnNextModal([](QWidget *w) {
        auto *dlg = dynamic_cast<CTimeEntryDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        hvuitest::ClickInNextModal(IDOK);
        dlg->SendCommand(ID_ANOTHER);
        hvuitest::Click(w, IDC_DELETE);
    });
    std::int32_t shown = 0;
    EXPECT_EQ(CTimeEntryDlg::EditEntry(nullptr, id, &shown), IDOK);
    ASSERT_TRUE(answer->done);
    EXPECT_NE(shown, id);
    EXPECT_FALSE(exists(shown));
    EXPECT_TRUE(exists(id));
}

// EditEntry's answer to its caller: IDOK whenever something was written, so the caller
// refreshes; and a copy that Another... made and that was cancelled untouched (it has no times,
// no list would show it) goes again, while one that was written to stays.
TEST_F(TimeEntryAnotherTest, CancelOnTheCopyAnswersIdokAndRemovesAnUntouchedCopy)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    const long rows = count(QStringLiteral("tblTime"));
    std::int32_t copy = hvdb::kNoId;
    hvuitest::OnNextModal([&copy](QWidget *w) {
        auto *dlg = dynamic_cast<CTimeEntryDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        hvuitest::TypeInto(w, IDC_REFERENCE, QStringLiteral("saved first"));
        hvuitest::ClickInNextModal(IDOK);
        dlg->SendCommand(ID_ANOTHER);
        copy = dlg->ShownTimeId();
        hvuitest::Click(w, IDCANCEL);
    });
    std::int32_t shown = 0;
    EXPECT_EQ(CTimeEntryDlg::EditEntry(nullptr, id, &shown), IDOK);
    ASSERT_NE(copy, id);
    EXPECT_FALSE(exists(copy));
    EXPECT_EQ(shown, id);
    EXPECT_EQ(count(QStringLiteral("tblTime")), rows);
    EXPECT_EQ(timeField(id, "Reference").toString(), "saved first");

    // The copy's timer started: the copy was written and stays.
    setClock(dateTime(2026, 3, 16, 11, 0));
    hvuitest::OnNextModal([&copy](QWidget *w) {
        auto *dlg = dynamic_cast<CTimeEntryDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        hvuitest::ClickInNextModal(IDC_AT_CURRENT_TIME);
        dlg->SendCommand(ID_ANOTHER);
        copy = dlg->ShownTimeId();
        hvuitest::Click(w, IDC_TIMER_ON);
        hvuitest::Click(w, IDCANCEL);
    });
    EXPECT_EQ(CTimeEntryDlg::EditEntry(nullptr, id, &shown), IDOK);
    EXPECT_EQ(shown, copy);
    ASSERT_TRUE(exists(copy));
    EXPECT_TRUE(timeField(copy, "TimerOn").toBool());

    // Nothing written at all: IDCANCEL.
    hvuitest::ClickInNextModal(IDCANCEL);
    EXPECT_EQ(CTimeEntryDlg::EditEntry(nullptr, id, &shown), IDCANCEL);
    EXPECT_EQ(shown, id);
    EXPECT_EQ(m_boxes.count(), 0u) << m_boxes.lastText().toStdString();
}

// The mended fault: the Notes page follows the dialog to the copy.
TEST_F(TimeEntryAnotherTest, TheNotesPageFollowsTheCopy)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0),
                                    {{"Notes", "first notes"}});
    auto dlg = open(id);
    showNotes(*dlg);
    CShortcutMemoEdit *memo = dlg->NotesPage()->MemoEdit();
    ASSERT_EQ(memo->toPlainText(), "first notes");
    hvuitest::ClickInNextModal(IDOK);
    dlg->SendCommand(ID_ANOTHER);
    const std::int32_t copy = dlg->ShownTimeId();
    ASSERT_NE(copy, id);
    EXPECT_EQ(memo->toPlainText(), "");
    memo->setPlainText(QStringLiteral("notes of the copy"));
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(timeField(copy, "Notes").toString(), "notes of the copy");
    EXPECT_EQ(timeField(id, "Notes").toString(), "first notes");
}

} // namespace
} // namespace entrytest
