// The built program: it registers the conduit as soon as it starts, before anyone answers
// its sheet.
#include "ConfigTestSupport.h"
#include "FreshRegistry.h"

#include "hvreg/Registry.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace cfgtest;

// Each test on a registry file of its own, also when all run in one process.
class Program : public FreshRegistry
{};

TEST_F(Program, RegistersTheConduitBeforeTheSheetIsAnswered)
{
    struct Case {
        QStringList arguments;
        std::function<bool()> registered;
    };
    const QString ini = QFileInfo(hvreg::Registry::filePath()).absolutePath() + "/PILOT.INI";
    const Case cases[] = {
        {{}, [] { return value(kHotSync + "\\Application0", "Remote0") == sz("TimeDB-PEMRIK"); }},
        {{"--win32s"},
         [ini] {
             QFile f(ini);
             return f.open(QIODevice::ReadOnly) && f.readAll().contains("Name=Horvtrak");
         }},
    };
    installHotSync();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(" ").toStdString());
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(HV_BINARY_DIR "/config/hvConfig"), c.arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
        const QDeadlineTimer deadline(15000);
        while (!c.registered() && !deadline.hasExpired())
            QTest::qWait(20);
        EXPECT_TRUE(c.registered());
        EXPECT_EQ(program.state(), QProcess::Running) << "the sheet should still be waiting";
        program.kill();
        program.waitForFinished(10000);
    }
}
