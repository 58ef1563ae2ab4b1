#include "core/CompactDatabaseFile.h"

#include "hvdb/DaoWorkspace.h"
#include "hvsys/System.h"

#include <QDir>
#include <QFile>

namespace {

const char kCompactLocale[] = ";LANGID=0x0409;CP=1252;COUNTRY=0";
const char kTempDatabaseName[] = "HorvtrakTMP.mdb";

// Removes the folder, with whatever is left in it, when the compaction ends either way.
class TempDirGuard
{
public:
    explicit TempDirGuard(QString dir) : m_dir(std::move(dir)) {}
    ~TempDirGuard()
    {
        if (!m_dir.isEmpty())
            QDir(m_dir).removeRecursively();
    }
    TempDirGuard(const TempDirGuard &) = delete;
    TempDirGuard &operator=(const TempDirGuard &) = delete;

private:
    QString m_dir;
};

} // namespace

void CompactDatabaseFile(const QString &path)
{
    const QString tempDir = hvsys::makePrivateTempDir();
    const TempDirGuard guard(tempDir);
    if (tempDir.isEmpty())
        throw hvdb::CDaoException(
            hvdb::errInvalidPath,
            QStringLiteral("'%1' is not a valid path.").arg(hvsys::tempPath()));
    const QString tempFile = QDir(tempDir).filePath(QLatin1String(kTempDatabaseName));
    QFile::remove(tempFile);
    hvdb::CDaoWorkspace::CompactDatabase(path, tempFile, QLatin1String(kCompactLocale));
    hvdb::CDaoWorkspace::ReplaceDatabaseFile(tempFile, path);
}
