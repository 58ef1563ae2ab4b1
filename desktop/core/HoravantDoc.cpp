#include "core/HoravantDoc.h"

#include "core/DaoErrorText.h"

#include "core/DateHelpers.h"
#include "core/DocumentHost.h"
#include "core/Globals.h"
#include "core/HoravantApplicationAdaptor.h"
#include "core/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include "hvauto/ActiveObject.h"
#include "hvdb/DaoWorkspace.h"
#include "hvreg/Profile.h"
#include "hvsys/System.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaObject>

namespace {

const QString kSearch = QStringLiteral("Search");
const QString kBeginDate = QStringLiteral("BeginDate");
const QString kEndDate = QStringLiteral("EndDate");
const QString kData = QStringLiteral("Data");
const QString kDatabasePath = QStringLiteral("DatabasePath");

// The locale's short date form with a four-digit year, so that a stored date reads back as
// the same date whatever its century.
QString profileDateFormat()
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

const QString kProfileTimeFormat = QStringLiteral("HH:mm:ss");

// Dates are kept in the user's own date form: the date alone at midnight, else date and time.
QString formatProfileDate(const hvdb::OleDate &date)
{
    const QDateTime dt = date.toDateTime();
    const QLocale locale = QLocale::system();
    QString text = locale.toString(dt.date(), profileDateFormat());
    if (dt.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(dt.time(), kProfileTimeFormat);
    return text;
}

// Reads the date part only, as the stored texts are meant; false when nothing valid is there.
bool parseProfileDate(const QString &text, hvdb::OleDate &date)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QLocale locale = QLocale::system();
    const QString format = profileDateFormat();
    QDate d = locale.toDate(trimmed, format);
    if (!d.isValid())
        d = locale.toDateTime(trimmed, format + QLatin1Char(' ') + kProfileTimeFormat).date();
    if (!d.isValid())
        d = locale.toDate(trimmed, locale.dateFormat(QLocale::ShortFormat));
    if (!d.isValid() || d.year() < 100) {
        d = QDate();
        if (!ParseDateOnly(trimmed, d))
            return false;
    }
    date = hvdb::OleDate::fromDate(d);
    return true;
}

hvdb::OleDate firstOfYear(int yearOffset)
{
    return hvdb::OleDate::fromDate(QDate(QDate::currentDate().year() + yearOffset, 1, 1));
}

CHoravantDoc::UserNameSource &userNameSource()
{
    static CHoravantDoc::UserNameSource source = [] { return hvsys::networkUserName(); };
    return source;
}

} // namespace

CHoravantDoc::CHoravantDoc(DocumentHost *host) : m_host(host)
{
    ReadSearchDates();
    g_pDoc = this;
}

bool CHoravantDoc::OnNewDocument()
{
    RegisterRunningObject();
    return true;
}

void CHoravantDoc::RegisterRunningObject()
{
    if (m_dwRegister != 0)
        return;
    // The D-Bus adaptor answers clients that call members by name; the dispatch map those that
    // call by id. Without a session bus nothing is published.
    if (!findChild<HoravantApplicationAdaptor *>())
        new HoravantApplicationAdaptor(this);
    m_dispatch = HoravantApplicationAdaptor::createDispatch(this);
    m_dwRegister = hvauto::ActiveObject::registerActiveObject(HoravantApplicationAdaptor::progId(),
                                                              m_dispatch, this);
}

bool CHoravantDoc::IsPublishedRunningObject() const
{
    return m_dwRegister != 0 && hvauto::ActiveObject::isPublished(m_dwRegister);
}

void CHoravantDoc::RevokeRunningObject()
{
    if (m_dwRegister != 0)
        hvauto::ActiveObject::revokeActiveObject(m_dwRegister);
    m_dwRegister = 0;
}

CHoravantDoc::~CHoravantDoc()
{
    g_pDoc = nullptr;
    WriteSearchDates();
    // An empty path means no database was opened or chosen this time: keep the stored one.
    if (!m_strDBPath.isEmpty())
        hvreg::Profile::WriteProfileString(kData, kDatabasePath, m_strDBPath);
    SaveUserPrefs();
    if (m_db.IsOpen())
        m_db.Close();
    RevokeRunningObject();
}

void CHoravantDoc::ReadSearchDates()
{
    const QString begin = hvreg::Profile::GetProfileString(kSearch, kBeginDate);
    const QString end = hvreg::Profile::GetProfileString(kSearch, kEndDate);
    bool beginValid = false;
    bool endValid = false;
    if (!begin.isEmpty()) {
        beginValid = parseProfileDate(begin, m_dtBeginDate);
        endValid = parseProfileDate(end, m_dtEndDate);
    }
    if (!beginValid)
        m_dtBeginDate = firstOfYear(0);
    if (!endValid)
        m_dtEndDate = firstOfYear(1);
}

void CHoravantDoc::WriteSearchDates() const
{
    hvreg::Profile::WriteProfileString(kSearch, kBeginDate, formatProfileDate(m_dtBeginDate));
    hvreg::Profile::WriteProfileString(kSearch, kEndDate, formatProfileDate(m_dtEndDate));
}

bool CHoravantDoc::OpenDatabaseFile(const QString &path)
{
    if (m_db.IsOpen())
        return true;

    QString target;
    if (!path.isEmpty()) {
        target = path;
        m_strDBPath = path;
    } else {
        target = StoredDatabasePath();
    }

    if (target.isEmpty()) {
        const auto chosen = m_host ? m_host->ChooseDatabaseFile(m_strDBPath) : std::nullopt;
        if (!chosen)
            return false;
        target = *chosen;
        m_strDBPath = target;
    }

    try {
        OpenAt(target);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CHoravantDoc::CHoravantDoc() %d\n%s\n", e), MB_ICONSTOP);
        if (e.code() != hvdb::errFileNotFound)
            return false;
        return OpenChosenInstead(target);
    }
    // The schema step reports its own failures; the database stays open either way.
    UpdateVersion();
    return true;
}

bool CHoravantDoc::OpenChosenInstead(const QString &missingPath)
{
    // The file is missing: one more choice, opened as it is (no schema step).
    const auto chosen = m_host ? m_host->ChooseDatabaseFile(missingPath) : std::nullopt;
    if (!chosen)
        return false;
    m_strDBPath = *chosen;
    try {
        OpenAt(*chosen);
        return true;
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CHoravantDoc::CHoravantDoc() %d\n%s\n", e), MB_ICONSTOP);
        return false;
    }
}

QString CHoravantDoc::StoredDatabasePath()
{
    return hvsys::expandEnvironmentStrings(
        hvreg::Profile::GetProfileString(kData, kDatabasePath, LoadString(IDS_DEFAULT_DB_PATH)));
}

QString CHoravantDoc::DatabaseFilePath() const
{
    return m_strDBPath.isEmpty() ? StoredDatabasePath() : m_strDBPath;
}

void CHoravantDoc::OpenAt(const QString &path)
{
    m_db.Open(path, false, false, QString());
    m_strDBPath = path;
}

void CHoravantDoc::OnFileConfigureDatabasePath()
{
    const auto chosen = m_host ? m_host->ChooseDatabaseFile(m_strDBPath) : std::nullopt;
    if (!chosen)
        return;
    SaveUserPrefs();
    if (m_db.IsOpen())
        m_db.Close();
    // The log-on name belongs to the database just closed; even when its save failed it
    // must never become the key for a user of the next one.
    m_strUserName.clear();
    m_lLogonUserId = hvdb::kNoId;
    OpenDatabaseFile(*chosen);
    if (!LogOnUser())
        PostQuit(-1);
    if (m_host) {
        m_host->PostCommand(ID_PRIVATE_FILLUSERCOMBO);
        m_host->PostCommand(ID_PRIVATE_UPDATETITLE);
        m_host->PostCommand(ID_PRIVATE_REQUERY);
    }
}

void CHoravantDoc::OnFileConfigureUsers()
{
    if (!m_host)
        return;
    m_host->ShowUsersDialog();
    m_host->PostCommand(ID_PRIVATE_FILLUSERCOMBO);
}

void CHoravantDoc::OnToolsRepairDatabase()
{
    try {
        // After a failed open the stored file is the one to repair.
        hvdb::CDaoWorkspace::RepairDatabase(DatabaseFilePath());
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CHoravantDoc::OnToolsRepairDatabase() %d\n%s\n", e),
                      MB_ICONSTOP);
    }
}

bool CHoravantDoc::OnUpdateToolsRepairDatabase() const
{
    return !m_db.IsOpen();
}

QString CHoravantDoc::GetName() const
{
    return LoadString(IDS_AUTOMATION_NAME);
}

bool CHoravantDoc::GetVisible() const
{
    return m_host && m_host->IsMainWindowVisible();
}

void CHoravantDoc::SetVisible(bool visible)
{
    if (m_host)
        m_host->ShowMainWindow(visible);
}

void CHoravantDoc::Refresh()
{
    if (m_host)
        m_host->PostCommand(ID_PRIVATE_REQUERY);
}

void CHoravantDoc::Quit()
{
    if (m_host)
        m_host->PostClose();
}

void CHoravantDoc::PostQuit(int code)
{
    // Queued, so that it also ends a program whose event loop has not started yet.
    if (!QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
}

void CHoravantDoc::SetNetworkUserNameSource(UserNameSource source)
{
    userNameSource() = source ? std::move(source) : [] { return hvsys::networkUserName(); };
}

QString CHoravantDoc::NetworkUserName()
{
    return userNameSource()();
}
