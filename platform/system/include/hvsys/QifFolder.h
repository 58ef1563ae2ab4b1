#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class QFile;

namespace hvsys {

// The folder of QIF files that one export writes: its old .QIF files go first, then records are
// appended to the file of each account. File names match ignoring letter case, as on the
// systems the files are exchanged with, so "AMEX.QIF" and "Amex.QIF" are one file.
class QifFolder
{
public:
    explicit QifFolder(const QString &folder);
    ~QifFolder(); // closes the files as close() does
    QifFolder(const QifFolder &) = delete;
    QifFolder &operator=(const QifFolder &) = delete;

    // Deletes every file of the folder whose name ends in ".QIF" in any letter case; folders of
    // such names stay. False when one could not be deleted (failedPath() names it); the others
    // are deleted all the same.
    bool removeQifFiles();

    // Appends a record to the file `fileName` of the folder, opened at its end or created when
    // missing (an existing file whose name differs only in letter case is taken instead). The
    // file stays open until close(); records are written in blocks. False when the file can be
    // neither opened nor created, or a block of it could not be written (failedPath() names
    // it); the caller then ends its export, and close() still writes what the others hold.
    bool append(const QString &fileName, const QByteArray &record);

    // Writes out what is pending and closes every file. False when a file could not be written
    // completely (failedPath() names it); the other files are still written.
    bool close();

    // The path of the file the last failure concerned.
    QString failedPath() const { return m_failedPath; }

private:
    struct File;
    bool flush(File &file);
    QString existingName(const QString &fileName);

    QString m_folder;
    QHash<QString, std::shared_ptr<File>> m_files; // by lower-case file name
    QHash<QString, QString> m_onDisk;              // lower-case name -> name found in the folder
    bool m_listed = false;
    QString m_failedPath;
};

} // namespace hvsys
