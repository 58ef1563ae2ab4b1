// CDaoCUGDataSource on its own over fixture databases: counting, fetching, cells, positioning,
// field writes and their tblSync stamps, deletion with its marks, the handheld switch, and a
// query that does not open.
#include "desktop_grids/GridDataFixture.h"

#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoRecordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <climits>
#include <functional>

using namespace gridsdata;

namespace {

// Opens a CTestTimeSource or CTestClientSource on rows added to the fixture's database, calls it
// as a grid would, and compares its answers with what the tables hold. Two positions matter
// throughout: currentRow(), the row the source has cached, and position(), where the recordset
// stands. cellText() plays the grid drawing a cell and thereby sets the row that later calls have
// to return to. Reports land in m_boxes; those of cells wait for the event loop, so tests call
// processEvents() before they count them.
QString cellText(CDaoCUGDataSource &source, int col, long row, int *answer = nullptr)
{
    GridCell cell;
    const int a = source.GetCell(col, row, &cell);
    if (answer)
        *answer = a;
    return cell.GetText();
}

// Runs the test's body in a folder of its own (the source writes "badqry.txt" to the current
// folder) and goes back afterwards.
class InFolder
{
public:
    // The folder is noted in the initializer, before the body changes it.
    explicit InFolder(const QString &path) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    // Also runs when a failing ASSERT leaves the test early, so later tests start in the old
    // folder.
    ~InFolder() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

using DataSource = GridData;

TEST_F(DataSource, CountsByThirtyStepsThenStandsOnTheFirstRecord)
{
    struct Case {
        int rows;
        long count;
    };
    // Counting goes at most 30 records past the first: 30 and 31 rows are counted in full, while
    // 100 rows give 31 and the rest is left to FetchMoreRows().
    const Case cases[] = {{0, 0}, {1, 1}, {30, 30}, {31, 31}, {100, 31}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        // Adds only what is missing from the previous case: 0, 1, 29, 1 and 69 entries.
        addEntries(c.rows - int(m_timeIds.size()));
        CTestTimeSource source;
        ASSERT_EQ(source.Open(timeListSql()), 0);
        EXPECT_EQ(source.GetRowCount(), c.count);
        // Counting moves the recordset, so it has to go back to record 0; -1 stands for an empty
        // result.
        EXPECT_EQ(source.position(), c.rows ? 0 : -1);
    }
    // Never opened: the count is -1, which differs from the 0 of an empty result.
    CTestTimeSource closed;
    EXPECT_EQ(closed.GetRowCount(), -1);
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, FetchMoreRowsFindsOnlyRowsThatExistAndKeepsThePosition)
{
    addEntries(100);
    struct Case {
        long known, wanted;
        int answer;
        long found;
    };
    // With 100 entries, 31 known and 69 wanted is an exact fit and answers 0. With 70 wanted the
    // answer is 1, and found still gives the 69 that exist. The case with INT_MAX - 31 adds up to
    // exactly INT_MAX, the largest sum an int can hold.
    const Case cases[] = {
        {31, 10, 0, 10}, {31, 69, 0, 69},           {31, 70, 1, 69},
        {100, 1, 1, 0},  {31, INT_MAX - 31, 1, 69}, {60, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.known << " + " << c.wanted);
        CTestTimeSource source;
        ASSERT_EQ(source.Open(timeListSql()), 0);
        source.GetRowCount();
        // Drawing row 7 sets the position that the search for more rows has to restore.
        cellText(source, 2, 7);
        // No count can be -5, so the check below shows that the call did write its result.
        long found = -5;
        EXPECT_EQ(source.FetchMoreRows(c.known, c.wanted, &found), c.answer);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(source.position(), 7);
        EXPECT_EQ(cellText(source, 2, 7), QStringLiteral("Entry 007"));
    }
    CTestTimeSource closed;
    long found = -5;
    EXPECT_EQ(closed.FetchMoreRows(0, 10, &found), -1);
}

// Right after opening, the cached current row is 0 whether or not a record is there.
TEST_F(DataSource, FetchMoreRowsOnAnEmptyResultFindsNothing)
{
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    long found = -5;
    // One row is wanted from row 0 on. Taking the cached row 0 for a real record would give a
    // found of 1.
    EXPECT_EQ(source.FetchMoreRows(0, 1, &found), 1);
    EXPECT_EQ(found, 0);
    // Starts at 0, the answer for success, so the 1 below has to come from GetCell().
    int answer = 0;
    EXPECT_EQ(cellText(source, 0, 0, &answer), QString());
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, CellsComeFromTheRecordAtTheirRow)
{
    addEntries(100);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    // Jumps forward, back to the start, to the last record and back again, then asks for the same
    // row twice.
    for (long row : {57L, 0L, 99L, 3L, 3L}) {
        int answer = -5;
        EXPECT_EQ(cellText(source, 2, row, &answer),
                  QStringLiteral("Entry %1").arg(row, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(source.currentRow(), row);
    }
    EXPECT_EQ(cellText(source, 0, 0), QStringLiteral("2026-01-01"));
    int answer = 0;
    cellText(source, -1, 4, &answer);
    EXPECT_EQ(answer, 1); // headings are the grid's
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, ARowAnotherProgramDeletedStaysEmptyWithoutAMessage)
{
    addEntries(10);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    // Row 4 has been read once before the other connection deletes its record.
    EXPECT_EQ(cellText(source, 2, 4), QStringLiteral("Entry 004"));
    hvtest::RawDb(m_path).exec(QStringLiteral("DELETE FROM tblTime WHERE TimeId = %1; "
                                              "UPDATE tblTime SET Reference = 'Moved' "
                                              "WHERE TimeId = %2")
                                   .arg(timeId(4))
                                   .arg(timeId(5)));
    int answer = 0;
    // The deleted record keeps its place as an empty row. Were the rows below to move up, row 4
    // would show "Moved" and grid rows would no longer match records.
    EXPECT_EQ(cellText(source, 2, 4, &answer), QString());
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(cellText(source, 2, 5), QStringLiteral("Moved")); // read again at every visit
    // A cell's report would appear only now, so the count of zero means something only after this
    // call.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_boxes->count(), 0u);

    // The requery builds the list anew: nine records, with "Moved" up from row 5 to row 4.
    EXPECT_EQ(source.Requery(), 0);
    EXPECT_EQ(source.currentRow(), 0);
    EXPECT_EQ(source.GetRowCount(), 9);
    EXPECT_EQ(cellText(source, 2, 4), QStringLiteral("Moved"));
}

// Inside a paint a box would break the paint: the report follows it, once for the error however
// many cells meet it, and again only after a requery.
TEST_F(DataSource, OtherCellFailuresAreShownOnceAfterTheEvent)
{
    addEntries(5);
    CTestTimeSource source;
    // Column 3 now reads a field that does not exist, while the other columns go on working.
    source.brokenField = QStringLiteral("NoSuchField");
    ASSERT_EQ(source.Open(timeListSql()), 0);
    for (long row = 0; row < 5; ++row) {
        int answer = 0;
        cellText(source, 3, row, &answer);
        EXPECT_EQ(answer, 1);
    }
    // Five cells have failed by now, but the box waits for the event loop.
    EXPECT_EQ(m_boxes->count(), 0u);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_boxes->count(), 1u);
    // The text names the first cell that failed, column 3 of row 0, and none of the four after it.
    EXPECT_TRUE(m_boxes->lastText().startsWith(QStringLiteral("CDaoCUGDataSource::GetCell(3, 0) "
                                                              "3265: ")))
        << m_boxes->lastText().toStdString();
    EXPECT_TRUE(m_boxes->lastText().endsWith(QLatin1Char('\n')));
    EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_ICONSTOP));
    EXPECT_EQ(cellText(source, 2, 1), QStringLiteral("Entry 001")); // the grid goes on

    // The same failure after its report stays silent.
    cellText(source, 3, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_boxes->count(), 1u);
    // The requery lets the error be reported again, so the count goes up to two.
    source.Requery();
    cellText(source, 3, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_boxes->count(), 2u);
}

TEST_F(DataSource, FieldOperationsGoBackToTheRowTheGridLastDrew)
{
    addEntries(12, {5});
    const std::int32_t betaId = addClient(QStringLiteral("Beta"), QStringLiteral("B"), false);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    // Row 9 is the last one drawn. Every operation below works on another row and has to leave
    // both positions on 9.
    cellText(source, 2, 9);

    EXPECT_EQ(source.SetRowField(5, QStringLiteral("Reference"), hvdb::Value("Changed")), 0);
    EXPECT_EQ(timeField(5, QStringLiteral("Reference")).toString(), QStringLiteral("Changed"));
    EXPECT_EQ(source.position(), 9);
    EXPECT_EQ(source.currentRow(), 9);

    // Ids are passed as long, and kNoId is stored as Null instead of a number, as the next write
    // shows.
    EXPECT_EQ(source.SetRowField(6, QStringLiteral("ClientId"), long(betaId)), 0);
    EXPECT_EQ(timeField(6, QStringLiteral("ClientId")).toInt(), betaId);
    EXPECT_EQ(source.SetRowField(6, QStringLiteral("ClientId"), long(hvdb::kNoId)), 0);
    EXPECT_TRUE(timeField(6, QStringLiteral("ClientId")).isNull());
    // Starts with a value, so the Null checked below was really read from the record.
    hvdb::Value read(std::int32_t(1));
    EXPECT_EQ(source.GetRowField(6, QStringLiteral("ClientId"), &read), 0);
    EXPECT_TRUE(read.isNull());
    // A field name may also come in square brackets.
    EXPECT_EQ(source.GetRowField(0, QStringLiteral("[Reference]"), &read), 0);
    EXPECT_EQ(read.toString(), QStringLiteral("Entry 000"));

    // A bookmark depends on the record alone: asking twice for row 3 gives equal values, and row 4
    // gives another.
    hvdb::Value first, again, other;
    EXPECT_EQ(source.GetRowBookmark(3, &first), 0);
    EXPECT_EQ(source.GetRowBookmark(3, &again), 0);
    EXPECT_EQ(source.GetRowBookmark(4, &other), 0);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first.toBytes().size(), 8);

    EXPECT_EQ(source.position(), 9);
    EXPECT_EQ(source.currentRow(), 9);
    EXPECT_EQ(m_boxes->count(), 0u);
}

// The cached current row is only a hint: whatever moved the recordset since the grid drew row 9,
// a write to row 9 reaches the record on row 9.
TEST_F(DataSource, AWriteReachesItsRowWhateverMovedTheRecordset)
{
    struct Case {
        const char *name;
        std::function<void(CTestTimeSource &)> move;
        int entryOnRow9;
    };
    // The last number is the entry expected on row 9 after the move. Deleting row 5 brings entry
    // 10 up to row 9, and so does deleting row 9 itself.
    const Case cases[] = {
        {"a count", [](CTestTimeSource &s) { s.GetRowCount(); }, 9},
        {"a deletion above", [](CTestTimeSource &s) { s.DeleteRow(5); }, 10},
        {"the last row deleted", [](CTestTimeSource &s) { s.DeleteRow(9); }, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied together with the table, so that addEntries() numbers its entries from 0 again
        // in every case.
        m_timeIds.clear();
        hvtest::RawDb(m_path).exec(QStringLiteral("DELETE FROM tblTime"));
        addEntries(12);
        CTestTimeSource source;
        ASSERT_EQ(source.Open(timeListSql()), 0);
        // Caches row 9 before the move; a write that relied on the cache alone could reach another
        // record afterwards.
        cellText(source, 2, 9);
        c.move(source);
        EXPECT_EQ(source.SetRowField(9, QStringLiteral("Reference"), hvdb::Value("Nine")), 0);
        EXPECT_EQ(timeField(c.entryOnRow9, QStringLiteral("Reference")).toString(),
                  QStringLiteral("Nine"));
    }
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, SetRowFieldStampsTheRowsSyncRowAndIgnoresAFailingStamp)
{
    // Entries 1 and 2 get a tblSync row, entry 0 has none.
    addEntries(3, {1, 2});
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);

    // Without a sync row there is nothing to stamp, and the write succeeds all the same.
    EXPECT_EQ(source.SetRowField(0, QStringLiteral("Reference"), hvdb::Value("no sync row")), 0);
    EXPECT_EQ(source.SetRowField(1, QStringLiteral("Reference"), hvdb::Value("stamped")), 0);
    const qint64 stamped = timeSyncId(1);
    EXPECT_EQ(field(QStringLiteral("tblSync"), QStringLiteral("SyncId"), stamped,
                    QStringLiteral("DirtyBits"))
                  .toInt(),
              1);
    const double modTime = field(QStringLiteral("tblSync"), QStringLiteral("SyncId"), stamped,
                                 QStringLiteral("ModTime"))
                               .toDouble();
    // Times are in days, so 10.0 / 86400.0 allows ten seconds between the stamp and this check.
    EXPECT_NEAR(modTime, hvdb::OleDate::now().days, 10.0 / 86400.0);

    // From here on every update of tblSync fails, while tblTime can still be written.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("CREATE TRIGGER tblSyncLocked BEFORE UPDATE ON tblSync "
                       "BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    // The stamp is secondary: its failure neither undoes the field write nor changes the answer.
    EXPECT_EQ(source.SetRowField(2, QStringLiteral("Reference"), hvdb::Value("written")), 0);
    EXPECT_EQ(timeField(2, QStringLiteral("Reference")).toString(), QStringLiteral("written"));
    // The value from before, which shows that the trigger did stop the stamp.
    EXPECT_EQ(field(QStringLiteral("tblSync"), QStringLiteral("SyncId"), timeSyncId(2),
                    QStringLiteral("DirtyBits"))
                  .toInt(),
              0);
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, FieldOperationsThatFailReportAndKeepThePosition)
{
    addEntries(10);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    // Row 8 is the position that each failing call has to return to.
    cellText(source, 2, 8);
    struct Case {
        const char *name;
        std::function<int()> call;
        const char *text;
    };
    // Declared ahead of the cases, because their lambdas hold it by reference.
    hvdb::Value value;
    // An unknown field is reported as 3265, whether written or read. Ten entries fill rows 0 to 9,
    // so row 10 is the first past the end and gives 3001.
    const Case cases[] = {
        {"write",
         [&] { return source.SetRowField(2, QStringLiteral("NoSuchField"), hvdb::Value(1.0)); },
         "CDaoCUGDataSource::SetRowField() 3265: "},
        {"read", [&] { return source.GetRowField(2, QStringLiteral("NoSuchField"), &value); },
         "CDaoCUGDataSource::GetRowField() 3265: "},
        {"past the end",
         [&] { return source.GetRowField(10, QStringLiteral("Reference"), &value); },
         "CDaoCUGDataSource::GetRowField() 3001: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes->clear();
        EXPECT_EQ(c.call(), 1);
        ASSERT_EQ(m_boxes->count(), 1u);
        EXPECT_TRUE(m_boxes->lastText().startsWith(QLatin1String(c.text)))
            << m_boxes->lastText().toStdString();
        EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_ICONSTOP));
        EXPECT_EQ(source.position(), 8);
    }
    // The failed write left its record as it was.
    EXPECT_EQ(timeField(2, QStringLiteral("Reference")).toString(), QStringLiteral("Entry 002"));

    // Answers without a message: a query that cannot be written, and no recordset.
    m_boxes->clear();
    // A grouped result has no single record behind a row, so it cannot be written. SetRowField()
    // answers 2 for this, apart from the 1 for other failures.
    CTestTimeSource grouped;
    ASSERT_EQ(grouped.Open(QStringLiteral("SELECT tblTime.ClientId, Count(*) AS N FROM tblTime "
                                          "GROUP BY tblTime.ClientId;")),
              0);
    EXPECT_EQ(grouped.SetRowField(0, QStringLiteral("ClientId"), long(1)), 2);
    CTestTimeSource none;
    EXPECT_EQ(none.SetRowField(0, QStringLiteral("Reference"), hvdb::Value("x")), 1);
    EXPECT_EQ(none.GetRowField(0, QStringLiteral("Reference"), &value), 1);
    EXPECT_EQ(none.GetRowBookmark(0, &value), 1);
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, DeleteRowMarksTheSyncRowForTheLoggedOnUserAndDeletes)
{
    addEntries(6, {3});
    // Read before the deletion, since afterwards the record that held it is gone.
    const qint64 syncId = timeSyncId(3);
    struct Case {
        int entry;
        long row;
        bool marked;
    };
    // Row 3 first: the rows below move up.
    const Case cases[] = {{3, 3, true}, {1, 1, false}};
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        const QStringList before = syncRows();
        EXPECT_EQ(source.DeleteRow(c.row), 0);
        // An invalid value means that no record was found, unlike a field that holds Null.
        EXPECT_FALSE(timeField(c.entry, QStringLiteral("TimeId")).isValid());
        if (c.marked) {
            // The sync row outlives its record: it is marked as deleted and dirty and carries the
            // id of the logged-on user.
            EXPECT_EQ(syncRows().size(), before.size());
            EXPECT_TRUE(
                syncRows().contains(QStringLiteral("%1 27 1 1 %2").arg(syncId).arg(m_userId)))
                << syncRows().join(QLatin1Char('|')).toStdString();
            const double modTime = field(QStringLiteral("tblSync"), QStringLiteral("SyncId"),
                                         syncId, QStringLiteral("ModTime"))
                                       .toDouble();
            EXPECT_NEAR(modTime, hvdb::OleDate::now().days, 10.0 / 86400.0);
        } else {
            // Without a sync row of its own, the deletion leaves tblSync untouched.
            EXPECT_EQ(syncRows(), before);
        }
        // A transaction left open would take in whatever is written next.
        EXPECT_FALSE(m_doc->m_db.workspace()->InTransaction());
    }
    // Entries 0, 2, 4, 5 remain, so rows 1 and 2 show 002 and 004.
    EXPECT_EQ(cellText(source, 2, 1), QStringLiteral("Entry 002"));
    EXPECT_EQ(cellText(source, 2, 2), QStringLiteral("Entry 004"));
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, DeleteRowOfAnItemOthersDependOnChangesNothing)
{
    const std::int32_t usedId = addClient(QStringLiteral("Used"), QStringLiteral("U"), true);
    addClient(QStringLiteral("Free"), QStringLiteral("F"), false);
    // This time entry refers to the client, which is what forbids the deletion.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("INSERT INTO tblTime (UserId, ClientId) VALUES (%1, %2)")
            .arg(m_userId)
            .arg(usedId));
    CTestClientSource source;
    // Sorted by id, so "Used" is on row 1 and "Free", added after it, on row 2.
    ASSERT_EQ(source.Open(QStringLiteral("SELECT * FROM tblClient ORDER BY tblClient.ClientId;")),
              0);
    const QStringList before = syncRows();
    EXPECT_EQ(cellText(source, 0, 1), QStringLiteral("Used"));

    EXPECT_EQ(source.DeleteRow(1), 1);
    ASSERT_EQ(m_boxes->count(), 1u);
    // The user gets the message from the string table here, not one with method name and error
    // number.
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_DELETE_INTEGRITY));
    EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_ICONSTOP));
    // The client has a sync row, and the refused deletion must not leave it marked.
    EXPECT_EQ(syncRows(), before);
    EXPECT_EQ(field(QStringLiteral("tblClient"), QStringLiteral("ClientId"), usedId,
                    QStringLiteral("ClientName"))
                  .toString(),
              QStringLiteral("Used"));
    EXPECT_FALSE(m_doc->m_db.workspace()->InTransaction());
    // The refused row is still readable, and the row below it has not moved up.
    EXPECT_EQ(cellText(source, 0, 1), QStringLiteral("Used"));
    EXPECT_EQ(cellText(source, 0, 2), QStringLiteral("Free"));
}

// A commit that fails after the record was deleted brings it back: grid row n must still be
// record n, or the next edit would go to the wrong record.
TEST_F(DataSource, DeleteRowFailingAtCommitKeepsEveryRowInItsPlace)
{
    const std::int32_t pinnedId = addClient(QStringLiteral("Pinned"), QStringLiteral("P"), true);
    addClient(QStringLiteral("After"), QStringLiteral("A"), false);
    // SQLite checks a deferred foreign key only at COMMIT. So the DELETE itself succeeds and the
    // failure comes when the transaction is to be closed.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("CREATE TABLE tblPin (ClientId INTEGER REFERENCES tblClient (ClientId) "
                       "DEFERRABLE INITIALLY DEFERRED); INSERT INTO tblPin VALUES (%1);")
            .arg(pinnedId));
    CTestClientSource source;
    ASSERT_EQ(source.Open(QStringLiteral("SELECT * FROM tblClient ORDER BY tblClient.ClientId;")),
              0);
    const QStringList before = syncRows();

    EXPECT_EQ(source.DeleteRow(1), 1);
    ASSERT_EQ(m_boxes->count(), 1u);
    // This failure gets the general report with the method's name, not the text about dependent
    // items.
    EXPECT_TRUE(m_boxes->lastText().startsWith(QStringLiteral("CDaoCUGDataSource::DeleteRow ")))
        << m_boxes->lastText().toStdString();
    // The mark set for the deletion has gone back together with the record.
    EXPECT_EQ(syncRows(), before);
    EXPECT_FALSE(m_doc->m_db.workspace()->InTransaction());
    EXPECT_EQ(cellText(source, 0, 1), QStringLiteral("Pinned"));
    EXPECT_EQ(cellText(source, 0, 2), QStringLiteral("After"));
    // The proof by a write: if the source still counted Pinned as deleted, row 2 would no longer
    // stand for After. The check below makes sure that Pinned kept its own code.
    EXPECT_EQ(source.SetRowField(2, QStringLiteral("ClientCode"), hvdb::Value("A2")), 0);
    EXPECT_EQ(field(QStringLiteral("tblClient"), QStringLiteral("ClientId"), pinnedId,
                    QStringLiteral("ClientCode"))
                  .toString(),
              QStringLiteral("P"));
}

TEST_F(DataSource, SetHHPutsTheCurrentRecordOnAndOffTheHandheld)
{
    addEntries(4);
    CTestTimeSource source;
    ASSERT_EQ(source.Open(timeListSql()), 0);
    // SetHH() takes no row: it works on the current record, so row 2 is drawn first.
    cellText(source, 2, 2);

    // SetHH() hands back the id of the sync row; the caller then stores it in the record with
    // SetRowField().
    const std::int32_t syncId = source.SetHH(true);
    ASSERT_NE(syncId, hvdb::kNoId);
    EXPECT_EQ(source.SetRowField(2, QStringLiteral("SyncId"), long(syncId)), 0);
    EXPECT_EQ(timeSyncId(2), syncId);
    // A new sync row is not deleted, is dirty, and has no user yet, shown as "-".
    EXPECT_TRUE(syncRows().contains(QStringLiteral("%1 27 0 1 -").arg(syncId)))
        << syncRows().join(QLatin1Char('|')).toStdString();

    cellText(source, 2, 2);
    EXPECT_EQ(source.SetHH(true), syncId); // on already: the same row
    // Switching off answers kNoId, which the next write stores as Null and so cuts the record's
    // link to its sync row.
    const std::int32_t off = source.SetHH(false);
    EXPECT_EQ(off, hvdb::kNoId);
    EXPECT_EQ(source.SetRowField(2, QStringLiteral("SyncId"), long(off)), 0);
    EXPECT_TRUE(timeField(2, QStringLiteral("SyncId")).isNull());
    // The sync row itself stays, now marked as deleted for the logged-on user.
    EXPECT_TRUE(syncRows().contains(QStringLiteral("%1 27 1 1 %2").arg(syncId).arg(m_userId)))
        << syncRows().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, TypedTextsTravelAsParameters)
{
    addEntries(30);
    // The pattern is put together inside the query from the parameter and "*", so the typed text
    // is a prefix and never part of the SQL.
    const QString sql = QStringLiteral(
        "SELECT tblTime.*, tblClient.ClientName, tblClient.ClientCode FROM tblTime LEFT JOIN "
        "tblClient ON tblTime.ClientId = tblClient.ClientId WHERE ((tblTime.Reference) Like "
        "[pRef] & \"*\") ORDER BY tblTime.TimeId;");
    struct Case {
        const char *typed;
        long rows;
    };
    // "Entry 01" matches 010 to 019, and "entry 02" matches 020 to 029 in spite of its small
    // letter. The texts with quotes are compared character by character and match nothing.
    const Case cases[] = {{"Entry 01", 10}, {"entry 02", 10}, {"x' OR '1'='1", 0}, {"\"", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        CTestTimeSource source;
        ASSERT_EQ(source.Open(sql, {{QStringLiteral("pRef"), hvdb::Value(c.typed)}}), 0);
        EXPECT_EQ(source.GetRowCount(), c.rows);
    }
    CTestTimeSource source;
    // The parameter may be named with its brackets as well.
    ASSERT_EQ(source.Open(sql, {{QStringLiteral("[pRef]"), hvdb::Value("Entry 01")}}), 0);
    // The new entry has number 30 and does not match until the update below renames it.
    addEntries(1);
    hvtest::RawDb(m_path).exec(QStringLiteral("UPDATE tblTime SET Reference = 'Entry 01x' "
                                              "WHERE TimeId = %1")
                                   .arg(timeId(30)));
    // Requery() is given no values, so it has to reuse those of Open(): the ten matches from
    // before and the renamed entry make 11.
    EXPECT_EQ(source.Requery(), 0); // with the same values
    EXPECT_EQ(source.GetRowCount(), 11);
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, AQueryThatDoesNotOpenIsLeftInBadqry)
{
    const InFolder here(m_dir.path());
    // Longer than the new query, so a file that was not cut off first would keep the end of this
    // text.
    ASSERT_TRUE(hvtest::writeFile(QStringLiteral("badqry.txt"),
                                  QByteArray("an older and much longer query text than this one")));
    const QString sql =
        QStringLiteral("SELECT * FROM tblNoSuchTable WHERE Name Like [pName] & \"*\";");
    CTestTimeSource source;
    // The table does not exist, so the open fails; the parameter value stands for something a user
    // typed.
    EXPECT_EQ(source.Open(sql, {{QStringLiteral("pName"), hvdb::Value("secret typed text")}}), 1);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(QStringLiteral("CDaoCUGDataSource::Open() 3078: ")))
        << m_boxes->lastText().toStdString();
    EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_ICONSTOP));
    // The file holds the query with the parameter's name only, so the typed value does not get
    // into it.
    EXPECT_EQ(hvtest::fileBytes(QStringLiteral("badqry.txt")), sql.toUtf8());
    struct stat st {};
    ASSERT_EQ(::stat("badqry.txt", &st), 0);
    // Only the owner may read and write the file, even though it existed before the query failed.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Later operations answer as without a recordset, and say nothing.
    m_boxes->clear();
    GridCell cell;
    hvdb::Value value;
    QString text;
    long found = 0;
    // Without a recordset the counting calls answer -1, the row calls 1 and SetHH() kNoId, while
    // Requery() and Close() still answer 0.
    EXPECT_EQ(source.GetRowCount(), -1);
    EXPECT_EQ(source.GetCell(0, 0, &cell), 1);
    EXPECT_EQ(source.FetchMoreRows(0, 5, &found), -1);
    EXPECT_EQ(source.DeleteRow(0), 1);
    EXPECT_EQ(source.SetRowField(0, QStringLiteral("Reference"), hvdb::Value("x")), 1);
    EXPECT_EQ(source.GetRowField(0, QStringLiteral("Reference"), &value), 1);
    EXPECT_EQ(source.GetCellSelectedString(0, 0, &text), 1);
    EXPECT_EQ(source.SetHH(true), hvdb::kNoId);
    EXPECT_EQ(source.Requery(), 0);
    EXPECT_EQ(source.Close(), 0);
    // Lets a delayed report from the GetCell() call above come up before the boxes are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(DataSource, BadqryIsNotWrittenThroughASymbolicLink)
{
    const InFolder here(m_dir.path());
    ASSERT_TRUE(hvtest::writeFile(QStringLiteral("target.txt"), QByteArray("keep me")));
    // The name that the source writes to now leads to another file.
    ASSERT_TRUE(
        QFile::link(m_dir.file(QStringLiteral("target.txt")), QStringLiteral("badqry.txt")));
    CTestTimeSource source;
    EXPECT_EQ(source.Open(QStringLiteral("SELECT nonsense FROM")), 1);
    EXPECT_EQ(m_boxes->count(), 1u); // the open's report, nothing about the file
    // Writing through the link would have replaced this text with the query.
    EXPECT_EQ(hvtest::fileBytes(QStringLiteral("target.txt")), QByteArray("keep me"));
    // The link was not exchanged for a regular file either.
    EXPECT_TRUE(QFileInfo(QStringLiteral("badqry.txt")).isSymLink());
}
