/*
 * Reduces each argument to a bare switch name and sets the matching flags; an automation switch
 * also turns the splash off.
 */
#include "app/CommandLineInfo.h"

void CCommandLineInfo::ParseCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        QString flag = argument;
        // Must be tested before the single dash, or "--Embedding" would become "-Embedding" and
        // match nothing.
        if (flag.startsWith(QLatin1String("--")))
            flag.remove(0, 2);
        else if (flag.startsWith(QLatin1Char('/')) || flag.startsWith(QLatin1Char('-')))
            flag.remove(0, 1);
        else
            continue;
        if (flag.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0)
            m_bRunEmbedded = true;
        else if (flag.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0)
            m_bRunAutomated = true;
    }
    // As the framework does: no splash for a start by an automation client.
    if (IsAutomationStart())
        m_bShowSplash = false;
}
