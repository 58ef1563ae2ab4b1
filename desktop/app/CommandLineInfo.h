#pragma once

#include <QStringList>

// The framework's reading of the command line: the automation switches and the show-splash
// flag. Switches start with "/", "-" or "--" and ignore letter case; others are ignored, and a
// file name never chooses the database.
class CCommandLineInfo
{
public:
    void ParseCommandLine(const QStringList &arguments); // arguments without the program

    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bShowSplash = true;

    bool IsAutomationStart() const { return m_bRunEmbedded || m_bRunAutomated; }
};
