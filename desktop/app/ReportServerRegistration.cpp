/*
 * Finds the report server library, trying the installed location before the built one, and
 * registers it unless both report classes already name that file.
 */
#include "app/ReportServerRegistration.h"

#include "core/XLReportDriver.h"

#include "hvauto/ClassRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool namesLibrary(const char *progId, const QString &library)
{
    const auto reg = hvauto::ClassRegistry::lookUp(QString::fromLatin1(progId));
    // Compares the files and not the strings, so another spelling of the same path also matches.
    return reg && QFileInfo(reg->inprocServer) == QFileInfo(library);
}

} // namespace

QString ReportServerLibrary(const QString &programDir)
{
    const QString candidates[] = {
        QDir(programDir).filePath(QStringLiteral(HV_XLREPORT_INSTALLED)),
        QStringLiteral(HV_XLREPORT_BUILT),
    };
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile())
            return QFileInfo(path).canonicalFilePath();
    }
    return QString();
}

bool RegisterReportServer(const QString &library)
{
    if (library.isEmpty() || !QFileInfo(library).isFile())
        return false;
    // Both must match; if either is missing or names another file, the library is registered
    // again.
    if (namesLibrary(CXLReportDriver::kTimeReportProgId, library)
        && namesLibrary(CXLReportDriver::kExpenseReportProgId, library))
        return true;
    return hvauto::ClassRegistry::registerServer(library);
}
