#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The program files the modules dialog lists: each wanted module is looked for among the
// shared objects the process has loaded, then in a list of folders; what was found gets its
// path, versions, size and dates.
class CModuleTable
{
public:
    struct Record {
        QString name; // as listed
        QString path; // the path where found, else the name
        bool found = false;
        QString fileVersion; // from the versioned file name ("6.4.2"), empty when none
        QString productVersion;
        std::int64_t size = -1;
        QDateTime created; // invalid when the file system keeps no birth time
        QDateTime modified;
    };

    // The desktop program's modules: the program, its libraries and plug-ins as loaded, and
    // the Qt, SQLite and ODBC libraries.
    static QStringList DesktopModuleNames();
    // Folders searched after the loaded objects: the current folder ("./"), the program's
    // folder, its plug-in folder and the system library folders.
    static QStringList DefaultSearchFolders();
    // The folder of the program's plug-ins.
    static QString PluginFolder();

    // Searches every name: a loaded shared object whose file name is the name or starts with
    // it followed by "." (libQt6Core.so.6 → libQt6Core.so.6.4.2), then "<folder>/<name>".
    void Search(const QStringList &names, const QStringList &folders);
    // Also lists the loaded objects that lie in one of `folders` (our plug-ins) and are not
    // listed yet.
    void AddLoadedFrom(const QStringList &folders);

    const std::vector<Record> &records() const { return m_records; }

    // Paths of the program and the shared objects loaded into this process, as loaded.
    static QStringList LoadedObjects();
    // "6.4.2" of "libQt6Core.so.6.4.2"; empty when the name carries no version.
    static QString VersionFromFileName(const QString &fileName);

private:
    void Fill(Record &r, const QString &path) const;

    std::vector<Record> m_records;
    QStringList m_loaded;
};
