#pragma once

#include "hvauto/Dispatch.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/Value.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class DocumentHost;

// The one document: owns the database connection and its path, the logged-on user's name
// and the date range the overviews and reports filter on. It is also the automation object
// "Horavant.Application" (the properties and methods below its automation heading).
class CHoravantDoc : public QObject
{
    Q_OBJECT
public:
    // Reads the search dates and sets g_pDoc.
    explicit CHoravantDoc(DocumentHost *host = nullptr);
    // Stores the dates and the path, saves the preferences, closes the database, withdraws
    // the automation object.
    ~CHoravantDoc() override;

    // Publishes the document as the running automation object (when a session bus is there).
    bool OnNewDocument();

    DocumentHost *host() const { return m_host; }
    void setHost(DocumentHost *host) { m_host = host; }

    // Opens the database at `path`, or at the stored one when `path` is empty, asking for a
    // file when there is none or it is missing. True when the database is open afterwards.
    bool OpenDatabaseFile(const QString &path = QString());
    // The file that Repair and Compact act on: the database path, or while there is none (no
    // open succeeded and no file was chosen) the stored path, expanded.
    QString DatabaseFilePath() const;
    // The schema step, run right after the database was opened.
    void UpdateVersion();

    // Log-on and the user's preference record.
    bool LogOnUser();
    bool LoadUser(const QString &logOnName);
    bool SaveUserPrefs();

    // Commands, and the update handler of Repair (enabled only while the database is closed).
    void OnFileConfigureDatabasePath();
    void OnFileConfigureUsers();
    void OnToolsRepairDatabase();
    bool OnUpdateToolsRepairDatabase() const;

    // Automation ("Horavant.Application").
    bool GetInteractive() const { return m_bInteractive; }
    void SetInteractive(bool interactive) { m_bInteractive = interactive; }
    QString GetFullName() const { return QString(); }
    QString GetName() const;
    bool GetVisible() const;
    void SetVisible(bool visible);
    void Refresh();
    void Quit();
    // True while the object is registered as the running object (it may be waiting for the
    // name while another copy of the program holds it).
    bool IsRegisteredRunningObject() const { return m_dwRegister != 0; }
    // True while the object is the one clients find.
    bool IsPublishedRunningObject() const;

    // Where the network user name comes from (the process's log-on name unless replaced).
    using UserNameSource = std::function<QString()>;
    static void SetNetworkUserNameSource(UserNameSource source);

    std::uint32_t m_dwRegister = 0;            // running-object cookie, 0 while not registered
    QString m_strUserName;                     // the UserName the user logged on as; the save key
    std::int32_t m_lLogonUserId = hvdb::kNoId; // that user's row while logged on, else no-id
    hvdb::CDaoDatabase m_db;
    QString m_strDBPath; // set only by a successful open or a chosen file
    hvdb::OleDate m_dtBeginDate;
    hvdb::OleDate m_dtEndDate;
    bool m_bInteractive = true;

private:
    void ReadSearchDates();
    void WriteSearchDates() const;
    void OpenAt(const QString &path);
    static QString StoredDatabasePath();
    bool OpenChosenInstead(const QString &missingPath);
    void RegisterRunningObject();
    void RevokeRunningObject();
    void PostQuit(int code);
    static QString NetworkUserName();

    DocumentHost *m_host;
    hvauto::DispatchPtr m_dispatch;
};
