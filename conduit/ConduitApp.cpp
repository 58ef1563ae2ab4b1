#include "ConduitApp.h"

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
    // The action dialog library needs no start-up of its own: it makes its widget
    // application when it first shows the dialog.
    tzset();
}
