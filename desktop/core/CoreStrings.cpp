/*
 * Forwards core string ids to the program's shared string table.
 */
#include "core/CoreStrings.h"

#include "resources/StringTable.h"

#include <QHash>

QString LoadCoreString(int id)
{
    return LoadString(id);
}
