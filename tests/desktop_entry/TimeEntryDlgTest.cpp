// The time entry dialog: loading, saving, refusing a save, cancelling, the flat fee, deleting
// and its entry points.
#include "desktop_entry/TimeEntryDlgFixture.h"

#include "core/MessageBox.h"

namespace entrytest {
namespace {

// Loading is checked by itself here: open() sets the id and runs EnsureInitialized without a modal
// loop, so what the controls hold comes from the row and not from a user's input.
TEST_F(TimeEntryDlgTest, OpensWithTheEntrysFieldsAndTerms)
{
    // The auxiliary row has to exist before the entry, because its id goes into the entry's
    // TimeAuxId. It supplies both the fee of 250.00 and the text of the last timer stop.
    const std::int32_t aux = addRow("tblTimeAux", "TimeAuxId",
                                    {{"FlatFee", hvdb::Currency::fromDouble(250)},
                                     {"TimerLastStoppedAt", dateTime(2026, 3, 16, 16, 30, 5)}});
    const std::int32_t syncId = addSyncRow(27);
    // From 9:00 to 11:15 is 135 minutes, which the duration list shows as "2 1/4 hours".
    // ChargeCode 2 is what makes the billing box read "Flat fee" and enables the fee.
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 11, 15),
                                    {{"Private", true},
                                     {"ChargeCode", std::uint8_t(2)},
                                     {"TimeAuxId", aux},
                                     {"SyncId", syncId}});
    auto dlg = open(id);
    ASSERT_FALSE(dlg->LoadFailed());

    const std::pair<int, const char *> texts[] = {
        {IDC_ENTRY_DATE, "03/16/26"},
        {IDC_START_TIME_EDIT, "09:00"},
        {IDC_END_TIME_EDIT, "11:15"},
        {IDC_DURATION_LIST, "2 1/4 hours"},
        {IDC_ENTRY_CLIENT_LABEL, "Customer:"},
        {IDC_ENTRY_PROJECT_LABEL, "Job:"},
        {IDC_ENTRY_ACTIVITY_LABEL, "Task:"},
        {IDC_CLIENT_NAME, "Acme Ltd"},
        {IDC_CLIENT_CODE, "ACME"},
        {IDC_PROJECT_NAME, "Rollout"},
        {IDC_PROJECT_CODE, "RO"},
        {IDC_ACTIVITY_NAME, "Design"},
        {IDC_ACTIVITY_CODE, "DES"},
        {IDC_REFERENCE, "Kick-off"},
        {IDC_ENTRY_USER, "tester"},
        {IDC_LAST_TIMER, "Last Timer: 03/16/26 16:30:05"},
        {IDC_TIME_LABEL, "Time:"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the control id in the
    // message tells which of the many fields was wrong.
    for (const auto &[ctl, expected] : texts)
        EXPECT_EQ(text(*dlg, ctl), QString::fromUtf8(expected)) << "control " << ctl;
    // The right text alone would not prove that the right row is behind it, so the ids are
    // compared too. Name and code fields both carry an id; one of each kind is sampled.
    EXPECT_EQ(lookup(*dlg, IDC_CLIENT_NAME)->GetEntryId(), m_clientId);
    EXPECT_EQ(lookup(*dlg, IDC_PROJECT_CODE)->GetEntryId(), m_projectId);
    EXPECT_EQ(lookup(*dlg, IDC_ACTIVITY_NAME)->GetEntryId(), m_activityId);
    EXPECT_TRUE(checked(*dlg, IDC_HANDHELD));
    EXPECT_TRUE(checked(*dlg, IDC_PRIVATE));
    EXPECT_TRUE(checked(*dlg, IDC_TIMER_OFF));
    EXPECT_FALSE(checked(*dlg, IDC_TIMER_ON));
    // isHidden is used because the dialog is not shown in this test: isVisible would be false for
    // every control, while isHidden tells whether the control itself is hidden. With the timer
    // off, the end time has the place and the running time is hidden.
    EXPECT_TRUE(dlg->GetDlgItem(IDC_RUNNING_TIME)->isHidden());
    EXPECT_FALSE(dlg->GetDlgItem(IDC_END_TIME_EDIT)->isHidden());

    CTimeDetailsPage *details = dlg->DetailsPage();
    EXPECT_EQ(details->FlatFee()->text(), "250.00");
    // Enabled by the billing rule (the lower part is collapsed, so nothing there takes input).
    EXPECT_TRUE(details->FlatFee()->isEnabledTo(details));
    EXPECT_FALSE(dlg->IsExpanded());
    EXPECT_EQ(details->Billing()->currentText(), "Flat fee");
    EXPECT_EQ(details->CategoryEdit()->text(), "Meetings");
    EXPECT_EQ(details->CategoryEdit()->GetEntryId(), m_categoryId);
    EXPECT_TRUE(details->GetDlgItem(IDC_INVOICE)->isHidden());
    // The notes are read only when their tab is first shown.
    EXPECT_FALSE(dlg->NotesPage()->HasRecordset());
}

TEST_F(TimeEntryDlgTest, AnEntryWithoutTimerStopOrHandheldRowShowsNeither)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 9, 45),
                                    {{"SyncId", std::int32_t(999)}});
    auto dlg = open(id);
    // The template's sample text is gone, and a SyncId without its row is no handheld entry.
    EXPECT_EQ(text(*dlg, IDC_LAST_TIMER), "");
    EXPECT_FALSE(checked(*dlg, IDC_HANDHELD));
    // Below one hour the duration is given in minutes with a decimal: 9:00 to 9:45 becomes "45.0
    // minutes", where the 135 minutes of the test above become quarter hours.
    EXPECT_EQ(text(*dlg, IDC_DURATION_LIST), "45.0 minutes");
    // This entry is billed as "Charge", so the fee is disabled by the billing rule itself, whether
    // or not the lower part is expanded.
    EXPECT_FALSE(dlg->DetailsPage()->FlatFee()->isEnabledTo(dlg->DetailsPage()));
    EXPECT_EQ(dlg->DetailsPage()->Billing()->currentText(), "Charge");
}

// The date field holds a single day, so an end earlier than the start has to mean the next day:
// 23:00 to 01:00 on March 16 is stored as ending at 01:00 on March 17.
TEST_F(TimeEntryDlgTest, OkSavesTheFieldsWithTheEndAfterMidnightOnTheNextDay)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t travel =
        addRow("tblCategory", "CategoryId", {{"CategoryName", "Travel"}, {"CategoryCode", "T"}});
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0),
                                    {{"SyncId", syncId}, {"Private", true}});
    auto dlg = open(id);
    // The category edit lies in the lower part, which takes no input while collapsed; without this
    // click the keys typed into it below would be lost.
    click(*dlg, IDC_MORE_LESS);
    set(*dlg, IDC_START_TIME_EDIT, QStringLiteral("23:00"));
    set(*dlg, IDC_END_TIME_EDIT, QStringLiteral("01:00"));
    set(*dlg, IDC_REFERENCE, QStringLiteral("Night shift"));
    // The entry was stored as private, so one click clears the box, and the save has to write
    // false.
    click(*dlg, IDC_PRIVATE);
    // Typed, and not left: OK looks the code and the category up before it reads their ids.
    type(lookup(*dlg, IDC_CLIENT_CODE), QStringLiteral("BETA"));
    // A beginning is enough: "Trav" is completed to the category Travel, whose id is expected in
    // the row below.
    type(dlg->DetailsPage()->CategoryEdit(), QStringLiteral("Trav"));
    click(*dlg, IDOK);

    EXPECT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(m_boxes.count(), 0u) << m_boxes.lastText().toStdString();
    EXPECT_EQ(timeField(id, "StartTime").toDate(), dateTime(2026, 3, 16, 23, 0));
    EXPECT_EQ(timeField(id, "EndTime").toDate(), dateTime(2026, 3, 17, 1, 0));
    EXPECT_EQ(timeField(id, "Reference").toString(), "Night shift");
    EXPECT_FALSE(timeField(id, "Private").toBool());
    EXPECT_EQ(timeField(id, "ClientId").toLong(), m_otherClientId);
    // A new client leaves the project as it was; the save does not clear it.
    EXPECT_EQ(timeField(id, "ProjectId").toLong(), m_projectId);
    EXPECT_EQ(timeField(id, "CategoryId").toLong(), travel);
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);
    // Handheld stayed ticked, so the entry keeps its tblSync row, which is now marked as changed
    // and not as deleted.
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1);
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
}

TEST_F(TimeEntryDlgTest, EmptyFieldsAreStoredAsNoItem)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto dlg = open(id);
    // Typing an empty string selects and deletes the old text and adds no keys, which is how a
    // user clears the field. The stored id has to go with the text.
    for (int ctl : {IDC_CLIENT_NAME, IDC_ACTIVITY_NAME})
        type(lookup(*dlg, ctl), QString());
    set(*dlg, IDC_REFERENCE, QString());
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    // The columns become Null, not zero or an empty string, so that "no client" has one form in
    // the database.
    for (const char *column : {"ClientId", "ActivityId", "Reference"})
        EXPECT_TRUE(timeField(id, column).isNull()) << column;
}

// The cases spoil one field at a time: a date that does not exist, an hour past 23, plain letters,
// an empty end and an empty date. An empty field is refused like an unreadable one.
TEST_F(TimeEntryDlgTest, UnreadableDatesAndTimesAreRefusedAndNothingIsWritten)
{
    const struct {
        const char *date, *start, *end;
    } cases[] = {
        {"32/13/98", "09:00", "10:00"}, {"03/16/26", "25:00", "10:00"},
        {"03/16/26", "09:00", "xyz"},   {"03/16/26", "09:00", ""},
        {"", "09:00", "10:00"},
    };
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    // All cases share one row but each has a fresh dialog, so no refused text is carried over, and
    // a write by one case would also show up in the later ones.
    for (const auto &c : cases) {
        auto dlg = open(id);
        set(*dlg, IDC_ENTRY_DATE, QString::fromLatin1(c.date));
        set(*dlg, IDC_START_TIME_EDIT, QString::fromLatin1(c.start));
        set(*dlg, IDC_END_TIME_EDIT, QString::fromLatin1(c.end));
        set(*dlg, IDC_REFERENCE, QStringLiteral("changed"));
        // The recorded boxes are cleared just before OK, so that the count of one below belongs to
        // this case alone.
        m_boxes.clear();
        click(*dlg, IDOK);
        // An end code of 0 means the dialog is still open, leaving the user to correct the field.
        EXPECT_EQ(ended(*dlg), 0) << c.date << " " << c.start << " " << c.end;
        ASSERT_EQ(m_boxes.count(), 1u);
        EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_BAD_DATE_OR_TIME));
        // The type also holds other flags, such as the buttons, so it is masked before it is
        // compared with the stop icon.
        EXPECT_EQ(m_boxes.boxes().back().type & MB_ICONSTOP, unsigned(MB_ICONSTOP));
        // The changed reference was readable, yet it must not reach the row: a save is refused as
        // a whole, not field by field.
        EXPECT_EQ(timeField(id, "Reference").toString(), "Kick-off");
        EXPECT_EQ(timeField(id, "StartTime").toDate(), dateTime(2026, 3, 16, 9, 0));
    }
}

// The mended fault: after a refused save, clearing Handheld still marks the entry's own tblSync
// row deleted, so that the handheld copy goes at the next HotSync.
TEST_F(TimeEntryDlgTest, AfterARefusedSaveClearingHandheldMarksTheEntrysRow)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"SyncId", syncId}});
    auto dlg = open(id);
    // The box was loaded ticked because the entry has a tblSync row, so this click clears it. The
    // mark and the removal of SyncId wait for a save that succeeds.
    click(*dlg, IDC_HANDHELD);
    set(*dlg, IDC_END_TIME_EDIT, QStringLiteral("later"));
    click(*dlg, IDOK);
    ASSERT_EQ(m_boxes.lastText(), LoadString(IDS_BAD_DATE_OR_TIME));
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);

    set(*dlg, IDC_END_TIME_EDIT, QStringLiteral("10:30"));
    // The second OK still needs the entry's original SyncId to find the row to mark. Had the
    // refused save dropped it, the entry would lose its link with no row marked deleted.
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    // The deleted mark carries the user's id as well, and the entry lets go of the row at the same
    // time.
    EXPECT_EQ(syncField(syncId, "UserId").toLong(), m_userId);
    EXPECT_TRUE(timeField(id, "SyncId").isNull());
}

// Here the fields are readable and the database engine refuses the update, so the dialog has to
// undo a save already under way, not just decline to begin one.
TEST_F(TimeEntryDlgTest, AfterAFailedUpdateTheEntryIsReopenedOnItsOwnRow)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"SyncId", syncId}});
    auto dlg = open(id);
    click(*dlg, IDC_HANDHELD);
    // A reference longer than the column takes makes the engine refuse the update.
    set(*dlg, IDC_REFERENCE, QString(300, u'x'));
    click(*dlg, IDOK);
    EXPECT_EQ(ended(*dlg), 0);
    ASSERT_EQ(m_boxes.count(), 1u);
    // Just the prefix is compared, since the rest of the message comes from the engine.
    EXPECT_TRUE(m_boxes.lastText().startsWith(u"CTimeEntry::Update() "))
        << m_boxes.lastText().toStdString();
    // The deletion mark and the cleared SyncId belong to the same save as the entry, so neither
    // may remain when the update fails.
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);
    // A transaction left open would take in whatever is written next, including the second attempt
    // below.
    EXPECT_FALSE(db().workspace()->InTransaction());

    set(*dlg, IDC_REFERENCE, QStringLiteral("short"));
    // With the reference shortened, the same dialog saves to the same row, and the cleared
    // Handheld box now takes effect.
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(timeField(id, "Reference").toString(), "short");
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    EXPECT_TRUE(timeField(id, "SyncId").isNull());
}

// Cancel is the dialog's Cancel: it closes without a question and without saving.
TEST_F(TimeEntryDlgTest, CancelClosesWithoutAQuestionAndSavesNothing)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    // The button and the Escape key have to end alike. Both rounds use the same row, so a value
    // saved by the first would fail the checks.
    for (const int how : {int(IDCANCEL), int(Qt::Key_Escape)}) {
        auto dlg = open(id);
        set(*dlg, IDC_REFERENCE, QStringLiteral("changed"));
        set(*dlg, IDC_END_TIME_EDIT, QStringLiteral("11:00"));
        type(lookup(*dlg, IDC_CLIENT_NAME), QStringLiteral("Beta"));
        if (how == IDCANCEL) {
            click(*dlg, IDCANCEL);
        } else {
            // Escape is sent to a field and has to reach the dialog from there, so the window is
            // shown and made active first.
            showActive(dlg.get());
            QTest::keyClick(dlg->GetDlgItem(IDC_REFERENCE), Qt::Key_Escape);
        }
        EXPECT_EQ(ended(*dlg), IDCANCEL);
        EXPECT_EQ(m_boxes.count(), 0u) << m_boxes.lastText().toStdString();
        EXPECT_EQ(timeField(id, "Reference").toString(), "Kick-off");
        EXPECT_EQ(timeField(id, "EndTime").toDate(), dateTime(2026, 3, 16, 10, 0));
        EXPECT_EQ(timeField(id, "ClientId").toLong(), m_clientId);
    }
}

TEST_F(TimeEntryDlgTest, AFlatFeeCreatesTheEntrysAuxiliaryRow)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    const long auxRows = count(QStringLiteral("tblTimeAux"));
    auto dlg = open(id);
    click(*dlg, IDC_MORE_LESS);
    QLineEdit *fee = dlg->DetailsPage()->FlatFee();
    EXPECT_FALSE(fee->isEnabled());
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so
    // chooseBilling emits it itself; the fee is enabled in answer to the choice.
    chooseBilling(*dlg, CTimeDetailsPage::kFlatFee);
    ASSERT_TRUE(fee->isEnabled());
    type(fee, QStringLiteral("125.50"));
    click(*dlg, IDOK);

    ASSERT_EQ(ended(*dlg), IDOK);
    // The entry had no auxiliary row, so the save adds exactly one and stores its id in TimeAuxId;
    // the fee is then read back through that id.
    EXPECT_EQ(count(QStringLiteral("tblTimeAux")), auxRows + 1);
    const hvdb::Value aux = timeField(id, "TimeAuxId");
    ASSERT_FALSE(aux.isNull());
    EXPECT_DOUBLE_EQ(
        value(
            QStringLiteral("SELECT FlatFee FROM tblTimeAux WHERE TimeAuxId=%1;").arg(aux.toLong()))
            .toCurrency()
            .toDouble(),
        125.5);
    EXPECT_EQ(timeField(id, "ChargeCode").toLong(), CTimeDetailsPage::kFlatFee);
    // Choosing another billing disables the fee again.
    auto again = open(id);
    // The reopened dialog has to be expanded for the last check to mean anything: in a collapsed
    // lower part the fee would count as disabled whatever the billing.
    ASSERT_TRUE(again->IsExpanded());
    chooseBilling(*again, CTimeDetailsPage::kNoCharge);
    EXPECT_FALSE(again->DetailsPage()->FlatFee()->isEnabled());
}

TEST_F(TimeEntryDlgTest, AnUntouchedFeeIsNotWrittenAndAnUnreadableOneIsRefused)
{
    // This entry is billed as a flat fee but has no auxiliary row. Saving it with the fee
    // untouched must not create one just because the billing would allow a fee.
    const std::int32_t plain = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0),
                                       {{"ChargeCode", std::uint8_t(2)}});
    const long auxRows = count(QStringLiteral("tblTimeAux"));
    auto dlg = open(plain);
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(count(QStringLiteral("tblTimeAux")), auxRows);
    EXPECT_TRUE(timeField(plain, "TimeAuxId").isNull());

    auto bad = open(plain);
    click(*bad, IDC_MORE_LESS);
    type(bad->DetailsPage()->FlatFee(), QStringLiteral("12,5x"));
    set(*bad, IDC_REFERENCE, QStringLiteral("changed"));
    click(*bad, IDOK);
    EXPECT_EQ(ended(*bad), 0);
    EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_BAD_FLAT_FEE));
    // The reference was changed as well, so its old value shows that a bad fee stops the whole
    // save, and no auxiliary row is left over from the attempt.
    EXPECT_EQ(timeField(plain, "Reference").toString(), "Kick-off");
    EXPECT_EQ(count(QStringLiteral("tblTimeAux")), auxRows);
}

// The caller deletes the row and its mark in one transaction; the dialog writes nothing, so a
// deletion that fails afterwards leaves no mark behind.
TEST_F(TimeEntryDlgTest, DeleteWritesNothingAndLeavesRowAndMarkToTheCaller)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t onHandheld =
        addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0), {{"SyncId", syncId}});
    const std::int32_t desktopOnly =
        addTime(dateTime(2026, 3, 17, 9, 0), dateTime(2026, 3, 17, 10, 0));
    const long marks = count(QStringLiteral("tblSync"));
    auto dlg = open(onHandheld);
    showActive(dlg.get());
    // Ctrl+D from inside a field: accelerator table IDR_ENTRY_ACCEL.
    dlg->GetDlgItem(IDC_REFERENCE)->setFocus();
    // The shortcut has to work while a text field has the focus, where the key press would
    // otherwise go to the edit.
    QTest::keyClick(dlg->GetDlgItem(IDC_REFERENCE), Qt::Key_D, Qt::ControlModifier);
    // The end code is the whole answer: IDC_DELETE tells the caller to delete, while the entry
    // still exists and its tblSync row is unmarked.
    EXPECT_EQ(ended(*dlg), IDC_DELETE);
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
    EXPECT_TRUE(exists(onHandheld));
    EXPECT_EQ(m_boxes.count(), 0u);

    auto other = open(desktopOnly);
    click(*other, IDC_DELETE);
    EXPECT_EQ(ended(*other), IDC_DELETE);
    // For an entry that is not on the handheld the number of tblSync rows stays the same too.
    EXPECT_EQ(count(QStringLiteral("tblSync")), marks);
    EXPECT_TRUE(exists(desktopOnly));
}

TEST_F(TimeEntryDlgTest, EditEntryRunsTheDialogModallyOnTheCallersEntry)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    // The answer is set up before the call because EditEntry does not return until the dialog has
    // closed.
    auto answer = hvuitest::OnNextModal([](QWidget *w) {
        hvuitest::TypeInto(w, IDC_REFERENCE, QStringLiteral("from the overview"));
        hvuitest::Click(w, IDOK);
    });
    std::int32_t shown = 0;
    EXPECT_EQ(CTimeEntryDlg::EditEntry(nullptr, id, &shown), IDOK);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(answer->windowTitle, "Time Entry");
    // With no copy made in between, the id handed back is the one passed in.
    EXPECT_EQ(shown, id);
    EXPECT_EQ(timeField(id, "Reference").toString(), "from the overview");

    hvuitest::ClickInNextModal(IDC_DELETE);
    // The third argument can be left out. The caller receives IDC_DELETE unchanged, as the
    // deletion is its own task.
    EXPECT_EQ(CTimeEntryDlg::EditEntry(nullptr, id), IDC_DELETE);
}

TEST_F(TimeEntryDlgTest, AnEntryThatCannotBeLoadedEndsTheDialogAtOnce)
{
    std::int32_t shown = 0;
    // No row has this id. No modal answer is set up either, so the call has to return by itself
    // after the one message box, with the passed id still in shown.
    EXPECT_EQ(CTimeEntryDlg::EditEntry(nullptr, 4242, &shown), IDCANCEL);
    EXPECT_EQ(shown, 4242);
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_TRUE(m_boxes.lastText().startsWith(u"CTimeEntry::Create() "))
        << m_boxes.lastText().toStdString();
}

TEST_F(TimeEntryDlgTest, NewEntryStartsNowAndIsRemovedWhenCancelledUntouched)
{
    const hvdb::OleDate now = dateTime(2026, 5, 4, 14, 25);
    setClock(now);
    const long rows = count(QStringLiteral("tblTime"));
    QString shownStart;
    hvuitest::OnNextModal([&shownStart](QWidget *w) {
        // The shown date and time are copied out while the dialog is still open, and compared
        // after NewEntry has returned. The date is read through the currentText property, which
        // needs no knowledge of the control's class.
        shownStart = hvuitest::FindControl(w, IDC_ENTRY_DATE)->property("currentText").toString()
            + u' '
            + qobject_cast<QLineEdit *>(hvuitest::FindControl(w, IDC_START_TIME_EDIT))->text();
        hvuitest::Click(w, IDCANCEL);
    });
    std::int32_t timeId = 0;
    EXPECT_EQ(CTimeEntryDlg::NewEntry(nullptr, &timeId), IDCANCEL);
    EXPECT_EQ(shownStart, "05/04/26 14:25");
    // Cancelling leaves the table as it was: timeId still names the new row, but that row is gone
    // again.
    EXPECT_EQ(count(QStringLiteral("tblTime")), rows);
    EXPECT_FALSE(exists(timeId));

    hvuitest::OnNextModal([](QWidget *w) {
        hvuitest::TypeInto(w, IDC_REFERENCE, QStringLiteral("new one"));
        hvuitest::Click(w, IDOK);
    });
    EXPECT_EQ(CTimeEntryDlg::NewEntry(nullptr, &timeId), IDOK);
    ASSERT_TRUE(exists(timeId));
    EXPECT_EQ(timeField(timeId, "UserId").toLong(), m_userId);
    EXPECT_EQ(timeField(timeId, "Reference").toString(), "new one");
    // Start and end are both the clock's time, so an entry whose times were not edited has a
    // length of zero.
    EXPECT_EQ(timeField(timeId, "StartTime").toDate(), now);
    EXPECT_EQ(timeField(timeId, "EndTime").toDate(), now);

    // Deleted in the dialog, the new entry goes as well.
    hvuitest::ClickInNextModal(IDC_DELETE);
    // NewEntry answers IDCANCEL here, where EditEntry passes IDC_DELETE on: the new row is already
    // removed, so the caller has nothing left to delete.
    EXPECT_EQ(CTimeEntryDlg::NewEntry(nullptr, &timeId), IDCANCEL);
    EXPECT_FALSE(exists(timeId));
    // Of the three new entries just the one closed with OK remains, hence one row more than at the
    // start.
    EXPECT_EQ(count(QStringLiteral("tblTime")), rows + 1);
}

} // namespace
} // namespace entrytest
