/*
 * Looks for each listed module in a sequence of folders and records where it is, its versions,
 * size and dates. FillModuleList starts the records afresh, settles every path first, and only
 * then reads versions and status, since both depend on the final path. A module found in no folder
 * can still get a version from the objects loaded in this process. ColumnTexts then turns a
 * finished record into display texts.
 */
#include "ModuleSearch.h"

#include "ConduitSetupApp.h"
#include "PrivateProfile.h"
#include "RegBuffer.h"
#include "WindowsPlatform.h"

#include "hvsys/System.h"

#include <QFile>
#include <QFileInfo>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// stat follows links and needs no read permission on the file itself, so this tests that the path
// resolves; a dangling link counts as absent.
bool statusReadable(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

QDateTime birthTime(const QString &path)
{
#ifdef STATX_BTIME
    // statx can succeed without delivering a birth time, so the mask bit has to be tested as well
    // as the result.
    struct statx st {};
    // Some file systems answer with a zero birth time instead of none.
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &st) == 0
        && (st.stx_mask & STATX_BTIME) && st.stx_btime.tv_sec > 0)
        return QDateTime::fromSecsSinceEpoch(st.stx_btime.tv_sec);
#else
    Q_UNUSED(path);
#endif
    return {};
}

// The version of a module found by its bare name: that of the object this process loaded
// under the name, as the loader would find it.
QString loadedVersion(const QString &name)
{
    for (const hvsys::ModuleInfo &m : hvsys::moduleList()) {
        // The added dot keeps longer names out: "libx.so" matches "libx.so.6" but not "libx.so2".
        // The first match in the list wins.
        const QString file = QFileInfo(m.path).fileName();
        if (file == name || file.startsWith(name + QLatin1Char('.')))
            return m.version;
    }
    return QString();
}

} // namespace

QStringList CModuleSearch::ConfigModuleNames()
{
    static const char *const kNames[] = {
        "MFC40.dll",    "MSVCRT40.dll", "KERNEL32.dll", "hotsync.exe",  "cmds21.dll",
        "cmds11.dll",   "table20.dll",  "sync20.dll",   "DAO3032.dll",  "DAO350.dll",
        "MSJET35.dll",  "MSJTER35.dll", "MSJINT35.dll", "VBAJET32.dll", "VBAR332.dll",
        "MSRD2X35.dll", "MSREPL35.dll", "OLEPRO32.dll", "MSJINT32.dll", "MSJT3032.dll",
        "MSJTER32.dll", "MSVCRT20.dll", "VBA232.dll"};
    QStringList names;
    for (const char *name : kNames)
        names << winplat::LinuxFileName(QString::fromLatin1(name));
    return names;
}

CModuleSearch::Folders CModuleSearch::DefaultFolders(bool bWin32s)
{
    return {winplat::GetSystemDirectory() + QLatin1Char('/'),
            winplat::GetWindowsDirectory() + QLatin1Char('/'), FindInHotSyncDirectory(bWin32s),
            QString()};
}

QString CModuleSearch::FindInHotSyncDirectory(bool bWin32s)
{
    QString folder;
    if (bWin32s) {
        folder =
            hvini::GetPrivateProfileString(QStringLiteral("Core"), QStringLiteral("Path"),
                                           QStringLiteral("/Pilot"), 260, winplat::PilotIniPath());
    } else if (const QString key = CConduitSetupApp::HotSyncKey(); !key.isEmpty()) {
        regbuf::queryString(key + QStringLiteral("\\Core"), QStringLiteral("Path"), 260, folder);
    }
    // The slash is needed because FillModuleList joins folder and name directly: "/Pilot" becomes
    // "/Pilot/".
    return folder + QLatin1Char('/');
}

void CModuleSearch::FillModuleList(const QStringList &names, const Folders &folders)
{
    m_records.clear();
    for (const QString &name : names) {
        Record r;
        r.name = r.path = name;
        m_records.push_back(r);
    }
    // Folders form the outer loop and found records are left alone, so a module present in both
    // the system and the HotSync folder keeps the system path.
    for (const QString &folder : {folders.system, folders.windows, folders.hotSync, folders.dao}) {
        if (folder.isEmpty())
            continue;
        for (Record &r : m_records) {
            if (!r.found && statusReadable(folder + r.name)) {
                r.found = true;
                r.path = folder + r.name;
            }
        }
    }
    // This pass deliberately has no test of r.found, so that a local file replaces a path found
    // above.
    for (Record &r : m_records) {
        const QString local = QStringLiteral("./") + r.name;
        if (statusReadable(local)) {
            r.found = true;
            r.path = local;
        }
    }
    for (Record &r : m_records) {
        FillVersions(r);
        if (r.found)
            FillStatus(r);
    }
}

void CModuleSearch::FillVersions(Record &r)
{
    // Links are resolved first because the version sits in the real file's name: a link "libx.so"
    // may show none while its target "libx.so.1.2" does.
    r.fileVersion = r.found
        ? hvsys::soVersion(QFileInfo(QFileInfo(r.path).canonicalFilePath()).fileName())
        : loadedVersion(r.name);
    r.productVersion = hvsys::soVersion(r.name);
    if (r.productVersion.isEmpty())
        r.productVersion = r.fileVersion;
}

void CModuleSearch::FillStatus(Record &r)
{
    const QFileInfo info(r.path);
    const QString real = info.canonicalFilePath();
    // The canonical path is empty when the file has vanished since the search; the recorded path
    // then stands in for it.
    const QFileInfo target(real.isEmpty() ? r.path : real);
    r.size = target.size();
    r.modified = target.lastModified();
    r.created = birthTime(target.filePath());
}

QString CModuleSearch::FormatDate(const QDateTime &t)
{
    if (!t.isValid())
        return QString();
    const std::time_t secs = t.toSecsSinceEpoch();
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[64];
    // The date is in local time with the month name of the C locale in force and a two-digit day,
    // such as "March 05, 1998". If the text does not fit, strftime returns 0 and the result is
    // empty.
    const size_t n = std::strftime(buf, sizeof buf, "%B %d, %Y", &tm);
    return QString::fromLocal8Bit(buf, qsizetype(n));
}

QStringList CModuleSearch::ColumnTexts(const Record &r)
{
    // The order has to match the column table in CModulesDlg::OnInitDialog. The versions are given
    // even for a module not found, as they may come from a loaded object.
    return {r.name,
            r.found ? r.path : QStringLiteral("Not Found"),
            r.fileVersion,
            r.productVersion,
            r.found && r.size >= 0 ? QStringLiteral("%1 bytes").arg(r.size) : QString(),
            r.found ? FormatDate(r.created) : QString(),
            r.found ? FormatDate(r.modified) : QString()};
}
