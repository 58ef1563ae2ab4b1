/*
 * Holds the helpers that tests share: private folders, generated databases, whole-file access and
 * the capture of engine errors. TempDir puts its folders under testHome(), so HOME must already
 * point to the isolated folder when one is made.
 */
#include "support/TestSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace hvtest {

TempDir::TempDir() : m_dir(QDir(testHome()).filePath(QStringLiteral("tmp-XXXXXX"))) {}

QString makeDatabase(const TempDir &dir, const QString &name, hvmkdb::SchemaLevel level, bool seed)
{
    const QString path = dir.file(name);
    hvmkdb::createDesktopDatabase(path, level, seed);
    return path;
}

std::optional<int> schemaVersion(const QString &path)
{
    hvdb::CDaoWorkspace ws;
    hvdb::CDaoDatabase db(&ws);
    db.Open(path);
    try {
        return db.GetProperty(QStringLiteral("SchemaVersion")).toLong();
    } catch (const hvdb::CDaoException &e) {
        // A missing property is the expected error. Another code fails the test, but the result is
        // still nullopt.
        EXPECT_EQ(e.code(), hvdb::errPropertyNotFound);
        return std::nullopt;
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure too. Missing parent folders are not created.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeExecutable(const QString &path, const QByteArray &bytes)
{
    return writeFile(path, bytes)
        && QFile::setPermissions(
               path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

std::optional<hvdb::CDaoException> capture(const std::function<void()> &call)
{
    try {
        call();
    } catch (const hvdb::CDaoException &e) {
        // Exceptions of other types are not caught and pass on to the caller.
        return e;
    }
    return std::nullopt;
}

QString testHome()
{
    return qEnvironmentVariable("HOME");
}

} // namespace hvtest
