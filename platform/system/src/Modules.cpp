#include "hvsys/System.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <link.h>

namespace hvsys {

namespace {

int collect(dl_phdr_info *info, size_t, void *data)
{
    auto *paths = static_cast<QStringList *>(data);
    // The program itself comes with an empty name; the vDSO has no file behind it.
    if (info->dlpi_name && *info->dlpi_name)
        paths->append(QFile::decodeName(info->dlpi_name));
    return 0;
}

QString versionOf(const QString &fileName)
{
    static const QRegularExpression soVersion(QStringLiteral("\\.so\\.([0-9][0-9.]*)$"));
    const QRegularExpressionMatch m = soVersion.match(fileName);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QList<ModuleInfo> moduleList()
{
    QStringList paths{QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()};
    dl_iterate_phdr(collect, &paths);

    QList<ModuleInfo> modules;
    for (const QString &path : paths) {
        const QFileInfo real(QFileInfo(path).canonicalFilePath());
        if (path.isEmpty() || !real.exists())
            continue;
        ModuleInfo m;
        m.path = path;
        m.fileName = real.fileName();
        m.version = versionOf(m.fileName);
        m.size = real.size();
        m.modified = real.lastModified();
        modules.append(m);
    }
    return modules;
}

} // namespace hvsys
