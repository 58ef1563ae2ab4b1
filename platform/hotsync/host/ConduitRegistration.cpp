/*
 * Reads the conduit entries under the HotSync manager's registry key and turns the names they hold
 * into plug-in files. list() creates nothing, so without a manager key it returns an empty list;
 * ensureManagerKey() is for a caller that is about to write. Names are resolved separately by
 * pluginFile(), so an entry is listed even when its plug-in does not exist.
 */
#include "ConduitRegistration.h"

#include "hvreg/Registry.h"

#include <QDir>
#include <QFileInfo>

using hvreg::Hive;
using hvreg::Registry;

namespace {

const QString kUsRobotics = QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop");
const QString kPalmComputing = QStringLiteral("Software\\Palm Computing\\Pilot Desktop");

QString text(const QString &key, const QString &name)
{
    const auto v = Registry::queryValue(Hive::CurrentUser, key, name);
    return v ? v->toString() : QString();
}

} // namespace

QString ConduitRegistration::managerKey()
{
    if (Registry::keyExists(Hive::CurrentUser, kUsRobotics))
        return kUsRobotics;
    if (Registry::keyExists(Hive::CurrentUser, kPalmComputing))
        return kPalmComputing;
    return QString();
}

QString ConduitRegistration::ensureManagerKey()
{
    const QString key = managerKey();
    if (!key.isEmpty())
        return key;
    Registry::createKey(Hive::CurrentUser, kUsRobotics);
    return kUsRobotics;
}

std::vector<ConduitRegistration> ConduitRegistration::list()
{
    std::vector<ConduitRegistration> entries;
    const QString manager = managerKey();
    if (manager.isEmpty())
        return entries;
    // Numbering must have no gaps: with Application0, Application1 and Application3 present, the
    // list ends after Application1.
    for (int i = 0; i < 50; ++i) {
        const QString key = manager + QStringLiteral("\\Application%1").arg(i);
        if (!Registry::keyExists(Hive::CurrentUser, key))
            break;
        ConduitRegistration r;
        r.key = key;
        const auto creator =
            Registry::queryValue(Hive::CurrentUser, key, QStringLiteral("Creator"));
        // A missing value does not drop the entry: the creator becomes 0 and the texts empty.
        r.creator = creator ? creator->toDword() : 0;
        r.conduit = text(key, QStringLiteral("Conduit"));
        r.directory = text(key, QStringLiteral("Directory"));
        r.localName = text(key, QStringLiteral("File0"));
        r.remoteName = text(key, QStringLiteral("Remote0"));
        r.name = text(key, QStringLiteral("Name"));
        entries.push_back(r);
    }
    return entries;
}

QString ConduitRegistration::pluginFile(const QString &conduit, const QString &pluginDir)
{
    // A backslash is no separator to QFileInfo on Linux, so it is replaced first:
    // "C:\Pilot\HvSync.dll" gives "HvSync.dll", then "HvSync", and at last "libhvsync.so".
    QString base =
        QFileInfo(QString(conduit).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    QString wanted;
    if (base.endsWith(QLatin1String(".so"), Qt::CaseInsensitive)) {
        wanted = base; // already in the Linux form ("libhvsync.so")
    } else {
        if (base.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
            base.chop(4);
        // Without this test an empty name or a bare ".dll" would search for "lib.so".
        if (base.isEmpty())
            return QString();
        wanted = QStringLiteral("lib") + base.toLower() + QStringLiteral(".so");
    }
    const QDir dir(pluginDir);
    for (const QString &file : dir.entryList(QDir::Files)) {
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return QString();
}
