/*
 * Collects file details for a list of module names and for plug-ins found in the running process.
 * Search and AddLoadedFrom share a cached list of loaded objects and append to m_records, both
 * using Fill to read versions, size and dates. Search should run first, because AddLoadedFrom
 * leaves out files that are already recorded.
 */
#include "ui/dialogs/ModuleTable.h"

#include "hvsys/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Asks statx for the creation time, in whole seconds. Returns an invalid date when the headers
// lack STATX_BTIME, the call fails or the file system gives no birth time.
QDateTime birthTime(const QString &path)
{
#ifdef STATX_BTIME
    struct statx st {};
    const QByteArray p = QFile::encodeName(path);
    // Some file systems answer with a zero birth time instead of none.
    if (statx(AT_FDCWD, p.constData(), 0, STATX_BTIME, &st) == 0 && (st.stx_mask & STATX_BTIME)
        && st.stx_btime.tv_sec > 0)
        return QDateTime::fromSecsSinceEpoch(st.stx_btime.tv_sec);
#else
    Q_UNUSED(path);
#endif
    return {};
}

} // namespace

QStringList CModuleTable::DesktopModuleNames()
{
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (program.isEmpty())
        program = QStringLiteral("Horavant");
    return {program,
            QStringLiteral("libQt6Core.so.6"),
            QStringLiteral("libQt6Gui.so.6"),
            QStringLiteral("libQt6Widgets.so.6"),
            QStringLiteral("libQt6PrintSupport.so.6"),
            QStringLiteral("libQt6DBus.so.6"),
            QStringLiteral("libQt6Sql.so.6"),
            QStringLiteral("libsqlite3.so.0"),
            QStringLiteral("libodbc.so.2"),
            QStringLiteral("libstdc++.so.6"),
            QStringLiteral("libc.so.6")};
}

QStringList CModuleTable::DefaultSearchFolders()
{
    QStringList folders{QStringLiteral("."), QCoreApplication::applicationDirPath(),
                        PluginFolder()};
    folders << QLibraryInfo::path(QLibraryInfo::LibrariesPath)
            << QStringLiteral("/usr/lib/x86_64-linux-gnu") << QStringLiteral("/usr/lib")
            << QStringLiteral("/lib/x86_64-linux-gnu") << QStringLiteral("/lib");
    // Keeps the first of equal folders, so the search order stays as built above.
    folders.removeDuplicates();
    return folders;
}

QString CModuleTable::PluginFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../lib/horavant"));
}

QStringList CModuleTable::LoadedObjects()
{
    QStringList paths;
    for (const hvsys::ModuleInfo &m : hvsys::moduleList())
        paths << m.path;
    paths.removeDuplicates();
    return paths;
}

// Tries the version after ".so" first, then one before it: "libfoo-1.2.3.so" gives "1.2.3". The
// second form needs at least one dot, so "libfoo-2.so" gives an empty string.
QString CModuleTable::VersionFromFileName(const QString &fileName)
{
    if (const QString v = hvsys::soVersion(fileName); !v.isEmpty())
        return v;
    static const QRegularExpression inName(QStringLiteral("-(\\d+(?:\\.\\d+)+)\\.so$"));
    const QRegularExpressionMatch n = inName.match(fileName);
    return n.hasMatch() ? n.captured(1) : QString();
}

// Expects r.name to be set already, since the product version is read from it.
void CModuleTable::Fill(Record &r, const QString &path) const
{
    const QFileInfo info(path);
    r.found = true;
    r.path = path;
    // The file version is that of the real file behind the link (libX.so.6 → 6.4.2), the
    // product version the interface version the program asks for (libX.so.6 → 6).
    const QString real = info.canonicalFilePath();
    r.fileVersion = VersionFromFileName(QFileInfo(real).fileName());
    r.productVersion = VersionFromFileName(r.name);
    if (r.productVersion.isEmpty())
        r.productVersion = r.fileVersion;
    // The program's own file name normally carries no version, so the application's version stands
    // in for both.
    if (r.fileVersion.isEmpty() && path == QCoreApplication::applicationFilePath())
        r.fileVersion = r.productVersion = QCoreApplication::applicationVersion();
    // canonicalFilePath is empty when the file no longer exists; the path as given is used then.
    const QFileInfo target(real.isEmpty() ? path : real);
    r.size = target.size();
    r.modified = target.lastModified();
    r.created = birthTime(target.filePath());
}

void CModuleTable::Search(const QStringList &names, const QStringList &folders)
{
    // Read once per table: objects loaded after the first call do not show up in later searches.
    if (m_loaded.isEmpty())
        m_loaded = LoadedObjects();
    for (const QString &name : names) {
        Record r;
        r.name = name;
        r.path = name;
        for (const QString &loaded : std::as_const(m_loaded)) {
            const QString file = QFileInfo(loaded).fileName();
            // The added dot keeps "libfoo.so.6" from matching "libfoo.so.60", while
            // "libfoo.so.6.4.2" still matches. The first match in load order wins.
            if (file == name || file.startsWith(name + u'.')) {
                Fill(r, loaded);
                break;
            }
        }
        // Runs only when no loaded object matched, and stops at the first folder that has the
        // file.
        for (int i = 0; !r.found && i < folders.size(); ++i) {
            const QString candidate = folders[i] == QLatin1String(".") ? QStringLiteral("./") + name
                                                                       : folders[i] + u'/' + name;
            if (QFileInfo::exists(candidate))
                Fill(r, candidate);
        }
        // A name found nowhere is recorded too, with found false and its path equal to the name.
        m_records.push_back(r);
    }
}

void CModuleTable::AddLoadedFrom(const QStringList &folders)
{
    if (m_loaded.isEmpty())
        m_loaded = LoadedObjects();
    QSet<QString> listed;
    for (const Record &r : m_records)
        listed.insert(QFileInfo(r.path).canonicalFilePath());
    for (const QString &loaded : std::as_const(m_loaded)) {
        const QFileInfo info(loaded);
        // Only objects directly in a folder qualify, not those in subfolders. Folders are compared
        // as text, so they must be spelled as in the loaded path.
        if (!folders.contains(info.absolutePath()) || listed.contains(info.canonicalFilePath()))
            continue;
        Record r;
        r.name = info.fileName();
        Fill(r, loaded);
        listed.insert(info.canonicalFilePath());
        m_records.push_back(r);
    }
}
