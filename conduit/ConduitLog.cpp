/*
 * Sends texts to the HotSync log and to stderr; LogErrorReport fills in its template and uses
 * both.
 */
#include "ConduitLog.h"

#include "ConduitStrings.h"
#include "hvhs/HotSyncLog.h"

#include <cstdio>

void AddLogEntry(const QByteArray &text, int activity)
{
    LogAddEntry(text.constData(), activity, 0);
}

void DebugOutput(const QByteArray &text)
{
    std::fprintf(stderr, "hvsync: %s%s", text.constData(), text.endsWith('\n') ? "" : "\n");
}

void LogErrorReport(const QByteArray &label, int code, const QByteArray &description)
{
    QByteArray text = LoadConduitString(IDS_ERROR_REPORT);
    // The pair is replaced first, because replacing "%s" alone would put the description in the
    // label's place too.
    text.replace("%s %d", label + ' ' + QByteArray::number(code));
    text.replace("%s", description);
    DebugOutput(text);
    AddLogEntry(text);
}
