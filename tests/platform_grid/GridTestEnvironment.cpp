// The one application object of this test program. Like the desktop program's, it catches an
// exception that leaves an event handler; the last one is kept for the tests to look at.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

namespace {

class CatchingApp : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &e) {
            gridtest::lastEventException() = QString::fromUtf8(e.what());
            return true;
        }
    }
};

class GridEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("LC_ALL", "C.UTF-8", 1);
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "test_platform_grid";
        static char *argv[] = {name, nullptr};
        m_app = new CatchingApp(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new GridEnvironment);

} // namespace

QString &gridtest::lastEventException()
{
    static QString text;
    return text;
}
