// The time overview's Edit (Ctrl+E, Open..., a double click) through the time entry dialog:
// a save refreshes the row and the totals, Delete removes the row with its mark in one
// transaction, Cancel changes nothing, and entries the dialog made are listed after it.
#include "desktop_timeview/TimeViewFixture.h"

#include "core/TimerAlert.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/entry/TimeEntryDlg.h"

#include <QTest>

namespace timeview {
namespace {

using Col = CTimeCUGDataSource::Column;

class OverviewEntryDialog : public TimeView
{
protected:
    // Opens the current row's entry with the view's Edit command; `answer` runs on the dialog.
    std::shared_ptr<hvuitest::ModalAnswer> edit(std::function<void(QWidget *)> answer)
    {
        auto shown = hvuitest::OnNextModal(std::move(answer));
        command(ID_EDIT_OPEN);
        EXPECT_TRUE(shown->done);
        return shown;
    }
};

TEST_F(OverviewEntryDialog, SavingRefreshesTheRowAndTheTotals)
{
    add({"first", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "Acme"});
    add({"second", at(1998, 3, 3, 9), at(1998, 3, 3, 10), "Acme"});
    open();
    ASSERT_EQ(references(), QStringList({"first", "second"}));
    EXPECT_NEAR(m_view->Hours(), 2.0, 1e-6);

    grid()->GotoRow(1);
    auto shown = edit([](QWidget *w) {
        hvuitest::TypeInto(w, IDC_REFERENCE, QStringLiteral("edited"));
        hvuitest::TypeInto(w, IDC_END_TIME_EDIT, QStringLiteral("11:30"));
        hvuitest::Click(w, IDOK);
    });
    EXPECT_EQ(shown->windowTitle, "Time Entry");
    EXPECT_EQ(references(), QStringList({"first", "edited"}));
    EXPECT_EQ(cell(1, Col::ColTotal), QStringLiteral("2:30"));
    EXPECT_NEAR(m_view->Hours(), 3.5, 1e-6);
    EXPECT_EQ(countText(), QStringLiteral("2 items found"));
    EXPECT_EQ(grid()->GetCurrentRow(), 1);
    const qint64 edited = m_view->DataSource()->GetRowEntryId(1);
    EXPECT_EQ(timeField(edited, QStringLiteral("Reference")).toString(), "edited");

    // Cancel writes nothing and leaves the list as it was.
    grid()->GotoRow(0);
    edit([](QWidget *w) {
        hvuitest::TypeInto(w, IDC_REFERENCE, QStringLiteral("never"));
        hvuitest::Click(w, IDCANCEL);
    });
    EXPECT_EQ(references(), QStringList({"first", "edited"}));
    EXPECT_NEAR(m_view->Hours(), 3.5, 1e-6);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();

    // A double click on a row opens its entry too.
    auto clicked = hvuitest::OnNextModal([](QWidget *w) {
        hvuitest::TypeInto(w, IDC_REFERENCE, QStringLiteral("clicked"));
        hvuitest::Click(w, IDOK);
    });
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                       grid()->visualRect(grid()->model()->index(0, Col::ColClient)).center());
    EXPECT_TRUE(hvuitest::WaitUntil([&] { return clicked->done; }));
    EXPECT_EQ(references(), QStringList({"clicked", "edited"}));
}

// The dialog's Delete writes nothing itself: the grid deletes the row and marks its tblSync row
// in one transaction, so a deletion the database refuses leaves the mark unwritten too.
TEST_F(OverviewEntryDialog, DeleteRemovesTheRowWithItsMarkOrNeither)
{
    const qint64 gone = add(
        {"gone", at(1998, 3, 2, 9), at(1998, 3, 2, 10, 30), "", "", "", "", false, false, true});
    const qint64 pinned =
        add({"pinned", at(1998, 3, 3, 9), at(1998, 3, 3, 10), "", "", "", "", false, false, true});
    hvtest::RawDb(m_path).exec(
        QStringLiteral("CREATE TABLE tblPin (TimeId INTEGER REFERENCES tblTime (TimeId));"
                       "INSERT INTO tblPin VALUES (%1);")
            .arg(pinned));
    open();
    EXPECT_NEAR(m_view->Hours(), 2.5, 1e-6);
    const QStringList marksBefore = syncMarks();

    grid()->GotoRow(0);
    edit([](QWidget *w) { hvuitest::Click(w, IDC_DELETE); });
    EXPECT_EQ(references(), QStringList({"pinned"}));
    EXPECT_EQ(m_view->Count(), 1);
    EXPECT_NEAR(m_view->Hours(), 1.0, 1e-6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblTime WHERE TimeId = %1").arg(gone)), 0);
    EXPECT_TRUE(syncMarks().at(0).endsWith(QStringLiteral(" 1 1 %1").arg(m_userId)))
        << syncMarks().at(0).toStdString();

    // Ctrl+D in the dialog; the row is pinned by another table.
    grid()->GotoRow(0);
    edit([](QWidget *w) {
        QWidget *reference = hvuitest::FindControl(w, IDC_REFERENCE);
        reference->setFocus();
        QTest::keyClick(reference, Qt::Key_D, Qt::ControlModifier);
    });
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_DELETE_INTEGRITY));
    EXPECT_EQ(references(), QStringList({"pinned"}));
    EXPECT_EQ(m_view->Count(), 1);
    EXPECT_EQ(syncMarks().at(1), marksBefore.at(1));
}

// Entries the dialog made (Another..., a timer started as a new entry) and a cancel after the
// timer wrote are shown as after a save.
TEST_F(OverviewEntryDialog, EntriesTheDialogWroteAreListedAfterIt)
{
    // A timer starts at the wall clock's now.
    setNow(QDateTime::currentDateTime());
    add({"worked", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "Acme"});
    open(QDate(1998, 1, 1), QDate(9999, 12, 31));
    grid()->GotoRow(0);
    edit([](QWidget *w) {
        auto *dlg = dynamic_cast<CTimeEntryDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        hvuitest::ClickInNextModal(IDOK); // "Immediately After This One"
        dlg->SendCommand(ID_ANOTHER);
        hvuitest::TypeInto(w, IDC_END_TIME_EDIT, QStringLiteral("10:45"));
        hvuitest::Click(w, IDOK);
    });
    EXPECT_EQ(references(), QStringList({"worked", "worked"}));
    EXPECT_EQ(countText(), QStringLiteral("2 items found"));
    EXPECT_NEAR(m_view->Hours(), 1.75, 1e-6);

    // Timer On asks whether to add to the time or make a new entry; then Cancel.
    const TimerAlertHandler previous =
        SetTimerAlertHandler([] { return int(kTimerAlertCreateNewEntry); });
    grid()->GotoRow(0);
    edit([](QWidget *w) {
        hvuitest::Click(w, IDC_TIMER_ON);
        hvuitest::Click(w, IDCANCEL);
    });
    SetTimerAlertHandler(previous);
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblTime WHERE TimerOn = 1")), 1);
    bool running = false;
    for (long row = 0; row < rows(); ++row)
        running = running || cell(row, Col::ColTime).endsWith(QLatin1String("-???"));
    EXPECT_TRUE(running);
    EXPECT_EQ(countText(), QStringLiteral("3 items found"));
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

} // namespace
} // namespace timeview
