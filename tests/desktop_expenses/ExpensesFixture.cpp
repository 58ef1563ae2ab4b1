/*
 * Prepares a fresh database for each test, opens the expense view on it, drives the view as a user
 * would, and reads back both what it shows and what it stored. SetUp() fills the lookup tables and
 * keeps their ids in m_ids, which add() uses to turn short names into foreign keys. Tests normally
 * call add() first and then open(), since the helpers for cells, filters and commands work on the
 * view that open() creates. Checks on stored data go through separate connections to the same
 * file, not through the document. Settings and the clock are process-wide, so SetUp() sets them
 * and TearDown() puts them back in a neutral state.
 */
#include "desktop_expenses/ExpensesFixture.h"

#include "desktop_ui/uitest/OverviewDriver.h"

#include "resources/ControlIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <clocale>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>

namespace expenses {

QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

namespace {

// An OLE date counts days, with the time as a fraction: noon ends in .500000000. Nine decimals
// resolve about 0.1 ms, and the 'f' format avoids an exponent.
QString oleText(const QDateTime &dt)
{
    return QString::number(hvdb::OleDate::fromDateTime(dt).days, 'f', 9);
}

// at() throws for a name that SetUp did not store, so a misspelt key stops the test instead of
// inserting a wrong id.
QString idOrNull(const std::map<QString, std::int32_t> &ids, const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("NULL");
    return QString::number(ids.at(name));
}

// 17 significant digits bring a double back unchanged. QString::number always writes a decimal
// point, so the SQL stays valid after useGermanNumbers().
QString numberOrNull(const std::optional<double> &v)
{
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("NULL");
}

// Items of the fixture: table, name column, code column, (name, code, fixture key).
struct Item {
    // The key is the short name tests use, such as "OBrien" for O"Brien & Sons. Keys share m_ids
    // with the currency symbols, so each must be unique across all tables.
    const char *table;
    const char *nameColumn;
    const char *codeColumn;
    const char *name;
    const char *code;
    const char *key;
};
// Acme and Acorn share a prefix, and two other clients contain a double quote and an apostrophe,
// which lets tests cover prefix matches and quoting.
const Item kItems[] = {
    {"tblClient", "ClientName", "ClientCode", "Acme Ltd", "ACME", "Acme"},
    {"tblClient", "ClientName", "ClientCode", "Acorn Farms", "ACRN", "Acorn"},
    {"tblClient", "ClientName", "ClientCode", "O\"Brien & Sons", "OBS", "OBrien"},
    {"tblClient", "ClientName", "ClientCode", "Beta's Bakery", "BETA", "Beta"},
    {"tblProject", "ProjectName", "ProjectCode", "Website", "WEB", "Website"},
    {"tblProject", "ProjectName", "ProjectCode", "Audit", "AUD", "Audit"},
    {"tblExpenseType", "ExpenseTypeName", "ExpenseTypeCode", "Auto mileage", "MIL", "Mileage"},
    {"tblExpenseType", "ExpenseTypeName", "ExpenseTypeCode", "Meals", "MEA", "Meals"},
    {"tblExpenseType", "ExpenseTypeName", "ExpenseTypeCode", "Travel", "TRV", "Travel"},
    {"tblPaidBy", "PaidByName", "PaidByCode", "Visa", "VIS", "Visa"},
    {"tblPaidBy", "PaidByName", "PaidByCode", "Cash", "CSH", "Cash"},
    {"tblVendor", "VendorName", "VendorCode", "Shell", "SHL", "Shell"},
    {"tblVendor", "VendorName", "VendorCode", "Hilton", "HIL", "Hilton"},
    {"tblCategory", "CategoryName", "CategoryCode", "Boston trip", "E", "Boston"},
    {"tblCategory", "CategoryName", "CategoryCode", "Chicago", "E", "Chicago"},
};

// Doubles each apostrophe, so Beta's Bakery becomes 'Beta''s Bakery'. The text is copied first
// because replace() changes its object.
QString sqlText(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''"))
        + QLatin1Char('\'');
}

} // namespace

void Expenses::SetUp()
{
    m_path = hvtest::makeDatabase(m_dir);
    {
        // The block ends this connection's scope before the document opens the same file.
        hvtest::RawDb raw(m_path);
        raw.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserCode) VALUES ('tester', 'T');"
                                "INSERT INTO tblUser (UserName, UserCode) VALUES ('other', 'O');"));
        m_userId =
            raw.value(QStringLiteral("SELECT UserId FROM tblUser WHERE UserName='tester'")).toInt();
        m_otherId =
            raw.value(QStringLiteral("SELECT UserId FROM tblUser WHERE UserName='other'")).toInt();
        for (const Item &item : kItems) {
            raw.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5)")
                         .arg(QLatin1String(item.table), QLatin1String(item.nameColumn),
                              QLatin1String(item.codeColumn), sqlText(QString::fromUtf8(item.name)),
                              sqlText(QLatin1String(item.code))));
            // Must be read right after the insert and on the same connection, as SQLite keeps the
            // last row id per connection.
            m_ids[QLatin1String(item.key)] = std::int32_t(sqlite3_last_insert_rowid(raw.handle()));
        }
        // The rates go into the SQL unquoted, so XXX gets a real NULL: a currency without a rate.
        const struct {
            const char *symbol;
            const char *rate;
        } currencies[] = {{"USD", "1.0"}, {"EUR", "2.0"}, {"GBP", "0.5"}, {"XXX", "NULL"}};
        for (const auto &c : currencies) {
            raw.exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyName, CurrencySymbol, "
                                    "ExchangeRate) VALUES ('%1', '%1', %2)")
                         .arg(QLatin1String(c.symbol), QLatin1String(c.rate)));
            m_ids[QLatin1String(c.symbol)] = std::int32_t(sqlite3_last_insert_rowid(raw.handle()));
        }
    }
    m_doc = std::make_unique<CHoravantDoc>();
    m_doc->m_db.Open(m_path);
    g_lUserId = m_userId;
    g_strUserName = QStringLiteral("tester");
    g_strAliasClient = QStringLiteral("Client");
    g_strAliasProject = QStringLiteral("Project");
    g_strAliasExpenseType = QStringLiteral("Expense Type");
    g_strAliasPaidby = QStringLiteral("Account");
    g_strAliasPayee = QStringLiteral("Payee");
    g_bAllUsers = false;
    g_bShowPrivateRecords = true;
    g_nRecordOrigin = 0;
    g_lDefaultCurrencyId = m_ids[QStringLiteral("USD")];
    g_lOdometerCurrencyId = m_ids[QStringLiteral("EUR")];
    g_lOdometerExpenseTypeId = m_ids[QStringLiteral("Mileage")];
    g_fLastOdometer = 0.0f;
    m_boxes = std::make_unique<CMessageBoxCapture>();
    // SetClock() returns the clock it replaces, which is kept for TearDown(). setNow() then fixes
    // the time at noon on 18 March 1998, so results don't depend on the day of the run.
    m_previousClock = TestSeam::SetClock({});
    setNow(at(1998, 3, 18, 12, 0));
}

void Expenses::TearDown()
{
    // The view goes first because it works on the document; the events it leaves behind are then
    // handled while the document still exists.
    m_view.reset();
    QCoreApplication::processEvents();
    m_boxes.reset();
    // A test may stop in the middle of a transaction, so it is rolled back before the document
    // closes. m_doc is still null if SetUp() did not get that far.
    if (m_doc && m_doc->m_db.workspace()->InTransaction())
        m_doc->m_db.workspace()->Rollback();
    m_doc.reset();
    TestSeam::SetClock(std::move(m_previousClock));
    g_lUserId = hvdb::kNoId;
    g_bAllUsers = false;
    g_bShowPrivateRecords = false;
    g_nRecordOrigin = 0;
    g_lDefaultCurrencyId = hvdb::kNoId;
    g_lOdometerCurrencyId = hvdb::kNoId;
    g_lOdometerExpenseTypeId = hvdb::kNoId;
    g_fLastOdometer = 0.0f;
}

void Expenses::setNow(const QDateTime &now)
{
    // The lambda captures the converted date by value, so the clock stands still and does not
    // depend on the caller's object.
    const hvdb::OleDate when = hvdb::OleDate::fromDateTime(now);
    TestSeam::SetClock([when] { return when; });
}

// Compiles a German locale into the test's own folder, so the machine need not have one installed.
// It returns false if localedef can't run or fails, or if the locale can't be set, and the caller
// must check that before expecting decimal commas.
bool Expenses::useGermanNumbers()
{
    const QString folder = m_dir.file(QStringLiteral("locales"));
    QDir().mkpath(folder);
    const int rc =
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), folder + QStringLiteral("/de_DE.UTF-8")});
    if (rc != 0)
        return false;
    // The C library looks up LOCPATH when a locale is loaded, so it has to be set before
    // setlocale().
    qputenv("LOCPATH", folder.toLocal8Bit());
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

// LC_NUMERIC and the environment last for the whole process, so a test that called
// useGermanNumbers() must call this, or later tests would also run with decimal commas.
void Expenses::useCNumbers()
{
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    qunsetenv("LOCPATH");
}

// Writes the expense straight into the file and returns its id. An empty name, purpose or rate and
// an invalid date become NULL. A view that is already open needs a requery to list it.
qint64 Expenses::add(const Expense &e)
{
    hvtest::RawDb raw(m_path);
    const QString syncId = e.onHandheld ? QString::number(addSyncRow()) : QStringLiteral("NULL");
    QString auxId = QStringLiteral("NULL");
    // The extra row exists only if at least one odometer reading is given; a missing one is stored
    // as NULL.
    if (e.beginOdometer || e.endOdometer) {
        raw.exec(QStringLiteral("INSERT INTO tblExpenseAux (BeginOdometer, EndOdometer) "
                                "VALUES (%1, %2)")
                     .arg(numberOrNull(e.beginOdometer), numberOrNull(e.endOdometer)));
        auxId = QString::number(sqlite3_last_insert_rowid(raw.handle()));
    }
    // Each arg() call fills the lowest-numbered markers left, so the order of the calls matters:
    // user %1, date %2, the nine values from amount to trip %3 to %11, purpose %12, private %13,
    // and the sync and extra ids %14 and %15.
    raw.exec(QStringLiteral("INSERT INTO tblExpense (UserId, ExpenseTime, ExpenseAmount, "
                            "ExchangeRate, CurrencyId, ExpenseTypeId, PaidById, VendorId, "
                            "ClientId, ProjectId, CategoryId, BusinessPurpose, Private, SyncId, "
                            "ExpenseAuxId) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                            "%12, %13, %14, %15)")
                 .arg(e.other ? m_otherId : m_userId)
                 .arg(e.when.isValid() ? oleText(e.when) : QStringLiteral("NULL"))
                 .arg(QString::number(e.amount, 'f', 4), numberOrNull(e.rate),
                      idOrNull(m_ids, e.currency), idOrNull(m_ids, e.type),
                      idOrNull(m_ids, e.account), idOrNull(m_ids, e.payee),
                      idOrNull(m_ids, e.client), idOrNull(m_ids, e.project),
                      idOrNull(m_ids, e.trip))
                 .arg(e.purpose.isEmpty() ? QStringLiteral("NULL") : sqlText(e.purpose))
                 .arg(e.isPrivate ? 1 : 0)
                 .arg(syncId, auxId));
    // The expense is the last insert on this connection; the id of the extra row had to be read
    // before it.
    return sqlite3_last_insert_rowid(raw.handle());
}

// Starts with Deleted and DirtyBits at 0, so a later 1 comes from the code under test. TableId 10
// is the one syncMarks() selects.
qint64 Expenses::addSyncRow()
{
    hvtest::RawDb raw(m_path);
    raw.exec(QStringLiteral("INSERT INTO tblSync (TableId, DirtyBits, Deleted, ModTime) "
                            "VALUES (10, 0, 0, 30000.5)"));
    return sqlite3_last_insert_rowid(raw.handle());
}

// The range is set before the view is created and shown, so its first query already uses it. The
// fixture owns the view; callers must not delete the returned pointer.
CExpenseOverview *Expenses::open(const QDate &from, const QDate &to)
{
    m_doc->m_dtBeginDate = hvdb::OleDate::fromDate(from);
    m_doc->m_dtEndDate = hvdb::OleDate::fromDate(to);
    // If a view is already open, the new one is constructed before the old one is destroyed;
    // calling closeView() first avoids the overlap.
    m_view = std::make_unique<CExpenseOverview>();
    hvuitest::ShowOverview(m_view.get());
    return m_view.get();
}

void Expenses::closeView()
{
    m_view.reset();
    QCoreApplication::processEvents();
}

void Expenses::setText(int controlId, const QString &text)
{
    hvuitest::SetFilterText(m_view.get(), controlId, text);
}

QString Expenses::controlText(int controlId)
{
    return hvuitest::FilterText(m_view.get(), controlId);
}

void Expenses::search()
{
    command(IDC_SEARCH);
}

void Expenses::command(int id)
{
    hvuitest::SendViewCommand(m_view.get(), id);
}

// Reads the text the grid displays, which can differ from the stored value; use expenseField() for
// that.
QString Expenses::cell(long row, int col) const
{
    return grid()->model()->index(int(row), col).data().toString();
}

// Gives one entry per row, even for an empty purpose, so an index in the list is also a row
// number.
QStringList Expenses::purposes() const
{
    QStringList list;
    for (long r = 0; r < rows(); ++r)
        list << cell(r, CExpenseCUGDataSource::ColPurpose);
    return list;
}

QString Expenses::countText()
{
    return controlText(IDC_EXPENSE_ITEMS_FOUND);
}

QString Expenses::totalText()
{
    return controlText(IDC_EXPENSE_TOTAL);
}

// Returns the first match when purposes repeat, and -1 when none is listed.
long Expenses::rowOf(const QString &purpose) const
{
    return long(purposes().indexOf(purpose));
}

void Expenses::clickCell(long row, int col)
{
    hvuitest::ClickGridCell(grid(), row, col);
}

void Expenses::clickSideHeading(long row, Qt::KeyboardModifiers modifiers)
{
    hvuitest::ClickSideHeading(grid(), row, modifiers);
}

QWidget *Expenses::editor() const
{
    // An editor that was closed may linger until it is deleted.
    for (QWidget *e : grid()->findChildren<QWidget *>(QStringLiteral("gridEditor")))
        if (e->isVisible())
            return e;
    return nullptr;
}

// The ASSERT leaves only this helper, not the calling test, which goes on with the failure
// recorded.
void Expenses::typeIntoCell(long row, int col, const QString &text)
{
    clickCell(row, col);
    QWidget *e = editor();
    ASSERT_NE(e, nullptr) << "no editor on " << row << "," << col;
    hvuitest::TypeIntoEditor(e, text);
}

QVariant Expenses::expenseField(qint64 expenseId, const QString &column)
{
    // A separate connection sees only committed data, so a change still inside the document's
    // transaction does not show up here.
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    return raw.value(QStringLiteral("SELECT %1 FROM tblExpense WHERE ExpenseId = %2")
                         .arg(column)
                         .arg(expenseId));
}

long long Expenses::count(const QString &sql)
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    return raw.count(sql);
}

QVariant Expenses::value(const QString &sql)
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    return raw.value(sql);
}

// Gives "SyncId Deleted DirtyBits UserId" per mark, oldest id first. A fresh row with id 5 begins
// "5 0 0"; deleted by user 7 it reads "5 1 1 7". NULL dirty bits or user show as "-".
QStringList Expenses::syncMarks()
{
    hvtest::RawDb raw(m_path, SQLITE_OPEN_READONLY);
    QStringList marks;
    for (const QVariant &v : raw.column(QStringLiteral(
             "SELECT SyncId || ' ' || Deleted || ' ' || IFNULL(DirtyBits, '-') || ' ' || "
             "IFNULL(UserId, '-') FROM tblSync WHERE TableId = 10 ORDER BY SyncId")))
        marks << v.toString();
    return marks;
}

} // namespace expenses
