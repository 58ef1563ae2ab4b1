/*
 * Registers the field and category classes with RuntimeClass under their class names, once per
 * process, however often InitTables5DLL is called.
 */
#include "hvtable/Tables.h"
#include "hvtable/BoolField.h"
#include "hvtable/DateField.h"
#include "hvtable/IntegerField.h"
#include "hvtable/StringField.h"

#include "hvtable/BaseField.h"
#include "hvtable/Category.h"
#include "hvtable/CategoryMgr.h"
#include "hvtable/RuntimeClass.h"

#include <mutex>

namespace hvtable {

void InitTables5DLL()
{
    static std::once_flag once;
    // Callers arriving during the first call wait here until all six names are registered.
    std::call_once(once, [] {
        RuntimeClass::Register<CIntegerField>("CIntegerField");
        RuntimeClass::Register<CDateField>("CDateField");
        RuntimeClass::Register<CStringField>("CStringField");
        RuntimeClass::Register<CBoolField>("CBoolField");
        RuntimeClass::Register<CCategory>("CCategory");
        RuntimeClass::Register<CCategoryMgr>("CCategoryMgr");
    });
}

} // namespace hvtable
