/*
 * Collects QIF records per file name and appends them in blocks to the files of one folder.
 * append() buffers a record under the lower-cased name, flush() passes a full buffer to the file,
 * and close(), which the destructor runs too, writes what is left. Failures return false and leave
 * the path in m_failedPath.
 */
#include "hvsys/QifFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hvsys {

namespace {

constexpr qsizetype kBlock = 64 * 1024;

bool isQifName(const QString &name)
{
    return name.endsWith(QLatin1String(".qif"), Qt::CaseInsensitive);
}

} // namespace

// pending holds records not yet passed to the file; QFile has a buffer of its own, which close()
// flushes separately.
struct QifFolder::File {
    QFile file;
    QByteArray pending;
};

QifFolder::QifFolder(const QString &folder) : m_folder(folder) {}

QifFolder::~QifFolder()
{
    close();
}

bool QifFolder::removeQifFiles()
{
    bool ok = true;
    const QDir dir(m_folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!isQifName(entry.fileName()) || entry.isDir())
            continue;
        // A file that cannot be removed does not stop the loop; m_failedPath ends up naming the
        // last such file.
        if (!QFile::remove(entry.filePath())) {
            ok = false;
            m_failedPath = entry.filePath();
        }
    }
    m_listed = false; // the folder changed
    return ok;
}

QString QifFolder::existingName(const QString &fileName)
{
    if (!m_listed) {
        m_onDisk.clear();
        const QStringList names = QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden
                                                           | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : names)
            m_onDisk.insert(name.toLower(), name);
        m_listed = true;
    }
    // With "Cash.qif" on disk, "CASH.QIF" returns "Cash.qif", so records go into the existing
    // file; a name not on disk comes back as given.
    return m_onDisk.value(fileName.toLower(), fileName);
}

bool QifFolder::append(const QString &fileName, const QByteArray &record)
{
    const QString key = fileName.toLower();
    std::shared_ptr<File> &slot = m_files[key];
    if (!slot) {
        auto file = std::make_shared<File>();
        file->file.setFileName(QDir(m_folder).filePath(existingName(fileName)));
        if (!file->file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_failedPath = file->file.fileName();
            // The lookup above has already inserted an empty slot; left in the map, it would be a
            // null pointer for close() to follow.
            m_files.remove(key);
            return false;
        }
        slot = file;
    }
    slot->pending += record;
    if (slot->pending.size() >= kBlock && !flush(*slot))
        return false;
    return true;
}

bool QifFolder::flush(File &file)
{
    if (file.pending.isEmpty())
        return true;
    const bool ok = file.file.write(file.pending) == file.pending.size();
    // Cleared after a failed write too, since a second try could repeat the part that did get out.
    file.pending.clear();
    if (!ok)
        m_failedPath = file.file.fileName();
    return ok;
}

bool QifFolder::close()
{
    bool ok = true;
    for (const std::shared_ptr<File> &file : std::as_const(m_files)) {
        const bool written = flush(*file) && file->file.flush();
        file->file.close();
        // error() is read after close() so that a failure of the closing itself counts as well.
        if (!written || file->file.error() != QFileDevice::NoError) {
            ok = false;
            m_failedPath = file->file.fileName();
        }
    }
    m_files.clear();
    return ok;
}

} // namespace hvsys
