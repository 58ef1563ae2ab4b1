// The report server of Copy to Excel, registered by the program's start.
#include "desktop_app/ProgramRun.h"

#include "app/ReportServerRegistration.h"
#include "core/XLReportDriver.h"
#include "support/TestSupport.h"

#include "hvauto/ClassRegistry.h"
#include "hvauto/Dispatch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using apptest::ProgramHome;

namespace {

class ReportServerRegistration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ensureApplication();
        home = std::make_unique<ProgramHome>(dir.path());
    }

    static QString server()
    {
        return QFileInfo(QStringLiteral(HV_XLREPORT_SERVER)).canonicalFilePath();
    }
    static QString registered(const char *progId)
    {
        const auto reg = hvauto::ClassRegistry::lookUp(QString::fromLatin1(progId));
        return reg ? QFileInfo(reg->inprocServer).canonicalFilePath() : QString();
    }
    static bool loaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libhvxlreport.so");
    }
    QByteArray registryFile() const
    {
        return hvtest::fileBytes(home->path() + QStringLiteral("/.config/horavant/registry.reg"));
    }

    hvtest::TempDir dir;
    std::unique_ptr<ProgramHome> home;
};

TEST_F(ReportServerRegistration, BothReportClassesNameTheServerAndAreCreatable)
{
    ASSERT_TRUE(RegisterReportServer(server()));
    EXPECT_EQ(registered(CXLReportDriver::kTimeReportProgId), server());
    EXPECT_EQ(registered(CXLReportDriver::kExpenseReportProgId), server());
    EXPECT_TRUE(hvauto::ClassRegistry::createObject(
        QString::fromLatin1(CXLReportDriver::kTimeReportProgId)));
    hvauto::ClassRegistry::freeUnusedLibraries();
}

TEST_F(ReportServerRegistration, AStartWithTheServerRegisteredLoadsNothingAndWritesNothing)
{
    ASSERT_TRUE(RegisterReportServer(server()));
    hvauto::ClassRegistry::freeUnusedLibraries();
    ASSERT_FALSE(loaded());
    const QByteArray before = registryFile();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(RegisterReportServer(server()));
    EXPECT_FALSE(loaded());
    EXPECT_EQ(registryFile(), before);
}

TEST_F(ReportServerRegistration, AStaleOrMissingServer)
{
    // A registration naming another file is replaced.
    hvauto::ClassRegistration stale;
    stale.clsid = QStringLiteral("{6B59E8DA-0000-0000-0000-000000000000}");
    stale.progId = QString::fromLatin1(CXLReportDriver::kTimeReportProgId);
    stale.inprocServer = dir.file(QStringLiteral("old/libhvxlreport.so"));
    ASSERT_TRUE(hvauto::ClassRegistry::registerClass(stale));
    EXPECT_TRUE(RegisterReportServer(server()));
    EXPECT_EQ(registered(CXLReportDriver::kTimeReportProgId), server());
    hvauto::ClassRegistry::freeUnusedLibraries();
    // No library, no registration and no message.
    EXPECT_FALSE(RegisterReportServer(dir.file(QStringLiteral("none/libhvxlreport.so"))));
    EXPECT_FALSE(RegisterReportServer(QString()));
    // The build's own server is found beside a program that has no installed one.
    EXPECT_EQ(ReportServerLibrary(dir.path()), server());
}

TEST_F(ReportServerRegistration, TheProgramsStartRegistersIt)
{
    ASSERT_TRUE(registered(CXLReportDriver::kTimeReportProgId).isEmpty());
    apptest::ProgramRun run(*home, {QStringLiteral("newuser ok")});
    ASSERT_TRUE(run.waitFor(QStringLiteral("running"))) << run.all().toStdString();
    ASSERT_TRUE(run.terminate());
    EXPECT_EQ(registered(CXLReportDriver::kTimeReportProgId), server());
    EXPECT_EQ(registered(CXLReportDriver::kExpenseReportProgId), server());
}

} // namespace
