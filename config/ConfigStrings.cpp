/*
 * Maps an id to its fixed text in one switch; the memory text still holds a printf-style
 * placeholder for the number.
 */
#include "ConfigStrings.h"

#include "ConfigIds.h"

QString LoadConfigString(int nID)
{
    switch (nID) {
    case IDS_SHEET_CAPTION:
        return QStringLiteral("Horavant HotSync Controls");
    case IDS_REGISTRY_KEY:
        return QStringLiteral("Pemrik Software\\Horavant for Pilot Config");
    case IDS_MEMORY_KB:
        return QStringLiteral("%lu KB");
    default:
        return QString();
    }
}
