// Purge... and Copy to Excel: both act on exactly the selection the grid shows.
#include "desktop_timeview/TimeViewFixture.h"

#include "desktop_ui/uitest/CopyingViewer.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "platform_spreadsheet/reader/XlsxContent.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

#include "hvauto/ClassRegistry.h"

#include <QCoreApplication>

namespace timeview {
namespace {

// Drives the time overview's purge and its copy to a workbook, and checks that both work on the
// rows listed, not on the filter texts as they stand. Each purge test fills the database, opens a
// date range and queues an answer to the confirmation before it sends the command, which runs that
// dialog. Results are read from the grid and straight from the tables, so a row gone from the list
// but left in the database is noticed. The workbook fixture builds on the purge one and adds a
// report server and a viewer.
class OverviewPurge : public TimeView
{
protected:
    void addEntries()
    {
        // acme-1 and beta get a tblSync row, and acme-1 alone has extras in tblTimeAux. acme-april
        // shares its client with the first two and differs by month, so it tests the date range
        // apart from the client filter.
        m_acme1 = add({"acme-1", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "Acme", "", "", "", false,
                       false, true, false, true});
        m_acme2 = add({"acme-2", at(1998, 3, 3, 9), at(1998, 3, 3, 10), "Acme"});
        m_beta = add({"beta", at(1998, 3, 4, 9), at(1998, 3, 4, 10), "Beta", "", "", "", false,
                      false, true});
        m_april = add({"acme-april", at(1998, 4, 2, 9), at(1998, 4, 2, 10), "Acme"});
    }
    // Answers the purge confirmation with a typed text.
    std::shared_ptr<hvuitest::ModalAnswer> confirmWith(const QString &typed)
    {
        return hvuitest::OnNextModal([typed](QWidget *dlg) {
            hvuitest::TypeInto(dlg, IDC_CONFIRM_TEXT, typed);
            hvuitest::Click(dlg, IDOK);
        });
    }
    long long entries() { return count(QStringLiteral("SELECT count(*) FROM tblTime")); }

    qint64 m_acme1 = 0, m_acme2 = 0, m_beta = 0, m_april = 0;
};

TEST_F(OverviewPurge, PurgeDeletesExactlyWhatIsListedWithItsMarks)
{
    addEntries();
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    setText(IDC_FILTER_CLIENT, QStringLiteral("acme"));
    search();
    ASSERT_EQ(references(), QStringList({"acme-1", "acme-2"}));
    // Texts changed without Search do not count.
    setText(IDC_FILTER_CLIENT, QStringLiteral("Beta"));
    auto answer = confirmWith(QStringLiteral("yes"));
    command(IDC_PURGE);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(references(), QStringList());
    EXPECT_EQ(countText(), QStringLiteral("0 items found"));
    // TimeId identifies the row, so a null here means that the row itself is gone.
    EXPECT_TRUE(timeField(m_acme1, QStringLiteral("TimeId")).isNull());
    EXPECT_TRUE(timeField(m_acme2, QStringLiteral("TimeId")).isNull());
    EXPECT_FALSE(timeField(m_beta, QStringLiteral("TimeId")).isNull());
    EXPECT_FALSE(timeField(m_april, QStringLiteral("TimeId")).isNull());
    // There is one text per tblSync row, ending in the deleted flag, the dirty bits and the
    // deleting user, or a dash for no user. Purged acme-1 ends in 1 1 and the user's id; beta,
    // which was not listed, keeps 0 0 and a dash.
    const QStringList marks = syncMarks();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_TRUE(marks.at(0).endsWith(QStringLiteral(" 1 1 %1").arg(m_userId)))
        << marks.at(0).toStdString();
    EXPECT_TRUE(marks.at(1).endsWith(QLatin1String(" 0 0 -")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblTimeAux")), 1) << "the extras stay";
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(OverviewPurge, OnlyTheWordConfirmsAndAFailureRollsEverythingBack)
{
    addEntries();
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    // The word is compared whole, so a trailing blank fails. Case does not matter: yes and YES
    // both pass in these tests.
    for (const char *typed : {"Y", "Yes ", ""}) {
        auto answer = confirmWith(QString::fromLatin1(typed));
        command(IDC_PURGE);
        EXPECT_TRUE(answer->done);
        EXPECT_EQ(entries(), 4) << typed;
    }
    // The last entry of the list cannot go: nothing goes, and no mark stays.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("CREATE TRIGGER trHeld BEFORE DELETE ON tblTime WHEN OLD.Reference = 'beta' "
                       "BEGIN SELECT RAISE(ABORT, 'held by another program'); END;"));
    // SQLite's ABORT undoes just the statement that failed. What earlier statements deleted or
    // marked comes back only if the whole transaction is rolled back, which the checks below ask
    // for.
    auto answer = confirmWith(QStringLiteral("YES"));
    command(IDC_PURGE);
    ASSERT_TRUE(answer->done);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(QLatin1String("CTimeOverview::OnPurge() ")))
        << m_boxes->lastText().toStdString();
    EXPECT_EQ(entries(), 4);
    for (const QString &mark : syncMarks())
        EXPECT_TRUE(mark.endsWith(QLatin1String(" 0 0 -"))) << mark.toStdString();
    EXPECT_EQ(rows(), 3);
    EXPECT_FALSE(m_doc->m_db.workspace()->InTransaction());
}

TEST_F(OverviewPurge, PurgeTakesTheRowsTheGridWroteAndTypedQuotes)
{
    addEntries();
    add({"quoted", at(1998, 3, 6, 9), at(1998, 3, 6, 10), "OBrien"});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    setText(IDC_FILTER_CLIENT, QStringLiteral("O\"B"));
    search();
    ASSERT_EQ(references(), QStringList({"quoted"}));
    // A row added by New is listed (without a date yet) and goes with the rest.
    command(ID_EDIT_NEW);
    // The new row has no start yet, so a fresh query for March would miss it; the purge has to go
    // by the listed rows.
    ASSERT_EQ(rows(), 2);
    auto answer = confirmWith(QStringLiteral("yes"));
    command(IDC_PURGE);
    ASSERT_TRUE(answer->done);
    // Six entries less the two listed leave the four of addEntries.
    EXPECT_EQ(entries(), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblTime WHERE Reference = 'quoted' OR "
                                   "StartTime IS NULL")),
              0);
}

// The report server, registered for the test, writes the workbook and hands it to a viewer that
// keeps a copy.
class OverviewCopyToExcel : public OverviewPurge
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a failed registration
        // cannot lead to workbook() being called on an empty m_viewer.
        OverviewPurge::SetUp();
        ASSERT_TRUE(hvauto::ClassRegistry::registerServer(QStringLiteral(HV_XLREPORT_SERVER)));
        m_viewer.emplace(m_dir);
    }
    std::optional<hvtest::XlsxContent> workbook() { return m_viewer->workbook(); }
    std::optional<hvuitest::CopyingViewer> m_viewer;
};

TEST_F(OverviewCopyToExcel, TheWorkbookHoldsTheListedEntries)
{
    addEntries();
    add({"quoted", at(1998, 3, 6, 9), at(1998, 3, 6, 11, 30), "OBrien"});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    setText(IDC_FILTER_CLIENT, QStringLiteral("O\"B"));
    search();
    ASSERT_EQ(references(), QStringList({"quoted"}));
    command(ID_TOOLS_COPY_TO_EXCEL);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    const auto x = workbook();
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), QStringLiteral("tester's Time Report"));
    // Row 3 holds the one listed entry, whose 9:00 to 11:30 gives 2.5 hours in M3. The grand total
    // following at once in row 4 shows that the unlisted entries were left out.
    EXPECT_EQ(x->text(QStringLiteral("E3")), QStringLiteral("O\"Brien & Sons"));
    EXPECT_EQ(x->text(QStringLiteral("K3")), QStringLiteral("quoted"));
    EXPECT_NEAR(x->number(QStringLiteral("M3")), 2.5, 1e-9);
    EXPECT_EQ(x->text(QStringLiteral("L4")), QStringLiteral("Grand total"));
}

TEST_F(OverviewCopyToExcel, WithoutTheServerTheUserIsTold)
{
    // SetUp has just registered the server, so it has to be taken away again before the command
    // runs.
    ASSERT_TRUE(hvauto::ClassRegistry::unregisterServer(QStringLiteral(HV_XLREPORT_SERVER)));
    open();
    command(ID_TOOLS_COPY_TO_EXCEL);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), QStringLiteral("Can't create Excel report!"));
}

} // namespace
} // namespace timeview
