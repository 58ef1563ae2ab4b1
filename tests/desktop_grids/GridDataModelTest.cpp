// CDaoCUGDataSource behind the grid kit, with Qt's model tester watching the grid's model:
// every row reachable, appends, edits, deletes, another program's changes, copy and failures.
#include "desktop_grids/GridDataFixture.h"

#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

using namespace gridsdata;

using GridOverData = GridData;

// Checks three ways to the last row: scrolling, Ctrl+End and the tester's own fetching. Each has
// to stop at exactly 300 rows, however few the grid knew at first.
TEST_F(GridOverData, EveryRowOfTheQueryCanBeReachedAndNoMore)
{
    addEntries(300);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    GridWindow w(&source, false);
    EXPECT_EQ(w.grid->GetNumberRows(), 31); // the walk's count
    EXPECT_EQ(w.scrollToEnd(), 300);
    // Watching starts only now, because the tester's fetching would have spoilt the count of 31
    // above.
    w.watch();
    EXPECT_EQ(w.text(299, 2), QStringLiteral("Entry 299"));
    EXPECT_EQ(w.text(31, 2), QStringLiteral("Entry 031"));
    // Rows count from 0, so 300 is one past the end: the move is refused with 1 and must not add a
    // row.
    EXPECT_EQ(w.grid->GotoRow(300), 1);
    EXPECT_EQ(w.grid->GetNumberRows(), 300);

    CTestTimeSource again;
    ASSERT_EQ(again.Open(timeListSql()), 0);
    GridWindow v(&again, false);
    v.grid->GotoCell(2, 0);
    // The grid has not been scrolled yet, so the key itself has to bring in the remaining rows
    // before it can land on row 299.
    QTest::keyClick(v.grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v.grid->GetCurrentRow(), 299);
    EXPECT_EQ(v.grid->GetNumberRows(), 300);
    v.watch();

    // Watched from the start: the tester's own fetching stops at the last row too.
    CTestTimeSource watched;
    ASSERT_EQ(watched.Open(timeListSql()), 0);
    GridWindow u(&watched);
    EXPECT_EQ(u.grid->GetNumberRows(), 300);
    EXPECT_EQ(m_boxes->count(), 0u);
}

// Appends while the grid knows only part of the rows. The new row has to come after all 300
// existing ones, not after the last row fetched so far.
TEST_F(GridOverData, AnAppendedRowLandsOnItsOwnRow)
{
    addEntries(300);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    GridWindow w(&source, false);
    // Without unfetched rows the test would prove nothing.
    ASSERT_LT(w.grid->GetNumberRows(), 300);
    EXPECT_EQ(w.grid->AppendRow(), 0);
    // 301 shows that the append also brought in the rows not fetched before.
    EXPECT_EQ(w.grid->GetNumberRows(), 301);
    w.watch();
    EXPECT_EQ(w.text(300, 2), QStringLiteral("Appended"));
    EXPECT_EQ(w.text(299, 2), QStringLiteral("Entry 299"));
    // A separate connection shows that the row reached the file, and under the logged-on user.
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(raw.count(QStringLiteral("SELECT count(*) FROM tblTime WHERE Reference = 'Appended' "
                                       "AND UserId = %1")
                            .arg(m_userId)),
              1);
}

TEST_F(GridOverData, EditsAreWrittenBackAndStampTheSyncRow)
{
    // Only entry 4 gets a sync row, the one whose mark is checked after the edit.
    addEntries(12, {4});
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    GridWindow w(&source);
    w.grid->GotoCell(2, 4);
    ASSERT_EQ(w.grid->StartEdit(), 0);
    // The editor is a child widget that exists once editing has begun; it is found by its object
    // name.
    auto *editor = w.grid->findChild<QLineEdit *>(QStringLiteral("gridEditor"));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Edited"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(timeField(4, QStringLiteral("Reference")).toString(), QStringLiteral("Edited"));
    // addEntries stored 0 in DirtyBits, so the 1 comes from the edit.
    EXPECT_EQ(field(QStringLiteral("tblSync"), QStringLiteral("SyncId"), timeSyncId(4),
                    QStringLiteral("DirtyBits"))
                  .toInt(),
              1);
    EXPECT_EQ(w.text(4, 2), QStringLiteral("Edited"));

    // A paste writes each row where it lands; an empty text stores NULL.
    EXPECT_EQ(w.grid->PasteText(2, 7, QStringLiteral("Seven\n\nNine\n")), 0);
    EXPECT_EQ(timeField(7, QStringLiteral("Reference")).toString(), QStringLiteral("Seven"));
    // The empty middle line of the paste clears row 8 instead of being skipped.
    EXPECT_TRUE(timeField(8, QStringLiteral("Reference")).isNull());
    EXPECT_EQ(timeField(9, QStringLiteral("Reference")).toString(), QStringLiteral("Nine"));
    // The final line break ends the third line and starts no fourth, so row 10 keeps its text.
    EXPECT_EQ(timeField(10, QStringLiteral("Reference")).toString(), QStringLiteral("Entry 010"));
    EXPECT_EQ(w.text(9, 2), QStringLiteral("Nine"));
    EXPECT_EQ(m_boxes->count(), 0u);
}

// Deletes three clients at once, the middle one still in use. The refused row must stay with its
// sync row unmarked, and must not stop the others.
TEST_F(GridOverData, DeletingSelectedRowsMarksEachAndKeepsARefusedOne)
{
    const std::int32_t freeId = addClient(QStringLiteral("Free"), QStringLiteral("F"), true);
    const std::int32_t usedId = addClient(QStringLiteral("Used"), QStringLiteral("U"), true);
    addClient(QStringLiteral("Local"), QStringLiteral("L"), false);
    // This entry refers to the client "Used", which is what makes its deletion fail.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("INSERT INTO tblTime (UserId, ClientId) VALUES (%1, %2)")
            .arg(m_userId)
            .arg(usedId));
    // Both sync ids are read before the deletion, since the row of "Free" is gone afterwards.
    const qint64 freeSync = field(QStringLiteral("tblClient"), QStringLiteral("ClientId"), freeId,
                                  QStringLiteral("SyncId"))
                                .toLongLong();
    const qint64 usedSync = field(QStringLiteral("tblClient"), QStringLiteral("ClientId"), usedId,
                                  QStringLiteral("SyncId"))
                                .toLongLong();
    CTestClientSource source;
    ASSERT_EQ(source.Open(QStringLiteral("SELECT * FROM tblClient ORDER BY tblClient.ClientId;")),
              0);
    GridWindow w(&source);
    ASSERT_EQ(w.grid->GetNumberRows(), 4);
    // Columns 0 to 1 of rows 1 to 3: Free, Used and Local. Acme in row 0 stays out.
    w.grid->SelectRange(0, 1, 1, 3);

    // The result is that of the last row tried, so 0 does not mean that every row went; the
    // refusal shows in the row count and the box.
    EXPECT_EQ(w.grid->DeleteSelectedRows(), 0); // the last one tried, row 1, went
    ASSERT_EQ(w.grid->GetNumberRows(), 2);
    EXPECT_EQ(w.text(0, 0), QStringLiteral("Acme Ltd"));
    EXPECT_EQ(w.text(1, 0), QStringLiteral("Used"));
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_DELETE_INTEGRITY));
    const QStringList marks = syncRows();
    // The sync row outlives its client: Deleted and DirtyBits are now 1 and the user is the one
    // logged on.
    EXPECT_TRUE(marks.contains(QStringLiteral("%1 5 1 1 %2").arg(freeSync).arg(m_userId)))
        << marks.join(QLatin1Char('|')).toStdString();
    // Still as addSyncRow made it, with zeros and no user.
    EXPECT_TRUE(marks.contains(QStringLiteral("%1 5 0 0 -").arg(usedSync)))
        << marks.join(QLatin1Char('|')).toStdString();
    // Local had no sync row, and deleting it creates none.
    EXPECT_EQ(marks.size(), 2);
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(raw.count(QStringLiteral("SELECT count(*) FROM tblClient")), 2);
}

// Separates what a plain redraw picks up, changed fields and vanished records, from what needs a
// requery, the set of rows and their order.
TEST_F(GridOverData, AnotherProgramsChangesShowAfterARequery)
{
    addEntries(40);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    GridWindow w(&source);
    ASSERT_EQ(w.scrollToEnd(), 40);
    // Brings rows 3 and 4 back into view, so that the repaint below really draws them.
    w.grid->SetTopRow(0);
    hvtest::RawDb(m_path).exec(QStringLiteral("DELETE FROM tblTime WHERE TimeId = %1; "
                                              "UPDATE tblTime SET Reference = 'Moved' "
                                              "WHERE TimeId = %2")
                                   .arg(timeId(3))
                                   .arg(timeId(4)));
    // Becomes "Entry 040", as the deleted entry still counts in the numbering.
    addEntries(1);
    w.grid->RedrawAll();
    w.grid->viewport()->repaint();
    EXPECT_EQ(w.text(3, 2), QString()); // gone: drawn empty, without a word
    EXPECT_EQ(w.text(4, 2), QStringLiteral("Moved"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_boxes->count(), 0u);

    EXPECT_EQ(source.Requery(), 0);
    w.grid->ShapeFromDataSource();
    EXPECT_EQ(w.scrollToEnd(), 40);
    // With entry 3 gone the later ones move up: row 3 now holds entry 4, and row 39 holds entry
    // 40. One deleted and one added keep the total at 40.
    EXPECT_EQ(w.text(3, 2), QStringLiteral("Moved"));
    EXPECT_EQ(w.text(39, 2), QStringLiteral("Entry 040"));
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(GridOverData, CopyUsesTheSourcesCopyTextsAndKeepsThePosition)
{
    addEntries(6);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    GridWindow w(&source);
    w.grid->SelectRange(1, 2, 2, 3);
    // The client cell gives two fields, name and code, and the reference column falls back to its
    // cell text, so two selected columns copy as three.
    EXPECT_EQ(w.grid->GetSelectionText(),
              QStringLiteral("Acme Ltd\tACME\tEntry 002\nAcme Ltd\tACME\tEntry 003\n"));
    GridCell cell;
    // Puts the source on row 5, which the copy requests for row 2 below must leave as it was.
    source.GetCell(0, 5, &cell);
    QString text;
    EXPECT_EQ(source.GetCellSelectedString(1, 2, &text), 0);
    EXPECT_EQ(text, QStringLiteral("Acme Ltd\tACME"));
    EXPECT_EQ(source.GetCellSelectedString(2, 2, &text), -1);
    // The recordset's position and the row the source remembers are checked separately, because
    // they have to agree.
    EXPECT_EQ(source.position(), 5);
    EXPECT_EQ(source.currentRow(), 5);

    // A source without copy texts of its own: the cells' texts.
    CTestClientSource clients;
    ASSERT_EQ(clients.Open(QStringLiteral("SELECT * FROM tblClient;")), 0);
    GridWindow c(&clients);
    c.grid->SelectRange(0, 0, 1, 0);
    EXPECT_EQ(c.grid->GetSelectionText(), QStringLiteral("Acme Ltd\tACME\n"));
    EXPECT_EQ(m_boxes->count(), 0u);
}

// Column 3 fails in every row painted, yet only one box may appear, and the other columns must
// still be drawn.
TEST_F(GridOverData, FailuresDuringAPaintAreReportedOnceAfterIt)
{
    addEntries(20);
    CTestTimeSource source;
    source.brokenField = QStringLiteral("NoSuchField");
    ASSERT_EQ(source.Open(timeListSql()), 0);
    GridWindow w(&source);
    w.grid->viewport()->repaint();
    // The report is queued during the paint, so events have to run before the box can be counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_boxes->count(), 1u);
    // The text is compared up to the column number, leaving open which row was reported.
    EXPECT_TRUE(m_boxes->lastText().startsWith(QStringLiteral("CDaoCUGDataSource::GetCell(3, ")))
        << m_boxes->lastText().toStdString();
    EXPECT_EQ(w.text(5, 2), QStringLiteral("Entry 005"));
    EXPECT_EQ(w.text(5, 3), QString());
}

// The document closes its database for a compaction while the view still shows the grid.
TEST_F(GridOverData, AGridOverAClosedDatabaseShowsNothingAndGoesOn)
{
    // Enough entries that the grid still has rows to fetch when the database closes.
    addEntries(400);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    GridWindow w(&source, false);
    ASSERT_LT(w.grid->GetNumberRows(), 300);
    m_doc->m_db.Close();
    // The tester begins on the closed database, so its requests for more rows also have to leave
    // the model consistent.
    w.watch();
    w.grid->RedrawAll();
    w.grid->viewport()->repaint();
    EXPECT_EQ(w.text(2, 2), QString());
    // Row 300 exists in the table but was not fetched before the close, so the move is refused
    // with 1.
    EXPECT_EQ(w.grid->GotoRow(300), 1);
    EXPECT_EQ(w.grid->DeleteRow(1), 1);
    QCoreApplication::processEvents();
    // A closed database counts as an expected state here: empty cells and refused calls, but no
    // message.
    EXPECT_EQ(m_boxes->count(), 0u);
}
