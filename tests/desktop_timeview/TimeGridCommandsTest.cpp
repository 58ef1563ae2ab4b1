// The time grid's commands: timers, handheld marks, New, Open, Delete (with the 3200 case), the
// context menu by section, and the view's accelerators.
#include "desktop_timeview/TimeViewFixture.h"
#include "desktop_ui/uitest/OverviewDriver.h"

#include "core/TimerAlert.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <cmath>

namespace timeview {
namespace {

using Col = CTimeCUGDataSource::Column;

// Runs the time grid's commands by key, mouse or command id and checks the list, its count and
// total, and the tables behind them. Commands on entries act on the rows selected by their side
// headings, or on the current row when none is selected, so tests set one or the other first.
// Deletion tests add a table that pins rows and a trigger that logs what was deleted, and a view
// with a replaced entry dialog covers Delete chosen there. Marks in tblSync are compared as well,
// since they have to agree with what happened to the entry.
class TimeGridCommands : public TimeView
{
protected:
    // The value is an OLE date in days, so an hour is 1/24 and a second 1/86400; the tolerances in
    // the tests are in this unit.
    double days(qint64 id, const char *column)
    {
        return timeField(id, QLatin1String(column)).toDouble();
    }
    // The entries' rows may be pinned by another table (a row pinned there cannot be deleted),
    // and deletions are logged in their order.
    void addPinsAndLog()
    {
        // The plain REFERENCES of tblPin blocks the delete of a pinned row where foreign keys are
        // enforced. The trigger writes its log inside the deleting transaction, so a delete that
        // is rolled back leaves no line. This has to run before pin() and deletedInOrder(), which
        // use the two tables.
        hvtest::RawDb(m_path).exec(
            QStringLiteral("CREATE TABLE tblPin (TimeId INTEGER REFERENCES tblTime (TimeId));"
                           "CREATE TABLE tblLog (n INTEGER PRIMARY KEY, TimeId INTEGER);"
                           "CREATE TRIGGER trLog AFTER DELETE ON tblTime BEGIN "
                           "INSERT INTO tblLog (TimeId) VALUES (OLD.TimeId); END;"));
    }
    void pin(qint64 id)
    {
        hvtest::RawDb(m_path).exec(QStringLiteral("INSERT INTO tblPin VALUES (%1)").arg(id));
    }
    // SQLite hands out n in rising order as rows are logged, so sorting by it gives the order of
    // the deletions.
    QList<qint64> deletedInOrder()
    {
        hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
        QList<qint64> ids;
        for (const QVariant &v : raw.column(QStringLiteral("SELECT TimeId FROM tblLog ORDER BY n")))
            ids << v.toLongLong();
        return ids;
    }
};

// An overview whose Open answers as the entry dialog will: the user chose Delete there (after the
// dialog marked the entry's tblSync row deleted, as its Part has it).
class DeletingOverview : public CTimeOverview
{
public:
    // Notes the entry's id, writes the mark through a connection of its own if markFirst is set,
    // and returns IDC_DELETE, on which the grid goes on to delete the entry. path has to be set
    // before that.
    int OpenTimeEntry(std::int32_t timeId, long) override
    {
        opened = timeId;
        // For an entry without a SyncId this changes nothing, as no row compares equal to NULL.
        if (markFirst)
            hvtest::RawDb(path).exec(
                QStringLiteral("UPDATE tblSync SET Deleted = 1, DirtyBits = 1 WHERE SyncId = "
                               "(SELECT SyncId FROM tblTime WHERE TimeId = %1)")
                    .arg(timeId));
        return IDC_DELETE;
    }
    QString path;
    bool markFirst = true;
    std::int32_t opened = 0;
};

TEST_F(TimeGridCommands, TimerOnAndOffFromTheGrid)
{
    // Start and end are equal, so the entry has no time yet and the timer starts in it directly.
    // The next test has an entry with time, where a new one can be made instead.
    const qint64 fresh = add({"fresh", at(1998, 3, 2, 9), at(1998, 3, 2, 9)});
    open();
    grid()->GotoRow(0);
    const double before = hvdb::OleDate::now().days;
    grid()->RunCommand(ID_TIMER_ON);
    EXPECT_EQ(timeField(fresh, QStringLiteral("TimerOn")).toInt(), 1);
    // One second is allowed, so a start stored a little below the clock reading still passes.
    EXPECT_GE(days(fresh, "StartTime"), before - 1.0 / 86400);
    EXPECT_TRUE(cell(0, Col::ColTime).endsWith(QLatin1String("-???")));
    EXPECT_EQ(cellColor(0, Col::ColTime), QColor(0, 128, 0));
    // Started again, a running timer keeps its start.
    const double started = days(fresh, "StartTime");
    grid()->RunCommand(ID_TIMER_ON);
    EXPECT_EQ(days(fresh, "StartTime"), started);

    grid()->RunCommand(ID_TIMER_OFF);
    EXPECT_EQ(timeField(fresh, QStringLiteral("TimerOn")).toInt(), 0);
    EXPECT_GE(days(fresh, "EndTime"), started);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblTimeAux WHERE TimerLastStoppedAt IS "
                                   "NOT NULL")),
              1);
    EXPECT_FALSE(cell(0, Col::ColTime).contains(QLatin1String("???")));
    EXPECT_EQ(cellColor(0, Col::ColTime), QColor(Qt::black));
    // Stopped again, a stopped entry keeps its end.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("UPDATE tblTime SET EndTime = %1")
            .arg(hvdb::OleDate::fromDateTime(at(1998, 3, 2, 17)).days, 0, 'f', 9));
    // The end was just put at 17:00 on a day in 1998, so a second stop that wrote the present time
    // would be noticed.
    grid()->RunCommand(ID_TIMER_OFF);
    // The end went in with nine decimals of a day; 1e-6 of a day is about 0.09 seconds, ample for
    // that rounding and far below a minute.
    EXPECT_NEAR(days(fresh, "EndTime"), hvdb::OleDate::fromDateTime(at(1998, 3, 2, 17)).days, 1e-6);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(TimeGridCommands, TimerOnAnEntryWithTimeCanStartANewOne)
{
    setNow(QDateTime::currentDateTime());
    add({"worked", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "Acme", "Website", "Design"});
    // The new entry starts at the present time, so the range has to run past today for it to be
    // listed beside the old one.
    open(QDate(1998, 1, 1), QDate(9999, 12, 31));
    // The handler answers the alert with a new entry in place of a user. It is set for more than
    // this view, so the previous one is kept and put back right after the command.
    const TimerAlertHandler previous =
        SetTimerAlertHandler([] { return int(kTimerAlertCreateNewEntry); });
    grid()->GotoRow(0);
    grid()->RunCommand(ID_TIMER_ON);
    SetTimerAlertHandler(previous);
    // The new entry is listed at once beside the one it was made from, and counted.
    EXPECT_EQ(references(), QStringList({"worked", "worked"}));
    EXPECT_EQ(countText(), QStringLiteral("2 items found"));
    EXPECT_TRUE(cell(1, Col::ColTime).endsWith(QLatin1String("-???")));
    EXPECT_EQ(cell(1, Col::ColClient), QStringLiteral("Acme Ltd"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblTime WHERE TimerOn = 1")), 1);
}

TEST_F(TimeGridCommands, HandheldMarksAndTheRecordOriginFilter)
{
    const qint64 a = add({"a", at(1998, 3, 2, 9), at(1998, 3, 2, 10, 25)});
    const qint64 b = add({"b", at(1998, 3, 3, 9), at(1998, 3, 3, 10)});
    add({"c", at(1998, 3, 4, 9), at(1998, 3, 4, 10)});
    // With this setting an entry that gets a SyncId no longer fits the list, which is what takes a
    // and b out of it below.
    g_nRecordOrigin = 2; // desktop records only
    g_nRoundTime = 15;
    open();
    ASSERT_EQ(rows(), 3);
    clickSideHeading(0);
    clickSideHeading(1);
    grid()->RunCommand(ID_SET_HANDHELD);
    // Marked, rounded, and gone from a list of desktop records.
    EXPECT_FALSE(timeField(a, QStringLiteral("SyncId")).isNull());
    EXPECT_FALSE(timeField(b, QStringLiteral("SyncId")).isNull());
    // a lasts 1:25, which the step of 15 minutes raises to 1:30, or 1.5/24 of a day.
    EXPECT_NEAR(days(a, "EndTime") - days(a, "StartTime"), 1.5 / 24, 1e-6);
    EXPECT_EQ(syncMarks().size(), 2);
    EXPECT_EQ(references(), QStringList({"c"}));
    EXPECT_EQ(countText(), QStringLiteral("1 items found"));

    // Taken off again from a list of all records: their rows are marked deleted.
    g_nRecordOrigin = 0;
    command(ID_PRIVATE_REQUERY);
    // Both ids are read now, because clearing the mark sets the entry's SyncId to null and its
    // tblSync row could then not be found through the entry.
    const QString syncA = timeField(a, QStringLiteral("SyncId")).toString();
    const QString syncB = timeField(b, QStringLiteral("SyncId")).toString();
    grid()->GotoRow(rowOf(QStringLiteral("a")));
    grid()->RunCommand(ID_CLEAR_HANDHELD);
    EXPECT_TRUE(timeField(a, QStringLiteral("SyncId")).isNull());
    const QStringList marks = syncMarks();
    // The row of a stays in tblSync with the deleted flag and the user's id. The row of b ends in
    // 0 1 and a dash: dirty but not deleted.
    EXPECT_TRUE(marks.contains(QStringLiteral("%1 1 1 %2").arg(syncA).arg(m_userId)))
        << marks.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(marks.contains(QStringLiteral("%1 0 1 -").arg(syncB)))
        << marks.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(), 3);
}

TEST_F(TimeGridCommands, DeletingSelectedRowsBottomFirstKeepsARefusedOne)
{
    addPinsAndLog();
    const qint64 a =
        add({"a", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "", "", "", "", false, false, true});
    const qint64 b =
        add({"b", at(1998, 3, 3, 9), at(1998, 3, 3, 11), "", "", "", "", false, false, true});
    const qint64 c =
        add({"c", at(1998, 3, 4, 9), at(1998, 3, 4, 12), "", "", "", "", false, false, true});
    add({"d", at(1998, 3, 5, 9), at(1998, 3, 5, 13)});
    pin(b);
    open();
    // The lengths are 1, 2, 3 and 4 hours. Without a and c the total has to be 10 - 1 - 3 = 6, as
    // checked below.
    EXPECT_EQ(totalText(), QStringLiteral("10 h, 0.0 m"));
    for (long row : {0L, 1L, 2L})
        clickSideHeading(row);
    command(ID_EDIT_DELETE); // Ctrl+D's command
    // Going from row 2 upwards, a removal does not shift the rows still to be handled. The refusal
    // of b does not end the run either: c goes before it and a after it.
    EXPECT_EQ(deletedInOrder(), QList<qint64>({c, a}));
    EXPECT_EQ(references(), QStringList({"b", "d"}));
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_DELETE_INTEGRITY));
    // The deleted ones are marked in the logged-on user's name; the refused one is untouched.
    const QStringList marks = syncMarks();
    ASSERT_EQ(marks.size(), 3);
    EXPECT_TRUE(marks.at(0).endsWith(QStringLiteral(" 1 1 %1").arg(m_userId)));
    EXPECT_TRUE(marks.at(1).endsWith(QLatin1String(" 0 0 -")));
    EXPECT_TRUE(marks.at(2).endsWith(QStringLiteral(" 1 1 %1").arg(m_userId)));
    EXPECT_EQ(countText(), QStringLiteral("2 items found"));
    EXPECT_EQ(totalText(), QStringLiteral("6 h, 0.0 m"));
    // With nothing selected the current row is deleted.
    grid()->GotoRow(1);
    command(ID_EDIT_DELETE);
    EXPECT_EQ(references(), QStringList({"b"}));
}

TEST_F(TimeGridCommands, DeletingFromTheEntryDialogMarksAndDeletesTogether)
{
    addPinsAndLog();
    const qint64 gone = add(
        {"gone", at(1998, 3, 2, 9), at(1998, 3, 2, 10, 30), "", "", "", "", false, false, true});
    const qint64 pinned =
        add({"pinned", at(1998, 3, 3, 9), at(1998, 3, 3, 10), "", "", "", "", false, false, true});
    pin(pinned);
    // The view is made here and not by open(), because its entry dialog has to be replaced. The
    // date range therefore goes into the document by hand, before OnInitialUpdate fills the list.
    m_doc->m_dtBeginDate = hvdb::OleDate::fromDate(QDate(1998, 1, 1));
    m_doc->m_dtEndDate = hvdb::OleDate::fromDate(QDate(1998, 12, 31));
    auto view = std::make_unique<DeletingOverview>();
    view->path = m_path;
    view->resize(900, 600);
    view->show();
    view->OnInitialUpdate();
    CTimeGrid *g = view->Grid();
    ASSERT_EQ(g->GetNumberRows(), 2);
    EXPECT_NEAR(view->Hours(), 2.5, 1e-6);

    g->GotoRow(0);
    g->RunCommand(ID_EDIT_OPEN);
    EXPECT_EQ(view->opened, gone);
    EXPECT_EQ(g->GetNumberRows(), 1);
    EXPECT_EQ(view->Count(), 1);
    EXPECT_NEAR(view->Hours(), 1.0, 1e-6) << "lowered by the row's shown 1:30";
    EXPECT_TRUE(syncMarks().at(0).endsWith(QStringLiteral(" 1 1 %1").arg(m_userId)));

    // A deletion that fails leaves no mark behind, also the one the dialog wrote.
    g->GotoRow(0);
    // The dialog's mark is written through a separate connection, outside any transaction of the
    // grid, so a rollback there cannot undo it. After the refused delete the mark has to be taken
    // back by a write of its own.
    g->RunCommand(ID_EDIT_OPEN);
    EXPECT_EQ(view->opened, pinned);
    EXPECT_EQ(g->GetNumberRows(), 1);
    EXPECT_EQ(view->Count(), 1);
    EXPECT_TRUE(syncMarks().at(1).endsWith(QLatin1String(" 0 0 -")))
        << syncMarks().at(1).toStdString();
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_DELETE_INTEGRITY));
    // A double click is Open too.
    view->markFirst = false;
    // opened still holds the pinned id from the step before, so it is reset to prove that the
    // double click opens the entry again.
    view->opened = 0;
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {},
                       g->visualRect(g->model()->index(0, Col::ColReference)).center());
    EXPECT_EQ(view->opened, pinned);
}

TEST_F(TimeGridCommands, NewAppendsARowForTheLoggedOnUser)
{
    add({"one", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "", "", "", "", true});
    g_bAllUsers = true;
    open();
    QTest::keyClick(grid(), Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(grid()->GetCurrentRow(), 1);
    EXPECT_EQ(countText(), QStringLiteral("2 items found"));
    // The list covers all users, so the owner is checked in the table; the null StartTime singles
    // out the new row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblTime WHERE UserId = %1 AND "
                                   "StartTime IS NULL")
                        .arg(m_userId)),
              1);
    // Typing a date into the new row gives it its day.
    typeIntoCell(1, Col::ColDate, QStringLiteral("03/09/98"));
    EXPECT_EQ(cell(1, Col::ColDate), QStringLiteral("03/09/98"));
}

TEST_F(TimeGridCommands, ContextMenuBySection)
{
    add({"one", at(1998, 3, 2, 9), at(1998, 3, 2, 10)});
    open();
    // Gives the command ids of the menu that opens, with 0 for a separator; the point is in the
    // target's own coordinates.
    const auto menuAfterRightClick = [this](QWidget *target, QPoint p) {
        return hvuitest::MenuAfterRightClick(grid(), target, p);
    };
    const QList<int> cells = {ID_EDIT_NEW, ID_EDIT_OPEN,    ID_EDIT_DELETE,
                              0,           ID_TIMER_ON,     ID_TIMER_OFF,
                              0,           ID_SET_HANDHELD, ID_CLEAR_HANDHELD};
    const QList<int> side = {ID_EDIT_NEW, ID_EDIT_OPEN,    ID_EDIT_DELETE,
                             0,           ID_SET_HANDHELD, ID_CLEAR_HANDHELD};
    const QPoint cellPoint = grid()->visualRect(grid()->model()->index(0, 2)).center();
    EXPECT_EQ(menuAfterRightClick(grid()->viewport(), cellPoint), cells);
    QHeaderView *top = grid()->horizontalHeader();
    EXPECT_EQ(menuAfterRightClick(top->viewport(), QPoint(top->sectionViewportPosition(2) + 5, 5)),
              QList<int>({ID_EDIT_NEW}));
    QHeaderView *sideHeading = grid()->verticalHeader();
    EXPECT_EQ(menuAfterRightClick(sideHeading->viewport(), QPoint(5, 4)), side);
    auto *corner = grid()->findChild<QWidget *>(QStringLiteral("cornerButton"));
    ASSERT_NE(corner, nullptr);
    // The order of the clicks matters: the corner repeats the menu built before it, here the side
    // heading's. Straight after the top heading it would hold New alone.
    EXPECT_EQ(menuAfterRightClick(corner, QPoint(3, 3)), side) << "the menu built last";
    const QList<GridMenuItem> &items = grid()->GetMenuItems();
    EXPECT_EQ(items.at(0).text, QStringLiteral("&New"));
    EXPECT_EQ(items.at(1).text, QStringLiteral("Open..."));
}

TEST_F(TimeGridCommands, TheViewsAcceleratorsAndCommandStates)
{
    add({"one", at(1998, 3, 2, 9), at(1998, 3, 2, 10)});
    add({"two", at(1998, 3, 3, 9), at(1998, 3, 3, 10)});
    open();
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid()->SelectedRows(), std::vector<long>({0, 1}));
    // Ctrl+S searches with the band's texts.
    setText(IDC_FILTER_CLIENT, QStringLiteral("nobody"));
    // No client matches this text, so an empty list shows that the key ran a search with it.
    QTest::keyClick(grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(rows(), 0);
    // F2 in a look-up field of the band opens its pick list.
    auto *client = m_view->findChild<QLineEdit *>(QString::number(IDC_FILTER_CLIENT));
    // Controls are found by their id written as object name. The focus matters, as F2 is meant for
    // the field that has it.
    client->setFocus();
    auto pickList = hvuitest::RejectNextModal();
    QTest::keyClick(client, Qt::Key_F2);
    EXPECT_TRUE(pickList->done);
    EXPECT_EQ(pickList->windowTitle.left(5), QStringLiteral("Field"))
        << pickList->windowTitle.toStdString();
    // The expense overview's QIF export is not the time overview's.
    EXPECT_FALSE(m_view->OnCmdMsg(ID_TOOLS_QIF_EXPORT, CN_COMMAND, nullptr, true));
    // The list is empty after the search for nobody, so the view has to accept these commands
    // without a row to act on.
    for (int id : std::initializer_list<int>{
             ID_TOOLS_COPY_TO_EXCEL, ID_TOOLS_QB_READ_LIST, ID_TOOLS_QB_TIMER_EXPORT,
             ID_TOOLS_TIMESLIPS_EXPORT, ID_EDIT_NEW, ID_EDIT_OPEN, ID_EDIT_DELETE, ID_SELECT_ALL,
             ID_APPLY_OR_PICK, ID_DATE_TODAY, ID_DATE_ALL, IDC_SEARCH, IDC_PURGE,
             ID_PRIVATE_REQUERY})
        EXPECT_TRUE(m_view->OnCmdMsg(id, CN_COMMAND, nullptr, true)) << id;
}

} // namespace
} // namespace timeview
