/*
 * Gives the temporary folder with a trailing slash and creates uniquely named private folders in
 * it.
 */
#include "hvsys/System.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace hvsys {

QString tempPath()
{
    QString path = QDir::tempPath();
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString makePrivateTempDir(const QString &prefix)
{
    // mkdtemp replaces the six X characters in place, so templ afterwards holds the created
    // folder's name.
    QByteArray templ = QFile::encodeName(tempPath() + prefix + QLatin1String("-XXXXXX"));
    if (!::mkdtemp(templ.data())) // mode 0700
        return QString();
    return QFile::decodeName(templ);
}

} // namespace hvsys
