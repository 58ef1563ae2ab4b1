// The one application object of this test program. Like the desktop program's, it catches an
// exception that leaves an event handler; the last one is kept for the tests to look at.
#include "GridTestSupport.h"
#include "support/AppEnvironment.h"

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

// The locale and platform of the desktop's test programs; the grid keeps the local time zone.
void useGridSettings()
{
    setenv("LC_ALL", "C.UTF-8", 1);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(
    new hvtest::AppEnvironment<CatchingApp>("test_platform_grid", useGridSettings));

} // namespace

QString &gridtest::lastEventException()
{
    static QString text;
    return text;
}
