#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The module list of the tool's modules dialog: the files the conduit and its HotSync
// environment depend on, where they were found, their versions, sizes and dates.
class CModuleSearch
{
public:
    struct Record {
        QString name; // as listed
        QString path; // where found; the name while not found
        bool found = false;
        QString fileVersion;    // of the file behind the path (its ".so." suffix)
        QString productVersion; // of the name as listed, else the file version
        qint64 size = -1;
        QDateTime created; // invalid when the file system keeps no birth time
        QDateTime modified;
    };

    // The folders searched in turn for the records not found yet; an empty one is skipped.
    // The current folder is tried last for every record and wins over them ("./" + name).
    struct Folders {
        QString system;  // the system folder
        QString windows; // the Windows folder
        QString hotSync; // the HotSync manager's folder
        QString dao;     // the shared database-engine folder
    };

    // The 23 module names, in their Linux form, in list order.
    static QStringList ConfigModuleNames();
    // The folders of this machine: system and Windows folders of winplat, the HotSync folder,
    // and no database-engine folder (it is found through HKEY_LOCAL_MACHINE, which Linux has
    // not).
    static Folders DefaultFolders(bool bWin32s);
    // The HotSync manager's folder, "/" appended: PILOT.INI's [Core] Path (default "/Pilot")
    // under Win32s, else the value "Path" of the HotSync manager's key "Core" ("" when it
    // cannot be read, which leaves the root folder).
    static QString FindInHotSyncDirectory(bool bWin32s);

    // Searches every name and fills in what was found.
    void FillModuleList(const QStringList &names, const Folders &folders);
    const std::vector<Record> &records() const { return m_records; }

    // The list's texts of one record: Name, Path ("Not Found"), File Version Info, Product
    // Version Info, Filesize ("%d bytes"), Date Created and Date Last Modified ("%B %d, %Y").
    static QStringList ColumnTexts(const Record &r);
    static QString FormatDate(const QDateTime &t);

private:
    static void FillVersions(Record &r);
    static void FillStatus(Record &r);

    std::vector<Record> m_records;
};
