// The one application object of this test program (the framework's CWinApp, so that the export
// dialogs can run), the C locale and UTC.
#include "support/AppEnvironment.h"
#include "ui/framework/WinApp.h"

#include <clocale>

namespace {

void useCNumbers()
{
    std::setlocale(LC_ALL, "C.UTF-8");
}

const auto *const g_environment =
    ::testing::AddGlobalTestEnvironment(new hvtest::AppEnvironment<CWinApp>(
        "test_desktop_exchange", hvtest::UseDesktopTestSettings, useCNumbers));

} // namespace
