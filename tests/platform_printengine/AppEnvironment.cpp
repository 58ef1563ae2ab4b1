// The application object of this test program: fonts, windows and printing need one.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

namespace {

class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        static int argc = 1;
        static char name[] = "test_platform_printengine";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace
