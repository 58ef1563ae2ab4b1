/*
 * Has the engine compact a database file in place, with a fixed locale string.
 */
#include "core/CompactDatabaseFile.h"

#include "hvdb/DaoWorkspace.h"

namespace {

const char kCompactLocale[] = ";LANGID=0x0409;CP=1252;COUNTRY=0";

} // namespace

void CompactDatabaseFile(const QString &path)
{
    hvdb::CDaoWorkspace::CompactDatabaseInPlace(path, QLatin1String(kCompactLocale));
}
