#include "TestSupport.h"

#include <QDir>

namespace hvtest {

TempDir::TempDir() : m_dir(QDir(testHome()).filePath(QStringLiteral("tmp-XXXXXX"))) {}

QString makeDatabase(const TempDir &dir, const QString &name, hvmkdb::SchemaLevel level, bool seed)
{
    const QString path = dir.file(name);
    hvmkdb::createDesktopDatabase(path, level, seed);
    return path;
}

QString testHome()
{
    return qEnvironmentVariable("HOME");
}

} // namespace hvtest
