/*
 * Lists the shared objects loaded in the process by walking the dynamic linker's list, then
 * resolves each path to its real file, whose name supplies the version. The program itself comes
 * first, taken from /proc/self/exe because the walk skips entries without a name.
 */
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
    // Zero lets dl_iterate_phdr go on; any other value would end the walk here.
    return 0;
}

} // namespace

QString soVersion(const QString &fileName)
{
    // Digits up to the end of the name only: "libz.so.1.2.13" gives "1.2.13", "libfoo.so" and
    // "libfoo.so.1a" give nothing.
    static const QRegularExpression re(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+)*)$"));
    const QRegularExpressionMatch m = re.match(fileName);
    return m.hasMatch() ? m.captured(1) : QString();
}

QList<ModuleInfo> moduleList()
{
    QStringList paths{QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()};
    dl_iterate_phdr(collect, &paths);

    QList<ModuleInfo> modules;
    for (const QString &path : paths) {
        // canonicalFilePath() is empty for a path without a file, so such entries fail the
        // exists() test below.
        const QFileInfo real(QFileInfo(path).canonicalFilePath());
        if (path.isEmpty() || !real.exists())
            continue;
        ModuleInfo m;
        m.path = path;
        m.fileName = real.fileName();
        m.version = soVersion(m.fileName);
        m.size = real.size();
        m.modified = real.lastModified();
        modules.append(m);
    }
    return modules;
}

} // namespace hvsys
