#pragma once

#include <QString>

#include <cstdint>

class CConfigSheet;
class CAccessDlg;
class CMultiUserPage;
class CTextDlg;
class CQuickenDlg;
class CAboutPage;

// The configuration tool: makes sure the conduit is registered with the HotSync manager,
// shows the conduit's options on a property sheet and writes them back on OK.
//
// The registration lives in the registry (HKEY_CURRENT_USER), or, under Win32s, in the HotSync
// manager's PILOT.INI. Every registry and profile failure is silent: a key that cannot be
// opened skips its step, a value that cannot be read takes its default, a failed write in the
// option chain leaves it and the rest of the chain as they were.
class CConduitSetupApp
{
public:
    // The HotSync manager's key; the second when the first does not exist.
    static constexpr const char *kHotSyncKey = "Software\\U.S. Robotics\\Pilot Desktop";
    static constexpr const char *kHotSyncKey2 = "Software\\Palm Computing\\Pilot Desktop";
    // The desktop program's profile section, where its database path is read.
    static constexpr const char *kDataKey = "Software\\Pemrik Software\\Horavant\\Data";
    static constexpr std::uint32_t kCreatorTime = 0x54696D65; // 'Time'
    static constexpr std::uint32_t kCreatorXpns = 0x58706E73; // 'Xpns'
    // Files the registration names, in their Linux form (hvsync.dll, HVNotify.dll, hvstub.exe).
    static constexpr const char *kConduit = "libhvsync.so";
    static constexpr const char *kNotifier = "libhvnotify.so";
    static constexpr const char *kModule = "hvstub";

    CConduitSetupApp();
    ~CConduitSetupApp();

    // The options between loading and saving; numbers start at 0 and texts empty.
    bool m_bWin32s = false;
    int m_n10Doubles = 0;
    int m_nIntegrate = 0;
    int m_nMSAccessIntegrate = 0;
    int m_nQIFFilesToInclude = 0;
    int m_nQIFIntegrate = 0;
    int m_nExportTextFiles = 0;
    int m_nColNameHeader = 0;
    int m_nTimestampTextFiles = 0;
    QString m_strLookupFile;
    int m_nMultiUserMode = 0;
    int m_nFieldSeparator = 0;
    QString m_strDateFormat;
    QString m_strTimeFormat;
    QString m_strExportCommandLine;
    QString m_strDatabasePath;

    // Runs the tool: loads the options (creating the entry first when it is missing), shows
    // the sheet, and saves on OK. Returns false, so that the program ends.
    bool InitInstance();

    // Fills the members from the conduit's entry; false when there is none. Under Win32s
    // from PILOT.INI.
    bool LoadConduitSettings();
    bool LoadConduitSettingsFromIni();
    // Creates the entry (and registers the notifier) when there is none, else writes the
    // options into it. Under Win32s in PILOT.INI.
    void SaveConduitSettings();
    void SaveConduitSettingsToIni();
    // Adds the notifier library to the HotSync manager's notifier list unless it is there.
    static void RegisterNotifier(const QString &hotSyncKey);

    // The HotSync manager's key that exists; empty when neither does.
    static QString HotSyncKey();

    // The sheet while InitInstance runs it (for tests and scripted runs); else null.
    CConfigSheet *Sheet() const { return m_pSheet; }

private:
    void ReadOptions(const QString &entry);
    void WriteOptions(const QString &entry);
    void CreateEntry(const QString &hotSyncKey, const QString &entry);
    void ReadOptionsFromIni(const QString &section);
    void WriteOptionsToIni(const QString &section);
    void CreateIniSection(const QString &section);
    void CopyToPages();
    void CopyFromPages();

    CConfigSheet *m_pSheet = nullptr;
    CAccessDlg *m_pGeneral = nullptr;
    CMultiUserPage *m_pMultiUser = nullptr;
    CTextDlg *m_pText = nullptr;
    CQuickenDlg *m_pQuicken = nullptr;
    CAboutPage *m_pAbout = nullptr;
};
