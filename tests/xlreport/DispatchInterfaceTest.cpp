/*
 * Drives the report classes through automation, as a client would: it looks them up in the
 * registry, creates them by id, puts their properties and calls Generate. The fixture's helpers
 * fill the database, run reports and read back the workbook, so results are judged by the file
 * written and by the DispatchException raised. The terms and the output file are put before
 * Generate, which receives just the database and the query. The last test also follows the server
 * library itself, from loaded to unloaded.
 */
#include "ReportFixture.h"
#include "ViewerScript.h"

#include "hvauto/PluginApi.h"
#include "hvreg/Registry.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <functional>

using namespace hvxlreport;
using hvauto::DispatchDriver;
using hvauto::DispatchException;
using hvauto::DispatchPtr;

namespace {

// RTLD_NOLOAD yields a handle only if the library is already in the process, so asking never loads
// it. A successful dlopen still adds a reference, which dlclose must give back; otherwise the
// probe itself would keep the library loaded. Afterwards the handle is only compared with null.
bool serverLoaded()
{
    void *h = dlopen(HV_XLREPORT_SERVER, RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

// A value that can't be read gives an empty string, so a missing registration shows up as a failed
// comparison instead of a null access.
QString hkcr(const QString &key)
{
    const auto v = hvreg::Registry::queryValue(hvreg::Hive::ClassesRoot, key, QString());
    return v ? v->toString() : QString();
}

} // namespace

using DispatchInterfaceTest = ReportTest;

TEST_F(DispatchInterfaceTest, BothClassesByProgIdAndClassIdWithTheirNames)
{
    const struct {
        const char *progId;
        const char *clsid;
        const char *name;
    } classes[] = {{kTimeReportProgId, kTimeReportClsid, "Time Report"},
                   {kExpenseReportProgId, kExpenseReportClsid, "Expense Report"}};
    for (const auto &c : classes) {
        EXPECT_EQ(hkcr(QString::fromLatin1(c.progId) + QStringLiteral("\\CLSID")), c.clsid);
        EXPECT_EQ(hkcr(QStringLiteral("CLSID\\%1\\InprocServer32").arg(QLatin1String(c.clsid))),
                  QFileInfo(QStringLiteral(HV_XLREPORT_SERVER)).absoluteFilePath());
        // The ProgID and the class id must both lead to the same class, which is told by its Name.
        for (const char *id : {c.progId, c.clsid}) {
            DispatchDriver report;
            QString error;
            ASSERT_TRUE(report.CreateDispatch(QString::fromLatin1(id), &error))
                << error.toStdString();
            EXPECT_EQ(report.GetProperty(kName).toString(), c.name) << id;
            // Name is read again after these puts, to show that none of the strings handed in
            // alters it.
            for (DispId put : {kUserName, kClientAlias, kProjectAlias, kActivityAlias,
                               kExpenseTypeAlias, kPaidByAlias, kVendorAlias})
                report.SetProperty(put, QStringLiteral("x"));
            EXPECT_EQ(report.GetProperty(kName).toString(), c.name) << id;
        }
    }
    // Members by name, through the C interface.
    DispatchDriver report;
    ASSERT_TRUE(report.CreateDispatch(QString::fromLatin1(kTimeReportProgId)));
    // The name is given in lower case here and in mixed case below: the lookup must ignore case.
    EXPECT_EQ(report.dispatch()->idOfName(QStringLiteral("ipemrikxlreport_generate")), kGenerate);
    EXPECT_EQ(report.dispatch()->idOfName(QStringLiteral("IPemrikXLReport_VendorAlias")),
              kVendorAlias);
}

TEST_F(DispatchInterfaceTest, MembersRefuseWhatTheyDoNotOffer)
{
    DispatchDriver report;
    ASSERT_TRUE(report.CreateDispatch(QString::fromLatin1(kExpenseReportProgId)));
    struct Case {
        const char *what;
        std::function<void()> call;
        std::int32_t status;
        std::int32_t code;
    };
    // Refusals come in two kinds. A member that exists but refuses the access raises
    // HV_DISP_E_EXCEPTION with a code of its own, such as 394 for reading a put-only string. A
    // wrong id, call kind or argument count is told by the status alone, with code 0. Generate is
    // a method, so putting to it fails just like an unknown id.
    const Case cases[] = {
        {"reading a put-only string", [&] { report.GetProperty(kClientAlias); },
         HV_DISP_E_EXCEPTION, 394},
        {"setting Name", [&] { report.SetProperty(kName, QStringLiteral("x")); },
         HV_DISP_E_EXCEPTION, 383},
        {"an unknown id", [&] { report.GetProperty(0x68030009); }, HV_DISP_E_MEMBERNOTFOUND, 0},
        {"Generate with one argument",
         [&] { report.InvokeHelper(kGenerate, hvauto::Method, {QStringLiteral("x")}); },
         HV_DISP_E_BADPARAMCOUNT, 0},
        {"Generate as a put",
         [&] { report.InvokeHelper(kGenerate, hvauto::PropertyPut, {QStringLiteral("x")}); },
         HV_DISP_E_MEMBERNOTFOUND, 0},
    };
    for (const Case &c : cases) {
        try {
            c.call();
            // Reached only if the call did not throw. The failure is recorded and the loop goes on
            // to the remaining cases.
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const DispatchException &e) {
            EXPECT_EQ(quint32(e.status()), quint32(c.status)) << c.what;
            EXPECT_EQ(e.code(), c.code) << c.what;
        }
    }
}

TEST_F(DispatchInterfaceTest, ALaterPutReplacesTheEarlierOne)
{
    addItem(QStringLiteral("tblClient"), QStringLiteral("Client"), QStringLiteral("Acme"),
            QStringLiteral("AC"));
    insert(QStringLiteral("tblTime"),
           {{QStringLiteral("StartTime"), when(1998, 3, 3, 9)},
            {QStringLiteral("EndTime"), when(1998, 3, 3, 10)},
            {QStringLiteral("ClientId"), 1}});
    // This is a copy, so emptying the user name here leaves the shared kTimeTerms unchanged for
    // other tests.
    auto puts = kTimeTerms;
    puts[kUserName] = QString(); // an empty name stays empty
    const QString out = file(QStringLiteral("out.xlsx"));
    DispatchDriver report;
    ASSERT_TRUE(report.CreateDispatch(QString::fromLatin1(kTimeReportProgId)));
    // Both early values are overwritten by the loop below. Had they survived, E2 would read
    // "First" and the title would begin with "Somebody"; the empty name leaves just "'s Time
    // Report".
    report.SetProperty(kClientAlias, QStringLiteral("First"));
    report.SetProperty(kUserName, QStringLiteral("Somebody"));
    for (auto it = puts.cbegin(); it != puts.cend(); ++it)
        report.SetProperty(it.key(), it.value());
    report.SetProperty(kOutputFile, out);
    report.InvokeHelper(kGenerate, hvauto::Method, {db(), timeReportSelect()});
    const auto x = read(out);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text("E2"), "Client");
    EXPECT_EQ(x->title(), "'s Time Report");
    EXPECT_FALSE(x->value("D3").isString());
}

TEST_F(DispatchInterfaceTest, GenerateFailuresAreAutomationErrors)
{
    const struct {
        const char *what;
        QString dbFile;
        QString query;
        int code;
    } cases[] = {
        {"missing database", file(QStringLiteral("missing.mdb")), timeReportSelect(), 3024},
        {"unknown table", QString(), QStringLiteral("SELECT * FROM tblNoSuchTable"), 3078},
        {"query without the columns", QString(),
         QStringLiteral("SELECT tblUser.UserName FROM "
                        "tblUser"),
         0},
    };
    // Gives the third query a row to return, so an empty result can't be the reason for its
    // failure.
    insert(QStringLiteral("tblUser"), {{QStringLiteral("UserName"), QStringLiteral("Ann")}});
    for (const auto &c : cases) {
        // Each case writes a workbook of its own, so one kept from an earlier case can't satisfy
        // the check below.
        const QString out = file(QStringLiteral("%1.xlsx").arg(QLatin1String(c.what)));
        const auto e = run(kTimeReportProgId, kTimeTerms, c.query, out, c.dbFile);
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(quint32(e->status()), quint32(HV_DISP_E_EXCEPTION)) << c.what;
        EXPECT_EQ(e->source(), "HoravantXL1") << c.what;
        EXPECT_FALSE(e->description().isEmpty()) << c.what;
        // The case marked 0 is the query that runs but lacks the report's columns, and it must
        // fail with 3265.
        if (c.code)
            EXPECT_EQ(e->code(), c.code) << c.what << ": " << e->description().toStdString();
        else
            EXPECT_EQ(e->code(), 3265) << c.what << ": " << e->description().toStdString();
        // What was made before the failure is kept: the workbook with its caption.
        const auto x = read(out);
        // This holds for the missing database too, so the workbook and its title must be made
        // before the database is opened.
        ASSERT_TRUE(x) << c.what;
        EXPECT_EQ(x->title(), "Ann's Time Report") << c.what;
    }
}

TEST_F(DispatchInterfaceTest, ReleasingWithoutGenerateLeavesNothingBehind)
{
    const QString tmp = file(QStringLiteral("tmp")); // TMPDIR, set by the fixture
    hvtest::TempDir viewerDir;
    ViewerScript viewer(viewerDir);
    {
        // The driver lives in this inner block so that the report is released before the checks
        // that follow.
        DispatchDriver report;
        ASSERT_TRUE(report.CreateDispatch(QString::fromLatin1(kTimeReportProgId)));
        report.SetProperty(kUserName, QStringLiteral("Ann"));
        // Without this check, the final one could pass merely because the library had never been
        // loaded.
        EXPECT_TRUE(serverLoaded());
    }
    EXPECT_TRUE(QDir(tmp).isEmpty());
    EXPECT_TRUE(viewer.opened(false).isEmpty());
    // No object and no factory is left: the library may go.
    hvauto::ClassRegistry::freeUnusedLibraries();
    // This depends on the whole process: a report object still held from an earlier test would
    // keep the library loaded and fail here.
    EXPECT_FALSE(serverLoaded());
}
