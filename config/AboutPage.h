#pragma once

#include "ConfigIds.h"
#include "ConfigPage.h"

class QCheckBox;
class QLabel;

// The About page: the version-1.0 compatibility switch, the module list, the operating system
// and the memory of the machine.
class CAboutPage : public CConfigPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_ABOUT;

    CAboutPage();

    int m_n10Doubles = 0;
    bool m_bWin32s = false; // for the module list's HotSync folder

    // The operating-system line for a version: "Windows 95 ", "Windows NT <major>.<minor> ",
    // on Linux the kernel's name and release and a blank, else empty; then the service pack.
    static QString VersionText();
    // The total physical memory through string 112 ("%lu KB"); empty when it cannot be read.
    static QString MemoryText();

    void OnBackwardsCompatible();
    void OnFiles();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    QCheckBox *m_pBackwardsCompatible;
    QLabel *m_pWindowsVersion;
    QLabel *m_pMemory;
};
