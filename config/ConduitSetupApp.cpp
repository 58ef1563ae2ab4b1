#include "ConduitSetupApp.h"

#include "AboutPage.h"
#include "AccessDlg.h"
#include "ConfigIds.h"
#include "ConfigSheet.h"
#include "ConfigStrings.h"
#include "MultiUserPage.h"
#include "QuickenDlg.h"
#include "TextDlg.h"
#include "WindowsPlatform.h"

#include "hvreg/Profile.h"

#include <memory>

CConduitSetupApp::CConduitSetupApp() = default;
CConduitSetupApp::~CConduitSetupApp() = default;

bool CConduitSetupApp::InitInstance()
{
    m_bWin32s = winplat::GetVersionEx().dwPlatformId == winplat::VER_PLATFORM_WIN32s;
    // The framework's own key; the tool stores nothing there.
    const QStringList key = LoadConfigString(IDS_REGISTRY_KEY).split(QLatin1Char('\\'));
    hvreg::Profile::setRegistryKey(key.value(0), key.value(1));

    CConfigSheet sheet(LoadConfigString(IDS_SHEET_CAPTION));
    auto general = std::make_unique<CAccessDlg>();
    auto multiUser = std::make_unique<CMultiUserPage>();
    auto text = std::make_unique<CTextDlg>();
    auto quicken = std::make_unique<CQuickenDlg>();
    auto about = std::make_unique<CAboutPage>();
    m_pSheet = &sheet;
    m_pGeneral = general.get();
    m_pMultiUser = multiUser.get();
    m_pText = text.get();
    m_pQuicken = quicken.get();
    m_pAbout = about.get();

    // The entry exists from here on, also when the user then cancels.
    if (!LoadConduitSettings()) {
        SaveConduitSettings();
        LoadConduitSettings();
    }
    CopyToPages();
    if (!m_bWin32s)
        sheet.AddPage(general.release());
    sheet.AddPage(multiUser.release());
    sheet.AddPage(text.release());
    sheet.AddPage(quicken.release());
    sheet.AddPage(about.release());

    if (sheet.DoModal() == IDOK) {
        CopyFromPages();
        SaveConduitSettings();
    }
    m_pSheet = nullptr;
    m_pGeneral = nullptr;
    m_pMultiUser = nullptr;
    m_pText = nullptr;
    m_pQuicken = nullptr;
    m_pAbout = nullptr;
    return false;
}

void CConduitSetupApp::CopyToPages()
{
    m_pAbout->m_n10Doubles = m_n10Doubles;
    m_pAbout->m_bWin32s = m_bWin32s;
    m_pGeneral->m_nIntegrate = m_nIntegrate;
    m_pGeneral->m_nMSAccessIntegrate = m_nMSAccessIntegrate;
    m_pGeneral->m_strDatabasePath = m_strDatabasePath;
    m_pQuicken->m_nQIFIntegrate = m_nQIFIntegrate;
    m_pQuicken->m_nQIFFilesToInclude = m_nQIFFilesToInclude;
    m_pText->m_nExportTextFiles = m_nExportTextFiles;
    m_pText->m_nTimestampTextFiles = m_nTimestampTextFiles;
    m_pText->m_nColNameHeader = m_nColNameHeader;
    m_pText->m_strExportCommandLine = m_strExportCommandLine;
    m_pText->m_nFieldSeparator = m_nFieldSeparator;
    m_pText->m_strDateFormat = m_strDateFormat;
    m_pText->m_strTimeFormat = m_strTimeFormat;
    m_pMultiUser->m_nMultiUserMode = m_nMultiUserMode;
    m_pMultiUser->m_strLookupFile = m_strLookupFile;
}

// Everything CopyToPages copies, except the database path, which the tool never changes.
void CConduitSetupApp::CopyFromPages()
{
    m_n10Doubles = m_pAbout->m_n10Doubles;
    m_nIntegrate = m_pGeneral->m_nIntegrate;
    m_nMSAccessIntegrate = m_pGeneral->m_nMSAccessIntegrate;
    m_nQIFIntegrate = m_pQuicken->m_nQIFIntegrate;
    m_nQIFFilesToInclude = m_pQuicken->m_nQIFFilesToInclude;
    m_nExportTextFiles = m_pText->m_nExportTextFiles;
    m_nTimestampTextFiles = m_pText->m_nTimestampTextFiles;
    m_nColNameHeader = m_pText->m_nColNameHeader;
    m_strExportCommandLine = m_pText->m_strExportCommandLine;
    m_nFieldSeparator = m_pText->m_nFieldSeparator;
    m_strDateFormat = m_pText->m_strDateFormat;
    m_strTimeFormat = m_pText->m_strTimeFormat;
    m_nMultiUserMode = m_pMultiUser->m_nMultiUserMode;
    m_strLookupFile = m_pMultiUser->m_strLookupFile;
}
