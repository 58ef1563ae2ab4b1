/*
 * Keeps the run's single desktop connection in g_pDatabase and resolves a handheld user name to a
 * desktop user whose values land in g_user. OpenDesktopDatabase has to succeed before
 * ReadUserPrefs can do anything. The lookup goes by device name first and then by network log-on
 * name; a row found by log-on is claimed for the device, and when there is none a user is added
 * and the lookup runs once more. Engine errors while opening or reading are logged and become
 * return codes.
 */
#include "ConduitDatabase.h"

#include "ConduitLog.h"
#include "ConduitSettings.h"
#include "ConduitStrings.h"
#include "ConduitUser.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoRecordset.h"
#include "hvsys/System.h"

#include <QFile>

#include <memory>
#include <sys/stat.h>

using hvdb::CDaoDatabase;
using hvdb::CDaoException;
using hvdb::CDaoRecordset;

// Owning pointer: OpenDesktopDatabase sets it, CloseDesktopDatabase deletes it, and the recordsets
// below only borrow it.
hvdb::CDaoDatabase *g_pDatabase = nullptr;

namespace {

// All columns of a user and its preferences; the name is a parameter, never part of the text.
const QString kUserByDevice = QStringLiteral(
    "PARAMETERS [strDevice] Text(255); SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN "
    "tblUserPref ON tblUser.UserPrefId = tblUserPref.UserPrefId "
    "WHERE (tblUser.UserHHDevice=[strDevice]);");
const QString kUserByName = QStringLiteral(
    "PARAMETERS [strName] Text(255); SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN "
    "tblUserPref ON tblUser.UserPrefId = tblUserPref.UserPrefId "
    "WHERE (tblUser.UserName=[strName]);");

QByteArray cp(const QString &s)
{
    return hvsys::toCp1252(s);
}

// A fatal-error line: the text with the engine's code and description.
void logFatal(int id, const CDaoException &e)
{
    QByteArray text = LoadConduitString(id);
    text.replace("%d", QByteArray::number(e.code()));
    // The description goes in last, so a "%d" that happens to occur in it is left alone.
    text.replace("%s", cp(e.description()));
    DebugOutput(text);
    AddLogEntry(text);
}

// Needs a current row, so callers test IsEOF first.
void readValues(const CDaoRecordset &rs)
{
    const auto text = [&](const char *name) {
        return rs.GetFieldValue(QLatin1String(name)).toString();
    };
    g_user.AliasClient = text("AliasClient");
    g_user.AliasProject = text("AliasProject");
    g_user.AliasActivity = text("AliasActivity");
    g_user.AliasExpenseType = text("AliasExpenseType");
    g_user.AliasPaidby = text("AliasPaidby");
    g_user.AliasPayee = text("AliasPayee");
    g_user.UserId = rs.GetFieldValue(QStringLiteral("UserId")).toLong();
    g_user.MinimumTime = rs.GetFieldValue(QStringLiteral("MinimumTime")).toLong();
    g_user.RoundTime = rs.GetFieldValue(QStringLiteral("RoundTime")).toLong();
    // Outside multi-user mode these two members of g_user keep whatever they held before.
    if (g_settings.MultiUserMode) {
        g_user.LockAfterSync = rs.GetFieldValue(QStringLiteral("LockAfterSync")).toBool();
        g_user.DeleteAfterSync = rs.GetFieldValue(QStringLiteral("DeleteAfterSync")).toBool();
    }
}

// Adds the user through the join (which creates its preference row): 0 or -11.
int addUser(CDaoRecordset &rs, const QString &logon, const QString &device)
{
    try {
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("UserName"), logon);
        rs.SetFieldValue(QStringLiteral("UserHHDevice"), device);
        rs.SetFieldValue(QStringLiteral("LockAfterSync"), true);
        rs.Update();
        // After AddNew and Update, DAO does not make the new row current; without this move the
        // Edit below would not address it.
        rs.SetBookmark(rs.GetLastModifiedBookmark());
        rs.Edit();
        // True was only the value for the insert; the finished user starts with the lock off.
        rs.SetFieldValue(QStringLiteral("LockAfterSync"), false);
        rs.Update();
        return 0;
    } catch (const CDaoException &e) {
        logFatal(IDS_FATAL_NEW_USER, e);
        return -11;
    }
}

// Claims the user found by its log-on name for this handheld: 0, -10 or -12.
int claimUser(CDaoRecordset &rs, const QString &device)
{
    // Read outside the try block, so an engine error here reaches ReadUserPrefs and gives -8
    // instead of -12.
    const hvdb::Value current = rs.GetFieldValue(QStringLiteral("UserHHDevice"));
    // With "A" stored and "B" syncing, multi-user mode refuses with -10, while otherwise "B"
    // overwrites "A". A null device or the same name passes in both modes.
    if (g_settings.MultiUserMode && !current.isNull() && current.toString() != device)
        return -10;
    try {
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("UserHHDevice"), device);
        rs.Update();
        return 0;
    } catch (const CDaoException &e) {
        logFatal(IDS_FATAL_CLAIM_USER, e);
        return -12;
    }
}

// Calls itself at most once: the second pass has afterAdd set and ends with a result or -11.
int readUserPrefs(const QByteArray &hhName, bool afterAdd)
{
    const QString device = hvsys::fromCp1252(hhName);
    CDaoRecordset byDevice(g_pDatabase);
    byDevice.SetParamValue(QStringLiteral("strDevice"), device);
    // A snapshot is enough, as this row is only read.
    byDevice.Open(hvdb::dbOpenSnapshot, kUserByDevice);
    if (!byDevice.IsEOF()) {
        readValues(byDevice);
        return 0;
    }
    byDevice.Close();
    if (afterAdd) {
        // The user just added is not found by its handheld name: stop rather than add again.
        logFatal(IDS_FATAL_NEW_USER,
                 CDaoException(hvdb::errNoCurrentRecord,
                               hvsys::fromCp1252(LoadConduitString(IDS_NEW_USER_UNREADABLE))));
        return -11;
    }
    AddLogEntry(FormatString1(LoadConduitString(IDS_HH_USER_NOT_FOUND), hhName));
    const QString logon = ConduitNetworkUserName();
    CDaoRecordset byName(g_pDatabase);
    byName.SetParamValue(QStringLiteral("strName"), logon);
    // A dynaset this time, because addUser and claimUser write through this recordset.
    byName.Open(hvdb::dbOpenDynaset, kUserByName);
    if (byName.IsEOF()) {
        if (const int r = addUser(byName, logon, device))
            return r;
        byName.Close();
        // The second pass reads the new row back by device name, so g_user is filled from what the
        // database stored, including the UserId.
        return readUserPrefs(hhName, true);
    }
    if (const int r = claimUser(byName, device))
        return r;
    // The claimed row is still current after its Update, so no second query is needed.
    readValues(byName);
    return 0;
}

} // namespace

int OpenDesktopDatabase()
{
    // Drops any connection left from before, so that assigning g_pDatabase below cannot leak one.
    CloseDesktopDatabase();
    struct stat st {};
    // Tested ahead of the engine so that a missing file gives 5 with its path in the log, apart
    // from the 6 for a failed open.
    if (::stat(QFile::encodeName(g_settings.DatabasePath).constData(), &st) != 0) {
        AddLogEntry(
            FormatString1(LoadConduitString(IDS_DB_FILE_NOT_FOUND), cp(g_settings.DatabasePath)));
        return 5;
    }
    // Held by a unique_ptr until Open has succeeded: on failure the object is freed and
    // g_pDatabase stays null.
    auto db = std::make_unique<CDaoDatabase>();
    try {
        db->Open(g_settings.DatabasePath, false, false, QString());
    } catch (const CDaoException &e) {
        QByteArray text = LoadConduitString(IDS_OPEN_FAILED_ERROR);
        text.replace("%d", QByteArray::number(e.code()));
        text.replace("%s", cp(e.description()));
        DebugOutput(text);
        AddLogEntry(text);
        return 6;
    } catch (const std::exception &) {
        const QByteArray text = LoadConduitString(IDS_OPEN_FAILED);
        DebugOutput(text);
        AddLogEntry(text);
        return 6;
    }
    g_pDatabase = db.release();
    return 0;
}

void CloseDesktopDatabase()
{
    if (!g_pDatabase)
        return;
    try {
        if (g_pDatabase->IsOpen())
            g_pDatabase->Close();
    } catch (const CDaoException &) {
        // Closing gives nothing back to report; the connection goes either way.
    }
    delete g_pDatabase;
    // Nulling the pointer makes a repeated close harmless, such as AfxDaoTerm after an earlier
    // CloseDesktopDatabase.
    g_pDatabase = nullptr;
}

void AfxDaoTerm()
{
    CloseDesktopDatabase();
}

int ReadUserPrefs(const QByteArray &hhName)
{
    if (!g_pDatabase)
        return -8;
    try {
        return readUserPrefs(hhName, false);
    } catch (const CDaoException &e) {
        // Catches what the helpers let through, such as a failing Open or GetFieldValue; their own
        // -10, -11 and -12 pass through unchanged.
        logFatal(IDS_FATAL_READ_USER, e);
        return -8;
    }
}
