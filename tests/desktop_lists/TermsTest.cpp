// Terms changed in the preferences rename the tree, the menus, the lists' labels and the time
// overview's columns; the time reporting choice reaches the overview's durations.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/ControlIds.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SelectionTree.h"
#include "ui/framework/CommandActions.h"
#include "ui/framework/FrameworkIds.h"
#include "ui/framework/PropertyPage.h"
#include "ui/framework/PropertySheet.h"
#include "ui/grids/TimeGrid.h"
#include "ui/lists/ProjectList.h"
#include "ui/overviews/TimeOverview.h"

#include "hvdb/Value.h"

#include "hvreg/Profile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace liststest;

namespace {

// Runs the whole main frame and changes settings through its Options command, then checks that the
// open windows follow without being reopened. Both tests set the globals and the "LastView" entry
// first, because the frame picks its right-hand view from that entry. The handler for the modal
// sheet is registered before the command is triggered, and the events are processed afterwards,
// since the frame posts its requery.
class Terms : public ListsFixture
{};

// Takes only the top level of the tree, in the order shown, so the result can be compared with one
// flat list.
QStringList treeTexts(CMainFrame &frame)
{
    QStringList texts;
    QTreeWidget *tree = frame.GetSelectionTree()->GetTreeCtrl();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

TEST_F(Terms, OptionsRenameTheTreeTheMenusAndTheListLabels)
{
    // The terms are globals that another test may have changed, so each one is set to a known
    // text.
    g_strAliasClient = QStringLiteral("Client");
    g_strAliasProject = QStringLiteral("Project");
    g_strAliasActivity = QStringLiteral("Activity");
    g_strAliasExpenseType = QStringLiteral("Expense Type");
    g_strAliasPaidby = QStringLiteral("Account");
    g_strAliasPayee = QStringLiteral("Payee");
    // Has to be written before the frame is created; the cast to CProjectList below fails if the
    // frame opened another view.
    hvreg::Profile::WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("LastView"),
                                    IDV_PROJECTS);
    CMainFrame frame(m_doc.get());
    frame.GetSelectionTree()->FillTree();
    frame.ApplyTermsToMenus();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto *projects = dynamic_cast<CProjectList *>(frame.GetRightView());
    ASSERT_NE(projects, nullptr);
    // The pointer is kept while the sheet runs and read again at the end, which shows that the
    // label of the open view itself was changed.
    auto *label = qobject_cast<QLabel *>(projects->GetDlgItem(IDC_PROJECT_LIST_CLIENT_LABEL));
    EXPECT_EQ(label->text(), u"Client:");

    auto answer = hvuitest::OnNextModal([](QWidget *w) {
        auto *sheet = qobject_cast<CPropertySheet *>(w);
        // Changes three of the terms and leaves the others alone, so the checks below can tell
        // renamed entries from untouched ones.
        for (const auto &[id, text] :
             {std::pair{IDC_TERM_CLIENT, "Patient"}, std::pair{IDC_TERM_PROJECT, "Visit"},
              std::pair{IDC_TERM_PAYEE, "Vendor"}})
            qobject_cast<QComboBox *>(sheet->GetPage(0)->GetDlgItem(id))
                ->setEditText(QString::fromLatin1(text));
        hvuitest::Click(sheet, IDOK);
    });
    QAction *options = frame.FindCommandAction(ID_TOOLS_OPTIONS);
    ASSERT_NE(options, nullptr);
    // Brings the action's enabled state up to date first, because triggering a disabled QAction
    // does nothing.
    UpdateCommandActions({options}, &frame);
    ASSERT_TRUE(options->isEnabled());
    options->trigger();
    QApplication::processEvents(); // the requery the frame posts
    // The handler must have run: without the sheet the old texts would still be in place and the
    // failures below would mislead.
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(answer->windowTitle, u"Preferences");

    // "Patient", "Visit" and "Vendor" are the new terms. "Activity", "Expense Type" and "Account"
    // keep theirs, and "Time", "Expense" and "Currency" do not depend on a term.
    EXPECT_EQ(treeTexts(frame),
              QStringList({"Time", "Expense", "Patient", "Visit", "Activity", "Expense Type",
                           "Account", "Vendor", "Currency"}));
    // The entries put the term into different patterns: alone, followed by "List", or followed by
    // "&List", where the mnemonic has to survive the renaming. "Activity List" stands for a term
    // that was not changed.
    const struct {
        int id;
        const char *text;
    } menus[] = {
        {ID_FILE_NEW_CLIENT, "Patient"},       {ID_VIEW_CLIENTS, "Patient List"},
        {ID_VIEW_PROJECTS, "Visit List"},      {ID_VIEW_VENDORS, "Vendor List"},
        {ID_VIEW_ACTIVITIES, "Activity List"}, {ID_REPORTS_CLIENT_LIST_SIMPLE, "Patient &List"}};
    for (const auto &m : menus) {
        QAction *action = frame.FindCommandAction(m.id);
        ASSERT_NE(action, nullptr) << m.id;
        EXPECT_EQ(action->text(), QString::fromLatin1(m.text)) << m.id;
    }
    EXPECT_EQ(label->text(), u"Patient:");
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(Terms, OptionsRenameTheTimeOverviewsColumnAndShowDecimalHours)
{
    // One entry of 1:45 in the overview's dates.
    const hvdb::OleDate start = hvdb::OleDate::fromDateTime(QDateTime({1998, 3, 16}, {9, 0}));
    // From 9:00 to 10:45 are 105 minutes, which is 1:45 as a time and 105 / 60 = 1.75 as decimal
    // hours.
    const hvdb::OleDate end = hvdb::OleDate::fromDateTime(QDateTime({1998, 3, 16}, {10, 45}));
    // The times are stored as days with a fraction. Nine decimals are much finer than a second,
    // which is about 0.0000116 of a day, so the minutes survive the way through the text.
    m_raw->exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, Reference) "
                               "VALUES (%1, %2, %3, 'visit')")
                    .arg(m_userId)
                    .arg(start.days, 0, 'f', 9)
                    .arg(end.days, 0, 'f', 9));
    // The overview shows the entries between the document's dates, so the range has to include 16
    // March.
    m_doc->m_dtBeginDate = hvdb::OleDate::fromDate(QDate(1998, 3, 1));
    m_doc->m_dtEndDate = hvdb::OleDate::fromDate(QDate(1998, 3, 31));
    g_strAliasClient = QStringLiteral("Client");
    g_bTimeAsDecimal = false;
    // Rounding and minimum are switched off with 0, so that the duration shown is exactly the one
    // entered.
    g_nRoundTime = 0;
    g_nMinimumTime = 0;
    hvreg::Profile::WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("LastView"),
                                    IDV_TIME_ENTRIES);
    CMainFrame frame(m_doc.get());
    frame.GetSelectionTree()->FillTree();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto *overview = dynamic_cast<CTimeOverview *>(frame.GetRightView());
    ASSERT_NE(overview, nullptr);
    QApplication::processEvents();
    const QAbstractItemModel *model = overview->Grid()->model();
    ASSERT_EQ(model->rowCount(), 1);
    // The duration is in the last column. The index is used again after the change, which relies
    // on the number of columns staying the same.
    const int total = model->columnCount() - 1;
    EXPECT_EQ(model->data(model->index(0, total)).toString(), u"1:45");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"Client");

    auto answer = hvuitest::OnNextModal([](QWidget *w) {
        auto *sheet = qobject_cast<CPropertySheet *>(w);
        qobject_cast<QComboBox *>(sheet->GetPage(0)->GetDlgItem(IDC_TERM_CLIENT))
            ->setEditText(QStringLiteral("Patient"));
        // The choice of decimals is on the second page, so the sheet is turned to it before the
        // button is clicked.
        sheet->SetActivePage(1);
        qobject_cast<QRadioButton *>(sheet->GetPage(1)->GetDlgItem(IDC_TIME_AS_DECIMALS))->click();
        hvuitest::Click(sheet, IDOK);
    });
    QAction *options = frame.FindCommandAction(ID_TOOLS_OPTIONS);
    ASSERT_NE(options, nullptr);
    UpdateCommandActions({options}, &frame);
    options->trigger();
    QApplication::processEvents(); // the requery the frame posts
    ASSERT_TRUE(answer->done);
    EXPECT_TRUE(g_bTimeAsDecimal);

    // Fetched again, so that the checks do not depend on the grid having kept its model over the
    // requery.
    model = overview->Grid()->model();
    ASSERT_EQ(model->rowCount(), 1);
    // The same stored entry in the other notation: the setting changes the display, and no row was
    // written in between.
    EXPECT_EQ(model->data(model->index(0, total)).toString(), u"1.75");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"Patient");
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    // The globals outlive this test, so the two changed ones are put back for those that follow.
    g_bTimeAsDecimal = false;
    g_strAliasClient = QStringLiteral("Client");
}
