#include "core/FirstRun.h"

#include "resources/StringTable.h"

#include "hvreg/Profile.h"
#include "hvsys/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FirstRun {

QString shippedDatabaseName()
{
    return QStringLiteral("Horavant.MDB");
}

namespace {

// Copies under a temporary name and renames, so that an interrupted copy never leaves a
// truncated database at the default path.
bool copyDatabase(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isFile())
        return false;
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    const QString partial = to + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(from, partial))
        return false;
    // The installed file may be read-only; the user's copy is theirs to write.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::rename(partial, to)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace

bool prepare(const QString &installDataDir)
{
    const QString core = LoadString(IDS_CORE_SECTION);
    const QString installDir = LoadString(IDS_INSTALL_DIR);
    if (!installDataDir.isEmpty() && !hvreg::Profile::HasProfileValue(core, installDir))
        hvreg::Profile::WriteProfileString(core, installDir, installDataDir);

    if (hvreg::Profile::HasProfileValue(QStringLiteral("Data"), QStringLiteral("DatabasePath")))
        return true;
    const QString target = hvsys::expandEnvironmentStrings(LoadString(IDS_DEFAULT_DB_PATH));
    if (target.isEmpty() || QFileInfo::exists(target))
        return true;
    if (installDataDir.isEmpty())
        return false;
    return copyDatabase(QDir(installDataDir).filePath(shippedDatabaseName()), target);
}

} // namespace FirstRun
