#include "AboutPage.h"

#include "ConfigIds.h"
#include "ConfigMessageBox.h"
#include "ConfigStrings.h"
#include "DataExchange.h"
#include "DialogControls.h"
#include "ModulesDlg.h"
#include "WindowsPlatform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/sysinfo.h>

CAboutPage::CAboutPage()
    : CConfigPage(IDD, QStringLiteral("About")),
      m_pBackwardsCompatible(
          NewCheck(this, IDC_BACKWARDS_COMPATIBLE,
                   QStringLiteral("Sync backwards compatible with Horavant 1.0 on Pilot"))),
      m_pWindowsVersion(
          NewStatic(this, IDC_WINDOWS_VERSION, QStringLiteral("Operating system version"))),
      m_pMemory(NewStatic(this, IDC_MEMORY, QString()))
{
    QPushButton *files = NewButton(this, IDC_FILES, QStringLiteral("Files..."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pBackwardsCompatible);
    layout->addSpacing(12);
    auto *grid = new QGridLayout;
    grid->addWidget(m_pWindowsVersion, 0, 0, 1, 2);
    grid->addWidget(NewLabel(this, QStringLiteral("Available memory:"), m_pMemory), 1, 0);
    grid->addWidget(m_pMemory, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(files);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(m_pBackwardsCompatible, &QCheckBox::clicked, this, &CAboutPage::OnBackwardsCompatible);
    connect(files, &QPushButton::clicked, this, &CAboutPage::OnFiles);
}

QString CAboutPage::VersionText()
{
    const winplat::OsVersionInfo v = winplat::GetVersionEx();
    QString text;
    switch (v.dwPlatformId) {
    case winplat::VER_PLATFORM_WIN32_WINDOWS:
        text = QStringLiteral("Windows 95 ");
        break;
    case winplat::VER_PLATFORM_WIN32_NT:
        text = QStringLiteral("Windows NT %1.%2 ").arg(v.dwMajorVersion).arg(v.dwMinorVersion);
        break;
    case winplat::VER_PLATFORM_LINUX:
        text = v.systemName + QLatin1Char(' ');
        break;
    default:
        break;
    }
    return text + v.szCSDVersion;
}

QString CAboutPage::MemoryText()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return QString();
    // In 64 bits: the machine's memory is beyond what 32 bits count.
    const unsigned long long kb =
        (static_cast<unsigned long long>(info.totalram) * info.mem_unit) >> 10;
    return QString::asprintf(LoadConfigString(IDS_MEMORY_KB).toLatin1().constData(),
                             static_cast<unsigned long>(kb));
}

bool CAboutPage::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    m_pMemory->setText(MemoryText());
    m_pWindowsVersion->setText(VersionText());
    return true;
}

void CAboutPage::DoDataExchange(CDataExchange &dx)
{
    DDX_Check(dx, m_pBackwardsCompatible, m_n10Doubles);
}

void CAboutPage::OnBackwardsCompatible()
{
    ConfigMessageBox(this,
                     QStringLiteral("Check this option on ONLY if you have Horavant "
                                    "VERSION  1.0  installed on your PalmPilot.\n"
                                    "Don't use this to upgrade between versions of 2.X!"));
}

void CAboutPage::OnFiles()
{
    CModulesDlg dlg(m_bWin32s, this);
    dlg.DoModal();
}
