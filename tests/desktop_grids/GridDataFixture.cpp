/*
 * Gives each test a fresh database file, a document open on it, rows to work with and a shown grid
 * over a small data source. SetUp fills the file through raw connections before it opens the
 * document; later helpers open raw connections of their own on the same path, so they read what
 * reached the file and can change it behind the document's back. The sources turn the recordset's
 * current record into cell texts. The global g_lUserId ties the parts together: SetUp sets it,
 * AppendRow stores it in new entries and TearDown clears it.
 */
#include "desktop_grids/GridDataFixture.h"

#include "hvdb/DaoException.h"
#include "hvdb/DaoRecordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace gridsdata {

QString timeListSql()
{
    // The left joins keep entries that have no project, activity or aux row, as those from
    // addEntries do. TimeId settles the order of entries with the same start, so row numbers stay
    // predictable.
    return QStringLiteral(
        "SELECT tblTime.StartTime, tblTime.EndTime, tblClient.ClientName, tblProject.ProjectName, "
        "tblActivity.ActivityName, tblTime.Reference, tblTime.TimeId, tblTime.TimerOn, "
        "tblTimeAux.NoTimeSpan, tblTimeAux.TimerLastStoppedAt, tblTime.ClientId, "
        "tblTime.ProjectId, tblTime.ActivityId, tblClient.ClientCode, tblProject.ProjectCode, "
        "tblActivity.ActivityCode, tblTime.SyncId, tblTime.UserId FROM (((tblTime LEFT JOIN "
        "tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON "
        "tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON tblTime.ActivityId = "
        "tblActivity.ActivityId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = "
        "tblTimeAux.TimeAuxId WHERE (1=1) ORDER BY tblTime.StartTime, tblTime.TimeId;");
}

// ---- the sources ----

int CTestTimeSource::GetColumnName(int col, QString *text)
{
    static const char *const names[] = {"Date", "Client", "Reference", "Id"};
    // For a column outside 0 to 3 the text is left untouched and -1 returned.
    if (col < 0 || col >= 4)
        return -1;
    *text = QLatin1String(names[col]);
    return 0;
}

int CTestTimeSource::AppendRow()
{
    hvdb::CDaoRecordset *rs = GetRecordset();
    if (!IsOpen())
        return 1;
    try {
        rs->AddNew();
        // The logged-on user, not the owner that addEntries uses, so a test can tell an appended
        // row by its user.
        rs->SetFieldValue(QStringLiteral("UserId"), hvdb::Value(g_lUserId));
        rs->SetFieldValue(QStringLiteral("Reference"), hvdb::Value(appendedReference));
        rs->Update();
        // Moves to the stored record by its bookmark, so the recordset stands on the new row when
        // the method returns.
        rs->SetBookmark(rs->GetLastModifiedBookmark());
    } catch (const hvdb::CDaoException &e) {
        ReportError("CTestTimeSource::AppendRow() %d: %s\n", e);
        return 1;
    }
    return 0;
}

int CTestTimeSource::SetCell(int col, long row, GridCell *cell)
{
    // The other columns are not written, and a change to them is still answered with 0.
    if (col != 2)
        return 0;
    const QString text = cell->GetText();
    // An empty text is passed as an empty Value, which ends up as NULL in the table rather than as
    // an empty string.
    return SetRowField(row, QStringLiteral("Reference"),
                       text.isEmpty() ? hvdb::Value() : hvdb::Value(text));
}

// The row number is ignored: the record the recordset stands on is read, so the caller has to
// position it first.
void CTestTimeSource::GetCellFromRecord(int col, long, GridCell *cell)
{
    hvdb::CDaoRecordset *rs = GetRecordset();
    switch (col) {
    case 0:
        cell->SetText(
            rs->GetFieldValue(QStringLiteral("StartTime")).toDate().date().toString(Qt::ISODate));
        break;
    case 1:
        cell->SetText(rs->GetFieldValue(QStringLiteral("ClientName")).toString());
        break;
    case 2:
        cell->SetText(rs->GetFieldValue(QStringLiteral("Reference")).toString());
        break;
    default:
        // Naming a field that the query lacks makes this column alone fail, while columns 0 to 2
        // still read normally.
        cell->SetText(
            rs->GetFieldValue(brokenField.isEmpty() ? QStringLiteral("TimeId") : brokenField)
                .toString());
        break;
    }
}

int CTestTimeSource::GetCellCopyText(int col, long, QString *text)
{
    // With -1 the grid falls back to the cell's own text; the client column instead copies as two
    // tab-separated fields, name and code.
    if (col != 1)
        return -1;
    hvdb::CDaoRecordset *rs = GetRecordset();
    *text = rs->GetFieldValue(QStringLiteral("ClientName")).toString() + QLatin1Char('\t')
        + rs->GetFieldValue(QStringLiteral("ClientCode")).toString();
    return 0;
}

long CTestTimeSource::position() const
{
    // A closed source answers -2 without its recordset being asked.
    return IsOpen() ? GetRecordset()->GetAbsolutePosition() : -2;
}

void CTestClientSource::GetCellFromRecord(int col, long, GridCell *cell)
{
    cell->SetText(
        GetRecordset()
            ->GetFieldValue(col == 0 ? QStringLiteral("ClientName") : QStringLiteral("ClientCode"))
            .toString());
}

// ---- the database ----

void GridData::SetUp()
{
    m_path = hvtest::makeDatabase(m_dir);
    {
        // The block ends this raw connection's life before the document opens the same file.
        hvtest::RawDb raw(m_path);
        raw.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserCode) VALUES ('tester', 'T');"
                                "INSERT INTO tblUser (UserName, UserCode) VALUES ('owner', 'O');"));
        m_userId =
            raw.value(QStringLiteral("SELECT UserId FROM tblUser WHERE UserName='tester'")).toInt();
        m_ownerId =
            raw.value(QStringLiteral("SELECT UserId FROM tblUser WHERE UserName='owner'")).toInt();
    }
    m_acmeId = addClient(QStringLiteral("Acme Ltd"), QStringLiteral("ACME"), false);
    m_doc = std::make_unique<CHoravantDoc>();
    m_doc->m_db.Open(m_path);
    // Has to be set before a source appends or marks rows, since the user id stored with them
    // comes from here.
    g_lUserId = m_userId;
    m_boxes = std::make_unique<CMessageBoxCapture>();
}

void GridData::TearDown()
{
    // Runs while the capture still exists, so that late boxes are caught instead of shown.
    QCoreApplication::processEvents(); // boxes still queued
    m_boxes.reset();
    // A transaction left open by a test is rolled back before the document goes. The null check
    // covers a SetUp that ended early.
    if (m_doc && m_doc->m_db.workspace()->InTransaction())
        m_doc->m_db.workspace()->Rollback();
    m_doc.reset();
    g_lUserId = hvdb::kNoId;
}

void GridData::addEntries(int count, const std::vector<int> &onHandheld)
{
    hvtest::RawDb raw(m_path);
    raw.exec(QStringLiteral("BEGIN"));
    const double firstDay = hvdb::OleDate::fromDate(QDate(2026, 1, 1)).days;
    for (int i = 0; i < count; ++i) {
        // Numbering goes on from earlier calls: after addEntries(40), addEntries(1) makes entry
        // 40, with the text "Entry 040".
        const int entry = int(m_timeIds.size());
        QString syncId = QStringLiteral("NULL");
        if (std::find(onHandheld.begin(), onHandheld.end(), entry) != onHandheld.end()) {
            raw.exec(QStringLiteral("INSERT INTO tblSync (TableId, DirtyBits, Deleted, ModTime) "
                                    "VALUES (27, 0, 0, 40000.5)"));
            // Read at once and from the same connection, because the insert into tblTime below
            // replaces the last row id.
            syncId = QString::number(sqlite3_last_insert_rowid(raw.handle()));
        }
        // The sync id goes in unquoted, so the text NULL becomes a real SQL NULL. Each entry runs
        // from 9:00 (0.375 of a day) to 12:00 (0.5); entry 2 falls on 3 January 2026.
        raw.exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, "
                                "ClientId, SyncId) VALUES (%1, %2, %3, 'Entry %4', %5, %6)")
                     .arg(m_ownerId)
                     .arg(firstDay + entry + 0.375, 0, 'f', 6)
                     .arg(firstDay + entry + 0.5, 0, 'f', 6)
                     .arg(entry, 3, 10, QLatin1Char('0'))
                     .arg(m_acmeId)
                     .arg(syncId));
        // The position in this vector is the entry number, which timeId() relies on. Ids stay here
        // even after a test deletes the row.
        m_timeIds.push_back(sqlite3_last_insert_rowid(raw.handle()));
    }
    raw.exec(QStringLiteral("COMMIT"));
}

std::int32_t GridData::addSyncRow(std::int32_t tableId)
{
    hvtest::RawDb raw(m_path);
    raw.exec(QStringLiteral("INSERT INTO tblSync (TableId, DirtyBits, Deleted, ModTime) "
                            "VALUES (%1, 0, 0, 40000.5)")
                 .arg(tableId));
    return std::int32_t(sqlite3_last_insert_rowid(raw.handle()));
}

std::int32_t GridData::addClient(const QString &name, const QString &code, bool onHandheld)
{
    // The sync row is made first because the client row has to carry its id.
    const QString syncId = onHandheld ? QString::number(addSyncRow(5)) : QStringLiteral("NULL");
    hvtest::RawDb raw(m_path);
    raw.exec(QStringLiteral("INSERT INTO tblClient (ClientName, ClientCode, SyncId) "
                            "VALUES ('%1', '%2', %3)")
                 .arg(name, code, syncId));
    return std::int32_t(sqlite3_last_insert_rowid(raw.handle()));
}

QVariant GridData::field(const QString &table, const QString &keyColumn, qint64 key,
                         const QString &column)
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    // The three names are filled in together and the key afterwards, as %4.
    return raw.value(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, table, keyColumn).arg(key));
}

QVariant GridData::timeField(int entry, const QString &column)
{
    return field(QStringLiteral("tblTime"), QStringLiteral("TimeId"), timeId(entry), column);
}

QStringList GridData::syncRows()
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    QStringList rows;
    // Joining with a NULL would make the whole line NULL, hence the '-' in its place. A line "7 5
    // 1 1 2" reads: sync row 7, table 5, deleted, dirty bits 1, user 2.
    for (const QVariant &v : raw.column(QStringLiteral(
             "SELECT SyncId || ' ' || TableId || ' ' || Deleted || ' ' || IFNULL(DirtyBits, '-') "
             "|| ' ' || IFNULL(UserId, '-') FROM tblSync ORDER BY SyncId")))
        rows << v.toString();
    return rows;
}

// ---- the grid ----

GridWindow::GridWindow(GridDataSource *source, bool watched, QSize size)
{
    window.resize(size);
    grid = new GridControl(&window);
    grid->setGeometry(0, 0, size.width(), size.height());
    grid->SetDefRowHeight(18);
    grid->SetUniformRowHeight(true);
    grid->SetMultiSelectMode(true);
    // Attached before the source, so the tester also checks the model while the source is set and
    // the grid shaped.
    if (watched)
        watch();
    grid->SetDefDataSource(grid->AddDataSource(source));
    grid->ShapeFromDataSource();
    window.show();
    // Tests that count paints or boxes need a window that is really on screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

void GridWindow::watch()
{
    // In Fatal mode a broken model rule ends the whole test program, not just the current test.
    tester = std::make_unique<QAbstractItemModelTester>(
        grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
}

QString GridWindow::text(long row, int col) const
{
    // Takes the row first, while the grid's GotoCell, SelectRange and PasteText take the column
    // first.
    return grid->model()->index(int(row), col).data().toString();
}

long GridWindow::scrollToEnd()
{
    QScrollBar *bar = grid->verticalScrollBar();
    // Each jump to the end can bring in more rows, which moves the maximum; the loop stops after a
    // round that adds none. Starting from -1 guarantees at least one round.
    for (long before = -1; before != grid->GetNumberRows();) {
        before = grid->GetNumberRows();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    return grid->GetNumberRows();
}

} // namespace gridsdata
