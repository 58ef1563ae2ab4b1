#include "ConduitApp.h"

#include "ConduitCategory.h"
#include "FloatField.h"
#include "ItemSchema.h"
#include "ItemTable.h"
#include "SyncCategory.h"
#include "hvtable/RuntimeClass.h"
#include "hvtable/Tables.h"

#include <ctime>
#include <mutex>

namespace {

// Its address identifies the module; the conduit's strings are compiled in.
char g_module;

} // namespace

void CConduitApp::Ensure()
{
    static std::once_flag once;
    std::call_once(once, &CConduitApp::InitInstance);
}

void *CConduitApp::ModuleHandle()
{
    return &g_module;
}

void CConduitApp::InitInstance()
{
    hvtable::InitTables5DLL();
    RegisterConduitClasses();
    // The action dialog library needs no start-up of its own: it makes its widget
    // application when it first shows the dialog.
    tzset();
}

void CConduitApp::RegisterConduitClasses()
{
    hvtable::RuntimeClass::Register<CFloatField>("CFloatField");
    hvtable::RuntimeClass::Register<CSyncCategory>("CSyncCategory");
    hvtable::RuntimeClass::Register<CConduitCategory>("CConduitCategory");
    hvtable::RuntimeClass::Register<CItemTable>("CItemTable");
    hvtable::RuntimeClass::Register<CItemSchema>("CItemSchema");
}
