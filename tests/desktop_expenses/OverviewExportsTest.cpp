// The expense overview's Purge..., QIF export, Timeslips export and Copy to Excel: each acts on
// exactly the expenses the grid lists, typed quotes included.
#include "desktop_expenses/ExpensesFixture.h"

#include "desktop_ui/uitest/CopyingViewer.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "platform_spreadsheet/reader/XlsxContent.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

#include "hvauto/ClassRegistry.h"
#include "hvreg/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace expenses {
namespace {

// Seeds four expenses, narrows the list to two of them through the date range and the client text,
// then runs one command and compares the database, the written files or the workbook with that
// list. The commands open modal dialogs, so a test installs its answer first (confirmWith,
// choose), then calls command(), and afterwards checks the answer's done flag. OverviewCopyToExcel
// adds a registered report server and a viewer from which the finished workbook is read.
class OverviewExports : public Expenses
{
protected:
    // Four expenses; the March ones of "O"Brien & Sons" and Acme are listed with the client
    // text "O"B" typed.
    void addExpenses()
    {
        // 10.0 at rate 2.0 gives the 20.00 that the QIF and workbook tests expect. Like the acme
        // entry it is on the handheld, so tblSync holds exactly two marks.
        m_quoted = add({.purpose = "quoted",
                        .when = at(1998, 3, 2),
                        .amount = 10.0,
                        .type = "Meals",
                        .account = "Visa",
                        .payee = "Hilton",
                        .client = "OBrien",
                        .currency = "EUR",
                        .rate = 2.0,
                        .onHandheld = true});
        // Listed but not on the handheld: the purge has to delete it although it has no mark to
        // set.
        m_cash = add({.purpose = "cash",
                      .when = at(1998, 3, 3),
                      .amount = 5.0,
                      .account = "Cash",
                      .client = "OBrien"});
        // Falls in March and shares the Visa account with the quoted entry, so only the client
        // text keeps it out of a purge or of Visa.QIF.
        m_acme = add({.purpose = "acme",
                      .when = at(1998, 3, 4),
                      .amount = 7.0,
                      .account = "Visa",
                      .client = "Acme",
                      .onHandheld = true});
        // Has the matching client, so only the date range keeps it out.
        m_april =
            add({.purpose = "april", .when = at(1998, 4, 2), .amount = 1.0, .client = "OBrien"});
    }
    void listQuoted()
    {
        open(QDate(1998, 3, 1), QDate(1998, 3, 31));
        // The typed text is O"B, a prefix of O"Brien & Sons. Acme fails this text and april fails
        // the range, which leaves two rows.
        setText(IDC_EXPENSE_FILTER_CLIENT, QStringLiteral("O\"B"));
        search();
        ASSERT_EQ(purposes(), QStringList({"quoted", "cash"}));
    }
    std::shared_ptr<hvuitest::ModalAnswer> confirmWith(const QString &typed)
    {
        // The lambda runs after this function has returned, so it holds its own copy of the text.
        return hvuitest::OnNextModal([typed](QWidget *dlg) {
            hvuitest::TypeInto(dlg, IDC_CONFIRM_TEXT, typed);
            hvuitest::Click(dlg, IDOK);
        });
    }
    // Chooses a folder or a file in the next file dialog.
    static std::shared_ptr<hvuitest::ModalAnswer> choose(const QString &path, bool folder)
    {
        return hvuitest::OnNextModal([path, folder](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            if (folder)
                dialog->setDirectory(path);
            else
                dialog->selectFile(path);
            // QFileDialog declares accept() protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own accept() still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
    }
    long long expenses() { return count(QStringLiteral("SELECT count(*) FROM tblExpense")); }

    // ExpenseIds, 0 until addExpenses() has run.
    qint64 m_quoted = 0, m_cash = 0, m_acme = 0, m_april = 0;
};

TEST_F(OverviewExports, PurgeDeletesExactlyWhatIsListedWithItsMarks)
{
    addExpenses();
    listQuoted();
    // Taken before the purge, to be compared with the marks it leaves.
    const QStringList before = syncMarks();
    // The word counts in either letter case: "yes" here, "YES" in the next test.
    auto answer = confirmWith(QStringLiteral("yes"));
    command(IDC_EXPENSE_PURGE);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    EXPECT_EQ(expenses(), 2);
    EXPECT_TRUE(expenseField(m_quoted, QStringLiteral("ExpenseId")).isNull());
    EXPECT_FALSE(expenseField(m_acme, QStringLiteral("ExpenseId")).isNull());
    EXPECT_FALSE(expenseField(m_april, QStringLiteral("ExpenseId")).isNull());
    // The quoted entry's mark is set deleted, the Acme one is not.
    const QStringList after = syncMarks();
    // The purge sets marks and removes none, so both rows are still there, in the order in which
    // the expenses were added.
    ASSERT_EQ(after.size(), 2);
    // The text is "SyncId Deleted DirtyBits UserId", so " 1 1 " means both deleted and dirty.
    EXPECT_TRUE(after.at(0).contains(QStringLiteral(" 1 1 "))) << after.at(0).toStdString();
    EXPECT_EQ(after.at(1), before.at(1));
    EXPECT_EQ(rows(), 0);
}

TEST_F(OverviewExports, PurgeNeedsTheWordAndAFailureRollsBothBack)
{
    addExpenses();
    listQuoted();
    // The first letter alone is not enough: all four expenses stay.
    auto answer = confirmWith(QStringLiteral("Y"));
    command(IDC_EXPENSE_PURGE);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(expenses(), 4);

    const QStringList marks = syncMarks();
    // RAISE(ABORT) undoes only the failing statement. A mark set by another statement goes back
    // only when the whole transaction is rolled back, which the comparison of the marks checks.
    hvtest::RawDb(m_path).exec(QStringLiteral("CREATE TRIGGER nodelete BEFORE DELETE ON tblExpense "
                                              "BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    answer = confirmWith(QStringLiteral("YES"));
    command(IDC_EXPENSE_PURGE);
    EXPECT_TRUE(answer->done);
    // The boxes were not cleared in between, so a count of one also shows that the refused purge
    // said nothing.
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(QStringLiteral("CExpenseOverview::OnPurge() ")))
        << m_boxes->lastText().toStdString();
    EXPECT_EQ(expenses(), 4);
    EXPECT_EQ(syncMarks(), marks);
}

TEST_F(OverviewExports, QifFilesHoldTheListedExpensesByAccount)
{
    addExpenses();
    listQuoted();
    const QString folder = m_dir.file(QStringLiteral("qif"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // An older QIF file in the chosen folder; it has to be gone after the export.
    hvtest::writeFile(folder + QStringLiteral("/Old.QIF"), "old\r\n");
    auto answer = choose(folder, true);
    command(ID_TOOLS_QIF_EXPORT);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(m_boxes->lastText(), QStringLiteral("Exported 2 records to QIF files."));
    // One file for each account among the listed expenses, named after it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"Cash.QIF", "Visa.QIF"}));
    const QByteArray visa = hvtest::fileBytes(folder + QStringLiteral("/Visa.QIF"));
    EXPECT_TRUE(visa.contains("quoted")) << visa.toStdString();
    EXPECT_TRUE(visa.contains("T-20.00\r\n")) << "converted by its rate: " << visa.toStdString();
    // The acme expense is on Visa too, so a file built from the account alone would contain it.
    EXPECT_FALSE(visa.contains("acme"));
    EXPECT_TRUE(hvtest::fileBytes(folder + QStringLiteral("/Cash.QIF")).contains("cash"));

    // A cancelled folder choice exports nothing.
    m_boxes->clear();
    // The boxes were cleared just before, so a count of zero means that not even a record count is
    // reported.
    answer = hvuitest::RejectNextModal();
    command(ID_TOOLS_QIF_EXPORT);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(OverviewExports, TimeslipsFileHoldsTheListedExpensesAndItsPathIsRemembered)
{
    addExpenses();
    listQuoted();
    const QString path = m_dir.file(QStringLiteral("ts-expense.txt"));
    // The answer for the name dialog is installed before the file dialog is accepted, so it is in
    // place when the export opens that dialog.
    auto answer = hvuitest::OnNextModal([path](QWidget *w) {
        // The export asks the name next, once the file is chosen.
        hvuitest::OnNextModal([](QWidget *name) {
            hvuitest::TypeInto(name, IDC_EXPORT_NAME, QStringLiteral("nick"));
            hvuitest::Click(name, IDOK);
        });
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    command(ID_TOOLS_TIMESLIPS_EXPORT);
    EXPECT_TRUE(answer->done);
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return QFile::exists(path); }));
    const QByteArray bytes = hvtest::fileBytes(path);
    EXPECT_TRUE(bytes.contains("quoted")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("cash"));
    EXPECT_FALSE(bytes.contains("acme"));
    EXPECT_FALSE(bytes.contains("april"));
    EXPECT_EQ(hvreg::Profile::GetProfileString(QStringLiteral("Data"),
                                               QStringLiteral("TSExpenseExportFile"), QString()),
              path);
}

class OverviewCopyToExcel : public OverviewExports
{
protected:
    void SetUp() override
    {
        OverviewExports::SetUp();
        // A fatal failure in SetUp() makes GoogleTest skip the test body.
        ASSERT_TRUE(hvauto::ClassRegistry::registerServer(QStringLiteral(HV_XLREPORT_SERVER)));
        m_viewer.emplace(m_dir);
    }
    std::optional<hvtest::XlsxContent> workbook() { return m_viewer->workbook(); }
    // Built in SetUp() once the server is registered. As a member of the derived class it is
    // destroyed before the fixture's m_dir, which it was given.
    std::optional<hvuitest::CopyingViewer> m_viewer;
};

TEST_F(OverviewCopyToExcel, TheWorkbookHoldsTheListedExpensesInTheGridsOrder)
{
    addExpenses();
    listQuoted();
    command(ID_TOOLS_COPY_TO_EXCEL);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    const auto x = workbook();
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), QStringLiteral("tester's Expense Report"));
    // Row 2 holds the headings, so the first listed expense is in row 3.
    EXPECT_EQ(x->text(QStringLiteral("D2")), QStringLiteral("Expense Type"));
    // The quote and the ampersand have to survive the way through the workbook's XML.
    EXPECT_EQ(x->text(QStringLiteral("J3")), QStringLiteral("O\"Brien & Sons"));
    EXPECT_EQ(x->text(QStringLiteral("N3")), QStringLiteral("quoted"));
    EXPECT_EQ(x->text(QStringLiteral("N4")), QStringLiteral("cash"));
    // The converted amount: 10.0 times 2.0.
    EXPECT_NEAR(x->number(QStringLiteral("S3")), 20.0, 1e-9);
    // Two expenses fill rows 3 and 4; text in row 5 would be an entry the grid does not list.
    EXPECT_TRUE(x->text(QStringLiteral("N5")).isEmpty())
        << x->text(QStringLiteral("N5")).toStdString();
}

TEST_F(OverviewCopyToExcel, WithoutTheServerTheUserIsTold)
{
    // Takes back the registration made in SetUp().
    ASSERT_TRUE(hvauto::ClassRegistry::unregisterServer(QStringLiteral(HV_XLREPORT_SERVER)));
    // No expense was added, so the message comes with an empty list too.
    open();
    command(ID_TOOLS_COPY_TO_EXCEL);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), QStringLiteral("Can't create Excel report!"));
}

} // namespace
} // namespace expenses
