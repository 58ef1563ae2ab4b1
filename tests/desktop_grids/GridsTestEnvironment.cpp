// The one application object of this test program: the framework's CWinApp, so that message
// boxes, queued reports and the exception catch are those of the program.
#include "support/AppEnvironment.h"
#include "ui/framework/WinApp.h"

namespace {

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(
    new hvtest::AppEnvironment<CWinApp>("test_desktop_grids", hvtest::UseDesktopTestSettings));

} // namespace
