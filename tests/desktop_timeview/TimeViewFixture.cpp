/*
 * Prepares a fresh database for each test, opens a document on it and drives the time overview
 * through its controls and grid. SetUp writes the users, clients and other items over a raw
 * connection and keeps their ids by short name, which add() and addSeries() then use to write
 * entries straight into the file. open() sets the document's date range and shows the view; the
 * cell, text and command helpers need that view to exist. Results can be checked in the grid, or
 * in the database over separate read-only connections. Globals and the clock are shared by the
 * whole process, so SetUp assigns them before a view is made.
 */
#include "desktop_timeview/TimeViewFixture.h"

#include "desktop_ui/uitest/OverviewDriver.h"

#include "resources/ControlIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace timeview {

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

namespace {

// Writes the date as a plain decimal number of days, ready to be placed in SQL; noon ends in
// .500000000. Nine places resolve less than a tenth of a millisecond, so whole seconds survive the
// trip through text.
QString oleText(const QDateTime &dt)
{
    return QString::number(hvdb::OleDate::fromDateTime(dt).days, 'f', 9);
}

// The result goes into the SQL unquoted, either as a number or as the keyword NULL. A misspelt
// item name makes at() throw instead of storing an entry with a wrong id.
QString idOrNull(const std::map<QString, std::int32_t> &ids, const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("NULL");
    return QString::number(ids.at(name));
}

} // namespace

void TimeView::SetUp()
{
    m_path = hvtest::makeDatabase(m_dir);
    {
        // The inner block ends the raw connection's lifetime before the document opens the same
        // file.
        hvtest::RawDb raw(m_path);
        // Two client names carry quote characters. The apostrophe is doubled for SQL, so the
        // stored name is Beta's Bakery; the backslash in O\"Brien belongs to C++ and is not
        // stored.
        raw.exec(QStringLiteral(
            "INSERT INTO tblUser (UserName, UserCode) VALUES ('tester', 'T');"
            "INSERT INTO tblUser (UserName, UserCode) VALUES ('other', 'O');"
            "INSERT INTO tblClient (ClientName, ClientCode) VALUES ('Acme Ltd', 'ACME');"
            "INSERT INTO tblClient (ClientName, ClientCode) VALUES ('Acorn Farms', 'ACRN');"
            "INSERT INTO tblClient (ClientName, ClientCode) VALUES ('O\"Brien & Sons', 'OBS');"
            "INSERT INTO tblClient (ClientName, ClientCode) VALUES ('Beta''s Bakery', 'BETA');"
            "INSERT INTO tblActivity (ActivityName, ActivityCode) VALUES ('Design', 'DES');"
            "INSERT INTO tblActivity (ActivityName, ActivityCode) VALUES ('Meeting', 'MTG');"
            "INSERT INTO tblCategory (CategoryName, CategoryCode) VALUES ('Billable', 'T');"
            "INSERT INTO tblCategory (CategoryName, CategoryCode) VALUES ('Internal', 'T');"));
        // Ids are read back from the database, so no test depends on which numbers the inserts
        // received.
        const auto id = [&raw](const char *sql) {
            return std::int32_t(raw.value(QLatin1String(sql)).toInt());
        };
        m_userId = id("SELECT UserId FROM tblUser WHERE UserName='tester'");
        m_otherId = id("SELECT UserId FROM tblUser WHERE UserName='other'");
        m_ids[QStringLiteral("Acme")] =
            id("SELECT ClientId FROM tblClient WHERE ClientCode='ACME'");
        m_ids[QStringLiteral("Acorn")] =
            id("SELECT ClientId FROM tblClient WHERE ClientCode='ACRN'");
        m_ids[QStringLiteral("OBrien")] =
            id("SELECT ClientId FROM tblClient WHERE ClientCode='OBS'");
        m_ids[QStringLiteral("Beta")] =
            id("SELECT ClientId FROM tblClient WHERE ClientCode='BETA'");
        // This insert has to wait for Acme's id, which Website refers to. Audit names no client,
        // which gives tests a project without one.
        raw.exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ProjectCode, ClientId) "
                                "VALUES ('Website', 'WEB', %1);"
                                "INSERT INTO tblProject (ProjectName, ProjectCode) "
                                "VALUES ('Audit', 'AUD');")
                     .arg(m_ids[QStringLiteral("Acme")]));
        m_ids[QStringLiteral("Website")] =
            id("SELECT ProjectId FROM tblProject WHERE ProjectCode='WEB'");
        m_ids[QStringLiteral("Audit")] =
            id("SELECT ProjectId FROM tblProject WHERE ProjectCode='AUD'");
        m_ids[QStringLiteral("Design")] =
            id("SELECT ActivityId FROM tblActivity WHERE ActivityCode='DES'");
        m_ids[QStringLiteral("Meeting")] =
            id("SELECT ActivityId FROM tblActivity WHERE ActivityCode='MTG'");
        // Both categories have the code T, so they are looked up by name; a lookup by code, as for
        // the other items, could not tell them apart.
        m_ids[QStringLiteral("Billable")] =
            id("SELECT CategoryId FROM tblCategory WHERE CategoryName='Billable'");
        m_ids[QStringLiteral("Internal")] =
            id("SELECT CategoryId FROM tblCategory WHERE CategoryName='Internal'");
    }
    m_doc = std::make_unique<CHoravantDoc>();
    m_doc->m_db.Open(m_path);
    g_lUserId = m_userId;
    g_strUserName = QStringLiteral("tester");
    g_strAliasClient = QStringLiteral("Client");
    g_strAliasProject = QStringLiteral("Project");
    g_strAliasActivity = QStringLiteral("Activity");
    g_bAllUsers = false;
    g_bShowPrivateRecords = true;
    g_nRecordOrigin = 0;
    g_bTimeAsDecimal = false;
    g_nRoundTime = 0;
    g_nMinimumTime = 0;
    m_boxes = std::make_unique<CMessageBoxCapture>();
    // The empty clock is a placeholder that setNow() replaces on the next line. The call is made
    // here for its return value, the clock that TearDown puts back.
    m_previousClock = TestSeam::SetClock({});
    setNow(at(1998, 3, 18, 12, 0));
}

// The view goes first, and pending events are then processed while the document and the message
// box capture still exist. Reversing this would let late events meet objects that are already
// gone.
void TimeView::TearDown()
{
    m_view.reset();
    QCoreApplication::processEvents();
    m_boxes.reset();
    // A test that stops halfway can leave a transaction open, so it is rolled back before the
    // document is destroyed. The check of m_doc covers a SetUp that ended before creating it.
    if (m_doc && m_doc->m_db.workspace()->InTransaction())
        m_doc->m_db.workspace()->Rollback();
    m_doc.reset();
    TestSeam::SetClock(std::move(m_previousClock));
    g_lUserId = hvdb::kNoId;
    g_bAllUsers = false;
    g_bShowPrivateRecords = false;
    g_nRecordOrigin = 0;
    g_bTimeAsDecimal = false;
}

// The time is captured by value, so the clock stands still until the next call. A test lets an
// hour pass by calling this again with a later time.
void TimeView::setNow(const QDateTime &now)
{
    const hvdb::OleDate when = hvdb::OleDate::fromDateTime(now);
    TestSeam::SetClock([when] { return when; });
}

// The optional tblSync and tblTimeAux rows are inserted first, because the entry stores their ids.
// Without them both columns receive the keyword NULL.
qint64 TimeView::add(const Entry &e)
{
    hvtest::RawDb raw(m_path);
    QString syncId = QStringLiteral("NULL");
    if (e.onHandheld) {
        // 27 is the table number that syncMarks() selects by, so a row written with another number
        // would be missing from its list.
        raw.exec(QStringLiteral("INSERT INTO tblSync (TableId, DirtyBits, Deleted, ModTime) "
                                "VALUES (27, 0, 0, 30000.5)"));
        syncId = QString::number(sqlite3_last_insert_rowid(raw.handle()));
    }
    QString auxId = QStringLiteral("NULL");
    if (e.noTimeSpan) {
        raw.exec(QStringLiteral("INSERT INTO tblTimeAux (NoTimeSpan) VALUES (1)"));
        auxId = QString::number(sqlite3_last_insert_rowid(raw.handle()));
    }
    // arg() fills the lowest-numbered markers still left, so the calls must follow the column
    // order: the user is %1, the call with seven texts takes %2 to %8, and the last four calls
    // take %9 to %12. Apostrophes in the reference are doubled to keep the SQL string intact.
    raw.exec(
        QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, ClientId, "
                       "ProjectId, ActivityId, CategoryId, Private, SyncId, TimerOn, TimeAuxId) "
                       "VALUES (%1, %2, %3, '%4', %5, %6, %7, %8, %9, %10, %11, %12)")
            .arg(e.other ? m_otherId : m_userId)
            .arg(e.nullTimes ? QStringLiteral("NULL") : oleText(e.start),
                 e.nullTimes ? QStringLiteral("NULL") : oleText(e.end),
                 QString(e.reference).replace(QLatin1Char('\''), QLatin1String("''")),
                 idOrNull(m_ids, e.client), idOrNull(m_ids, e.project), idOrNull(m_ids, e.activity),
                 idOrNull(m_ids, e.category))
            .arg(e.isPrivate ? 1 : 0)
            .arg(syncId)
            .arg(e.timerOn ? 1 : 0)
            .arg(auxId));
    // SQLite keeps this value per connection and for the latest insert, so it must be read here,
    // on the same connection and after the tblTime row; earlier it would give the sync or aux id.
    return sqlite3_last_insert_rowid(raw.handle());
}

void TimeView::addSeries(int count, const QDateTime &start)
{
    hvtest::RawDb raw(m_path);
    // One transaction covers the whole series. Without it SQLite would commit every insert
    // separately, which is slow for long lists.
    raw.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < count; ++i) {
        // Only the date moves, so a start at 9:00 on 1 March puts E2 at 9:00 on 3 March, each
        // entry lasting 3600 seconds.
        const QDateTime s = start.addDays(i);
        raw.exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, Reference, "
                                "ClientId) VALUES (%1, %2, %3, 'E%4', %5)")
                     .arg(m_userId)
                     .arg(oleText(s), oleText(s.addSecs(3600)))
                     .arg(i)
                     .arg(m_ids[QStringLiteral("Acme")]));
    }
    raw.exec(QStringLiteral("COMMIT"));
}

// The range is stored in the document before the view is created, so it is in place for the first
// update. The returned pointer stays owned by m_view and is valid until closeView(), TearDown or
// another open(), which builds the new view before it destroys the old one.
CTimeOverview *TimeView::open(const QDate &from, const QDate &to)
{
    m_doc->m_dtBeginDate = hvdb::OleDate::fromDate(from);
    m_doc->m_dtEndDate = hvdb::OleDate::fromDate(to);
    m_view = std::make_unique<CTimeOverview>();
    hvuitest::ShowOverview(m_view.get());
    return m_view.get();
}

void TimeView::closeView()
{
    m_view.reset();
    QCoreApplication::processEvents();
}

void TimeView::setText(int controlId, const QString &text)
{
    hvuitest::SetFilterText(m_view.get(), controlId, text);
}

QString TimeView::controlText(int controlId)
{
    return hvuitest::FilterText(m_view.get(), controlId);
}

void TimeView::search()
{
    command(IDC_SEARCH);
}

void TimeView::command(int id)
{
    hvuitest::SendViewCommand(m_view.get(), id);
}

// Reads the model's display role, so tests compare the text as shown and not the stored value.
QString TimeView::cell(long row, int col) const
{
    return grid()->model()->index(int(row), col).data().toString();
}

QColor TimeView::cellColor(long row, int col) const
{
    GridCell c;
    // GetCell takes the column first, the reverse of this helper's own order.
    grid()->GetCell(col, row, &c);
    return c.GetTextColor();
}

QStringList TimeView::references() const
{
    QStringList refs;
    for (long r = 0; r < rows(); ++r)
        refs << cell(r, CTimeCUGDataSource::ColReference);
    return refs;
}

QString TimeView::countText()
{
    return controlText(IDC_ITEMS_FOUND);
}

QString TimeView::totalText()
{
    return controlText(IDC_TOTAL_HOURS);
}

// Gives the first matching row, or -1 if the reference is not listed. The row depends on the
// current sorting and filter, so it should be looked up again after either changes.
long TimeView::rowOf(const QString &reference) const
{
    return long(references().indexOf(reference));
}

void TimeView::clickCell(long row, int col)
{
    hvuitest::ClickGridCell(grid(), row, col);
}

void TimeView::clickSideHeading(long row, Qt::KeyboardModifiers modifiers)
{
    hvuitest::ClickSideHeading(grid(), row, modifiers);
}

QLineEdit *TimeView::editor() const
{
    // An editor that was closed may linger until it is deleted.
    for (QLineEdit *e : grid()->findChildren<QLineEdit *>(QStringLiteral("gridEditor")))
        if (e->isVisible())
            return e;
    return nullptr;
}

// A failed assertion leaves only this helper; the calling test runs on unless it checks for the
// failure itself.
void TimeView::typeIntoCell(long row, int col, const QString &text)
{
    clickCell(row, col);
    QLineEdit *e = editor();
    ASSERT_NE(e, nullptr) << "no editor on " << row << "," << col;
    hvuitest::TypeIntoEditor(e, text);
}

// The column is pasted into the statement as it stands, so an SQL expression works as well as a
// plain name. Each call opens its own connection and so reads what has reached the file, not what
// the view holds.
QVariant TimeView::timeField(qint64 timeId, const QString &column)
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    return raw.value(
        QStringLiteral("SELECT %1 FROM tblTime WHERE TimeId = %2").arg(column).arg(timeId));
}

long long TimeView::count(const QString &sql)
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    return raw.count(sql);
}

// In SQLite, joining text with NULL gives NULL, so the two columns that may be empty are replaced
// by a dash. SyncId 3, not deleted, with DirtyBits 0 and no user reads "3 0 0 -". The fixed order
// lets a test compare whole lists.
QStringList TimeView::syncMarks()
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    QStringList marks;
    for (const QVariant &v : raw.column(QStringLiteral(
             "SELECT SyncId || ' ' || Deleted || ' ' || IFNULL(DirtyBits, '-') || ' ' || "
             "IFNULL(UserId, '-') FROM tblSync WHERE TableId = 27 ORDER BY SyncId")))
        marks << v.toString();
    return marks;
}

} // namespace timeview
