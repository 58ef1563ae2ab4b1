// The desktop program's driver and its Copy to Excel steps against the real report server.
#include "ReportFixture.h"
#include "ViewerScript.h"

#include "core/CopyToExcel.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/XLReportDriver.h"

#include "hvauto/DispatchTable.h"

#include <dlfcn.h>

using namespace hvxlreport;

namespace {

// Records every call, for checking the ids the driver sends against the server's.
class Recorder : public hvauto::DispatchTable
{
public:
    // The kind tells a property being set from a method being called; the arguments are kept in
    // the order they were passed.
    struct Call {
        hvauto::DispId id;
        int kind;
        QVariantList args;
    };
    // Gives back an empty value for any call, which is enough here because the test looks only at
    // what was sent.
    QVariant invoke(hvauto::DispId id, int kind, const QVariantList &args) override
    {
        calls.push_back({id, kind, args});
        return QVariant();
    }
    std::vector<Call> calls;
};

bool serverLoaded()
{
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already in the process.
    // That handle still counts as a reference, so it has to be closed, or the check itself would
    // keep the server loaded.
    void *h = dlopen(HV_XLREPORT_SERVER, RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

// Sets the program's user name and terms, and catches its message boxes so that no test waits for
// someone to press a button.
class XLReportDriverTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The Copy to Excel functions get only a database and a query as arguments. The name and
        // terms reach the report through these globals, so they must be set before the functions
        // are called.
        g_strUserName = QStringLiteral("Carol");
        g_strAliasClient = QStringLiteral("Customer");
        g_strAliasProject = QStringLiteral("Job");
        g_strAliasActivity = QStringLiteral("Task");
        g_strAliasExpenseType = QStringLiteral("Kind");
        g_strAliasPaidby = QStringLiteral("Account");
        g_strAliasPayee = QStringLiteral("Payee");
        // The handler captures this fixture. TearDown has to put the previous one back, or a later
        // message box would call into a destroyed object.
        m_previous = SetMessageBoxHandler([this](const QString &text, unsigned type) {
            messages << text;
            types << type;
            return int(IDOK);
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    QStringList messages;
    QList<unsigned> types;

private:
    MessageBoxHandler m_previous;
};

} // namespace

TEST_F(XLReportDriverTest, TypedOperationsUseTheServersDispatchIds)
{
    // Takes the server's place behind the driver, so no report is made and any short text will do
    // as an argument. The test keeps its own pointer to read the calls afterwards.
    auto recorder = std::make_shared<Recorder>();
    CXLReportDriver driver;
    driver.AttachDispatch(recorder);
    driver.SetUserName(QStringLiteral("u"));
    driver.SetClientAlias(QStringLiteral("c"));
    driver.SetProjectAlias(QStringLiteral("p"));
    driver.SetActivityAlias(QStringLiteral("a"));
    driver.SetExpenseTypeAlias(QStringLiteral("e"));
    driver.SetPaidByAlias(QStringLiteral("b"));
    driver.SetVendorAlias(QStringLiteral("v"));
    driver.Generate(QStringLiteral("db"), QStringLiteral("select"));
    const std::pair<DispId, QVariantList> expected[] = {
        {kUserName, {"u"}},      {kClientAlias, {"c"}},        {kProjectAlias, {"p"}},
        {kActivityAlias, {"a"}}, {kExpenseTypeAlias, {"e"}},   {kPaidByAlias, {"b"}},
        {kVendorAlias, {"v"}},   {kGenerate, {"db", "select"}}};
    // The sizes must agree before the loop, which indexes expected by the recorder's count.
    ASSERT_EQ(recorder->calls.size(), std::size(expected));
    for (size_t i = 0; i < recorder->calls.size(); ++i) {
        EXPECT_EQ(recorder->calls[i].id, expected[i].first) << i;
        // Only the last call, Generate, is a method; the seven before it set properties.
        EXPECT_EQ(recorder->calls[i].kind,
                  i + 1 < recorder->calls.size() ? hvauto::PropertyPut : hvauto::Method)
            << i;
        EXPECT_EQ(recorder->calls[i].args, expected[i].second) << i;
    }
}

// Follows the terms all the way from the globals through driver and server to the workbook that
// the viewer is given.
TEST_F(XLReportDriverTest, CopyToExcelShowsTheUsersTermsInTheReport)
{
    addItem(QStringLiteral("tblClient"), QStringLiteral("Client"), QStringLiteral("Acme"),
            QStringLiteral("AC"));
    // ClientId 1 relies on Acme having received the id 1 just above.
    insert(QStringLiteral("tblTime"),
           {{QStringLiteral("StartTime"), when(1998, 3, 3, 9)},
            {QStringLiteral("EndTime"), when(1998, 3, 3, 10)},
            {QStringLiteral("ClientId"), 1}});
    hvtest::TempDir viewerDir;
    ViewerScript viewer(viewerDir);
    ASSERT_TRUE(CopyTimeReportToExcel(db(), timeReportSelect()));
    // opened() waits for the script's log line, which is written after the copy, so the copy can
    // be read from here on. One path means the viewer was started once.
    ASSERT_EQ(viewer.opened().size(), 1);
    const auto x = read(viewer.copy());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), "Carol's Time Report");
    EXPECT_EQ(x->text("E2"), "Customer");
    EXPECT_EQ(x->text("G2"), "Job");
    EXPECT_EQ(x->text("I2"), "Task");
    EXPECT_EQ(x->text("D3"), "Carol");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(XLReportDriverTest, CopyToExcelOfExpensesPutsItsFiveTerms)
{
    hvtest::TempDir viewerDir;
    ViewerScript viewer(viewerDir);
    // No expense is added, as the headings in row 2 are enough to show the terms.
    ASSERT_TRUE(CopyExpenseReportToExcel(db(), expenseReportSelect()));
    ASSERT_EQ(viewer.opened().size(), 1);
    const auto x = read(viewer.copy());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), "Carol's Expense Report");
    const std::pair<const char *, const char *> headings[] = {
        {"D2", "Kind"}, {"F2", "Account"}, {"H2", "Payee"}, {"J2", "Customer"}, {"L2", "Job"}};
    for (const auto &[cell, text] : headings)
        EXPECT_EQ(x->text(cell), text) << cell;
}

// With the server unregistered the report object can't be created. Both functions then return
// false and show a message instead of throwing.
TEST_F(XLReportDriverTest, WithoutTheServerTheUserIsToldOnce)
{
    ASSERT_TRUE(hvauto::ClassRegistry::unregisterServer(HV_XLREPORT_SERVER));
    EXPECT_FALSE(CopyTimeReportToExcel(db(), timeReportSelect()));
    EXPECT_FALSE(CopyExpenseReportToExcel(db(), expenseReportSelect()));
    // Two commands were run, so one message each makes two.
    EXPECT_EQ(messages, QStringList({"Can't create Excel report!", "Can't create Excel report!"}));
    EXPECT_EQ(types, QList<unsigned>({MB_OK, MB_OK}));
}

TEST_F(XLReportDriverTest, AFailureLeavesTheCommandAndReleasesTheReport)
{
    hvtest::TempDir viewerDir;
    ViewerScript viewer(viewerDir);
    try {
        // The server is there but the database isn't, so the failure comes from the report run and
        // not from creating the object.
        CopyTimeReportToExcel(file(QStringLiteral("gone.mdb")), timeReportSelect());
        FAIL() << "no exception";
    } catch (const hvauto::DispatchException &e) {
        EXPECT_EQ(e.code(), 3024);
        EXPECT_FALSE(e.description().isEmpty());
    }
    // The exception alone carries this failure; the message box belongs to the case where no
    // report object could be made.
    EXPECT_TRUE(messages.isEmpty());
    // The report object went with the driver: nothing holds the server any more.
    hvauto::ClassRegistry::freeUnusedLibraries();
    EXPECT_FALSE(serverLoaded());
}
