// The one application object of this test program: the framework's CWinApp, as in the program.
#include "support/AppEnvironment.h"
#include "ui/framework/WinApp.h"

namespace {

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(
    new hvtest::AppEnvironment<CWinApp>("test_desktop_reportcmds", hvtest::UseDesktopTestSettings));

} // namespace
