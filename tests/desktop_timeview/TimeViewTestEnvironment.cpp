// The one application object of this test program: the framework's CWinApp, so that message
// boxes, the application's event filter and the exception catch are those of the program.
#include "ui/framework/WinApp.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace {

class TimeViewEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("TZ", "UTC", 1);
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "test_desktop_timeview";
        static char *argv[] = {name, nullptr};
        m_app = new CWinApp(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    CWinApp *m_app = nullptr;
};

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new TimeViewEnvironment);

} // namespace
