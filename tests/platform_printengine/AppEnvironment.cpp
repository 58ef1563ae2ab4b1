// The application object of this test program: fonts, windows and printing need one.
#include "support/AppEnvironment.h"

#include <QApplication>

#include <cstdlib>

namespace {

void useUtc()
{
    setenv("TZ", "UTC", 1);
}

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(
    new hvtest::AppEnvironment<QApplication>("test_platform_printengine", useUtc));

} // namespace
