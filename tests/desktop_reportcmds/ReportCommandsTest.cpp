// The Reports menu against the recording print engine: which template each command runs, the
// order of its engine calls, the date range it passes, the tables it relocates, the printer it
// selects, and how the shared engine lives through nested previews and the frame's close.
#include "desktop_reportcmds/ReportCommandsFixture.h"

#include "core/ReportEngine.h"
#include "core/ShortDate.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/dialogs/PrintSetupDlg.h"
#include "ui/framework/CmdUI.h"
#include "ui/framework/CommandActions.h"

#include "hvprint/JulianDay.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QRegularExpression>
#include <QWidget>

namespace {

using namespace reportstest;

struct CommandCase {
    int id;
    const char *file;
    enum Kind { Dated, Undated, ExpenseList } kind;
};
const CommandCase kCommands[] = {
    {ID_REPORTS_TIME_CROSSTAB, "Horavsum1.rpt", CommandCase::Dated},
    {ID_REPORTS_TIME_LIST_BY_DAY, "TimeEntries1.rpt", CommandCase::Dated},
    {ID_REPORTS_TIME_BY_CLIENT, "TimeEntriesByClient.rpt", CommandCase::Dated},
    {ID_REPORTS_TIME_BY_CLIENT_PROJECT, "TimeEntriesByClientProject.rpt", CommandCase::Dated},
    {ID_REPORTS_EXPENSE_LIST_BY_DAY, "ExpenseEntries1.rpt", CommandCase::ExpenseList},
    {ID_REPORTS_EXPENSE_AUTOMOBILE_LOG, "Odometer.rpt", CommandCase::Dated},
    {ID_REPORTS_EXPENSE_BY_ACCOUNT, "ExpensesByPayment.rpt", CommandCase::Dated},
    {ID_REPORTS_EXPENSE_BY_TRIP, "ExpensesByTrip.rpt", CommandCase::Dated},
    {ID_REPORTS_EXPENSE_BY_TYPE, "ExpensesByType.rpt", CommandCase::Dated},
    {ID_REPORTS_COMBINED_LIST_BY_DAY, "Integrated1.rpt", CommandCase::Dated},
    {ID_REPORTS_COMBINED_BY_CLIENT, "IntegratedByClient.rpt", CommandCase::Dated},
    {ID_REPORTS_COMBINED_BY_CLIENT_PROJECT, "IntegratedByClientProject.rpt", CommandCase::Dated},
    {ID_REPORTS_CLIENT_LIST_SIMPLE, "BasicClientList.rpt", CommandCase::Undated},
    {ID_REPORTS_CLIENT_LIST_CONTACT_INFO, "ClientListContactInfo.rpt", CommandCase::Undated},
    {ID_REPORTS_CLIENT_LIST_AVERY_5160, "ClientList5160.rpt", CommandCase::Undated},
    {ID_REPORTS_CLIENT_LIST_AVERY_5266, "ClientList5266.rpt", CommandCase::Undated},
    {ID_REPORTS_BREAKDOWN_BY_ACTIVITY, "ActivityBreakdown.rpt", CommandCase::Dated},
    {ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE, "ExpenseTypeBreakdown.rpt", CommandCase::Dated},
};

// What one report asks of the engine after the engine is open, for a job with one table and no
// subreports, in the order of its kind's sequence.
QStringList expectedCalls(const CommandCase &c, const QString &path, int job)
{
    const QString j = QString::number(job);
    const QStringList tables{"tableCount " + j, "getTableLocation " + j + " 0",
                             "setTableLocation " + j + " 0", "tableCount " + j,
                             "sectionCount " + j};
    const QStringList params{"getParameter " + j + " 0", "getParameter " + j + " 1",
                             "setParameter " + j + " 0", "setParameter " + j + " 1"};
    QStringList calls{"openJob " + path};
    if (c.kind == CommandCase::Dated)
        calls << "discardSavedData " + j << tables << params;
    else
        calls << tables << "discardSavedData " + j;
    if (c.kind == CommandCase::ExpenseList)
        calls << params;
    calls << "outputToWindow " + j + " Print Preview 110f0000"
          << "setJobFlag " + j + " 1"
          << "startJob " + j + " 1"
          << "windowHandle " + j << "closeJob " + j;
    return calls;
}

class ReportCommandsTest : public ReportCommandsFixture
{};

// Every report command runs its own template from the installation's reports folder, asks for
// the dates exactly when it is dated, and makes its kind's calls in order; each opens and
// closes the engine, which no report keeps.
TEST_F(ReportCommandsTest, EachCommandRunsItsTemplateInItsKindsOrder)
{
    setInstallDir(QStringLiteral("/opt/horavant"));
    for (const CommandCase &c : kCommands) {
        SCOPED_TRACE(c.file);
        m_engine.calls.clear();
        m_windows.shown.clear();
        if (c.kind != CommandCase::Undated)
            acceptDates();
        choose(c.id);
        EXPECT_FALSE(m_windows.pending());
        EXPECT_EQ(m_windows.shown.contains(kDateCaption), c.kind != CommandCase::Undated);
        const QString path = QStringLiteral("/opt/horavant/reports/") + QLatin1String(c.file);
        QStringList expected = expectedCalls(c, path, m_engine.lastJob());
        expected.prepend(QStringLiteral("openEngine"));
        expected.append(QStringLiteral("closeEngine"));
        EXPECT_EQ(m_engine.calls, expected);
        EXPECT_EQ(frame()->GetReportEngineUses(), 0);
        EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    }
    EXPECT_TRUE(m_boxes.boxes().empty());
}

// No report command has an update handler of its own: all are enabled, with or without a
// database.
TEST_F(ReportCommandsTest, EveryReportAndPrintSetupIsAlwaysEnabled)
{
    std::vector<int> ids{ID_FILE_PRINT_SETUP};
    for (const CommandCase &c : kCommands)
        ids.push_back(c.id);
    for (const bool open : {true, false}) {
        if (!open)
            m_doc->m_db.Close();
        for (const int id : ids) {
            QAction *action = frame()->FindCommandAction(id);
            ASSERT_NE(action, nullptr);
            UpdateCommandActions({action}, m_frame.get());
            EXPECT_TRUE(action->isEnabled()) << id << (open ? " with" : " without") << " database";
        }
    }
}

TEST_F(ReportCommandsTest, CancelInTheDateDialogOpensNoJob)
{
    for (const int id : {ID_REPORTS_TIME_LIST_BY_DAY, ID_REPORTS_EXPENSE_LIST_BY_DAY}) {
        m_engine.calls.clear();
        cancelDates();
        choose(id);
        EXPECT_EQ(m_engine.calls, (QStringList{"openEngine", "closeEngine"})) << id;
        EXPECT_EQ(frame()->GetReportEngineUses(), 0);
        EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    }
    EXPECT_TRUE(m_boxes.boxes().empty());
}

// A template the engine cannot open: message 101 with the full path (the default folder "."
// without InstallDir), OK and no icon; the engine is released.
TEST_F(ReportCommandsTest, AMissingTemplateSaysWhereItWasLookedFor)
{
    const struct {
        const char *installDir;
        int id;
        const char *path;
    } cases[] = {
        {"", ID_REPORTS_TIME_LIST_BY_DAY, "./reports/TimeEntries1.rpt"},
        {"", ID_REPORTS_CLIENT_LIST_SIMPLE, "./reports/BasicClientList.rpt"},
        {"/usr/share/horavant", ID_REPORTS_EXPENSE_LIST_BY_DAY,
         "/usr/share/horavant/reports/ExpenseEntries1.rpt"},
    };
    m_engine.refuseJobs = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        setInstallDir(QString::fromLatin1(c.installDir));
        m_engine.calls.clear();
        m_boxes.clear();
        if (c.id != ID_REPORTS_CLIENT_LIST_SIMPLE)
            acceptDates();
        choose(c.id);
        ASSERT_EQ(m_boxes.count(), 1u);
        EXPECT_EQ(m_boxes.lastText(),
                  AfxFormatString1(IDS_REPORT_TEMPLATE_MISSING, QString::fromLatin1(c.path)));
        EXPECT_TRUE(m_boxes.lastText().startsWith(QStringLiteral("Report template file \"")
                                                  + QLatin1String(c.path) + "\" not found."));
        EXPECT_EQ(m_boxes.boxes().back().type, unsigned(MB_OK));
        EXPECT_EQ(m_engine.calls,
                  (QStringList{"openEngine", QStringLiteral("openJob ") + c.path, "closeEngine"}));
        EXPECT_EQ(frame()->GetReportEngineUses(), 0);
    }
}

// From and To reach parameter fields 0 and 1 as day numbers in the first four bytes of the
// current value, with the current-value flag set: the document's range as the dialog shows it,
// the dates typed over it (the document's range stays), and the ranges of the date presets.
TEST_F(ReportCommandsTest, TheDialogsDatesReachTheFirstTwoParameterFields)
{
    const QDateTime now(QDate(2024, 2, 10), QTime(12, 0));
    struct Case {
        const char *name;
        int preset;            // 0: the range February 1998
        const char *typedFrom; // nullptr: OK as shown
        const char *typedTo;
        QDate from, to;       // what the report gets
        QDate docFrom, docTo; // the document's range, before and after
    } const cases[] = {
        {"as shown", 0, nullptr, nullptr, {1998, 2, 1}, {1998, 2, 28}, {1998, 2, 1}, {1998, 2, 28}},
        {"typed",
         0,
         "03/01/1998",
         "3/15/98",
         {1998, 3, 1},
         {1998, 3, 15},
         {1998, 2, 1},
         {1998, 2, 28}},
        {"All",
         ID_DATE_ALL,
         nullptr,
         nullptr,
         {100, 1, 1},
         {9999, 12, 31},
         {100, 1, 1},
         {9999, 12, 31}},
        {"This month",
         ID_DATE_THIS_MONTH,
         nullptr,
         nullptr,
         {2024, 2, 1},
         {2024, 3, 1},
         {2024, 2, 1},
         {2024, 3, 1}},
        {"This week",
         ID_DATE_THIS_WEEK,
         nullptr,
         nullptr,
         {2024, 2, 3},
         {2024, 2, 10},
         {2024, 2, 3},
         {2024, 2, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.preset) {
            SetDateRangeFromCommand(m_doc->m_dtBeginDate, m_doc->m_dtEndDate, c.preset, now);
        } else {
            setRange(m_doc.get(), QDate(1998, 2, 1), QDate(1998, 2, 28));
        }
        QStringList shown;
        m_windows.answer(kDateCaption, [&shown, &c](QWidget *w) {
            auto *dlg = static_cast<CDialog *>(w);
            shown << dlg->GetDlgItemText(IDC_REPORT_FROM) << dlg->GetDlgItemText(IDC_REPORT_TO);
            if (c.typedFrom) {
                dlg->SetDlgItemText(IDC_REPORT_FROM, QString::fromLatin1(c.typedFrom));
                dlg->SetDlgItemText(IDC_REPORT_TO, QString::fromLatin1(c.typedTo));
            }
            dlg->accept();
        });
        m_engine.parameters.clear();
        choose(ID_REPORTS_TIME_LIST_BY_DAY);
        EXPECT_EQ(shown, (QStringList{FormatShortDate(c.docFrom), FormatShortDate(c.docTo)}));
        ASSERT_EQ(m_engine.parameters.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const CommandEngine::Parameter &p = m_engine.parameters[size_t(i)];
            EXPECT_EQ(p.index, i);
            EXPECT_EQ(p.job, m_engine.lastJob());
            EXPECT_EQ(p.field.structSize, 1032);
            EXPECT_EQ(p.field.currentValueSet, 1);
            // Back through the engine's own inverse of the day numbers.
            EXPECT_EQ(hvprint::julianDayToQDate(dayNumber(p.field)), i == 0 ? c.from : c.to);
        }
        EXPECT_EQ(m_doc->m_dtBeginDate.date(), c.docFrom);
        EXPECT_EQ(m_doc->m_dtEndDate.date(), c.docTo);
    }
}

TEST_F(ReportCommandsTest, TheDayNumbersAreLittleEndianBytes)
{
    acceptDates();
    choose(ID_REPORTS_EXPENSE_LIST_BY_DAY);
    ASSERT_EQ(m_engine.parameters.size(), 2u);
    const auto bytes = [](const hvprint::ParameterField &f) {
        return QByteArray(f.currentValue, 4).toHex(' ');
    };
    EXPECT_EQ(bytes(m_engine.parameters[0].field), "9d 65 25 00"); // 2450845: 02/01/1998
    EXPECT_EQ(bytes(m_engine.parameters[1].field), "b8 65 25 00"); // 2450872: 02/28/1998
}

// Every table of the report and of each first-level subreport whose information the engine
// gives is pointed at the open database, in the order of the sections; the subreport job is
// deleted at once.
TEST_F(ReportCommandsTest, TablesOfTheReportAndItsReadableSubreportsGetTheDatabase)
{
    m_engine.tables = 2;
    m_engine.sections = {{}, {{"TimePart", 2, false}, {"ExpensePart", 1, true}}};
    choose(ID_REPORTS_CLIENT_LIST_SIMPLE);
    const QStringList expected{
        "openEngine",           "openJob ./reports/BasicClientList.rpt",
        "tableCount 1",         "getTableLocation 1 0",
        "setTableLocation 1 0", "tableCount 1",
        "getTableLocation 1 1", "setTableLocation 1 1",
        "tableCount 1",         "sectionCount 1",
        "sectionCode 1 0",      "subreportCount 1 100",
        "sectionCount 1",       "sectionCode 1 1",
        "subreportCount 1 101", "nthSubreport 1 101 0",
        "subreportInfo 1",      "openSubreport 1 TimePart",
        "tableCount 2",         "getTableLocation 2 0",
        "setTableLocation 2 0", "tableCount 2",
        "getTableLocation 2 1", "setTableLocation 2 1",
        "tableCount 2",         "closeJob 2",
        "nthSubreport 1 101 1", "subreportInfo 1",
        "sectionCount 1",       "discardSavedData 1",
    };
    ASSERT_GE(m_engine.calls.size(), expected.size());
    EXPECT_EQ(m_engine.calls.mid(0, expected.size()), expected);
    ASSERT_EQ(m_engine.locations.size(), 4u);
    const std::pair<int, int> where[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m_engine.locations[i].job, where[i].first);
        EXPECT_EQ(m_engine.locations[i].index, where[i].second);
        EXPECT_EQ(m_engine.locations[i].recordSize, 258);
        EXPECT_EQ(m_engine.locations[i].path, m_path);
    }
}

// A database path of 256 bytes or more goes in the long record, whole.
TEST_F(ReportCommandsTest, ALongDatabasePathIsPassedWhole)
{
    QString longPath = m_dir.path();
    while (longPath.toUtf8().size() < 300)
        longPath += QStringLiteral("/ordner-mit-ümlauten");
    longPath += QStringLiteral("/Horavant.MDB");
    m_doc->m_strDBPath = longPath;
    m_engine.sections = {{{"TimePart", 1, false}}};
    choose(ID_REPORTS_CLIENT_LIST_SIMPLE);
    ASSERT_EQ(m_engine.locations.size(), 2u);
    for (const CommandEngine::Location &l : m_engine.locations) {
        EXPECT_EQ(l.recordSize, 4098);
        EXPECT_EQ(l.path, longPath);
    }
}

// Without Print Setup no printer is selected; after it every report selects the chosen device,
// and only the expense list by day hands over the settings, turned to landscape for good.
TEST_F(ReportCommandsTest, ThePrinterOfPrintSetupAndTheExpenseListsLandscape)
{
    acceptDates();
    choose(ID_REPORTS_TIME_LIST_BY_DAY);
    acceptDates();
    choose(ID_REPORTS_EXPENSE_LIST_BY_DAY);
    EXPECT_TRUE(m_engine.printers.empty());

    listPrinters({printer("laser"), printer("inkjet", true)});
    choosePrinter(QStringLiteral("laser"));
    choose(ID_FILE_PRINT_SETUP);

    const struct {
        int id;
        bool landscape;
    } steps[] = {{ID_REPORTS_TIME_LIST_BY_DAY, false},
                 {ID_REPORTS_EXPENSE_LIST_BY_DAY, true},
                 {ID_REPORTS_CLIENT_LIST_SIMPLE, false},
                 {ID_REPORTS_EXPENSE_LIST_BY_DAY, true}};
    for (const auto &s : steps) {
        m_engine.printers.clear();
        if (s.id != ID_REPORTS_CLIENT_LIST_SIMPLE)
            acceptDates();
        choose(s.id);
        ASSERT_EQ(m_engine.printers.size(), 1u) << s.id;
        const CommandEngine::Printer &p = m_engine.printers.front();
        EXPECT_EQ(p.job, m_engine.lastJob());
        EXPECT_EQ(p.device, QStringLiteral("laser"));
        EXPECT_EQ(p.devMode.has_value(), s.landscape) << s.id;
        if (p.devMode) {
            EXPECT_EQ(p.devMode->dmFields & hvprint::DM_ORIENTATION, hvprint::DM_ORIENTATION);
            EXPECT_EQ(p.devMode->dmOrientation, hvprint::DMORIENT_LANDSCAPE);
        }
    }
    // The next Print Setup starts from the kept printer and its landscape settings.
    std::optional<hvprint::DevMode> startedWith;
    QString startedOn;
    m_windows.answer(kSetupCaption, [&](QWidget *w) {
        auto *dlg = static_cast<CPrintSetupDlg *>(w);
        startedWith = dlg->m_devMode;
        startedOn = dlg->GetDlgItemText(IDC_PRINTER_NAME);
        dlg->reject();
    });
    choose(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(startedOn, QStringLiteral("laser"));
    ASSERT_TRUE(startedWith.has_value());
    EXPECT_EQ(startedWith->dmOrientation, hvprint::DMORIENT_LANDSCAPE);
}

// Print Setup with no printer says so and keeps the choice; Cancel keeps it too; OK changes it.
TEST_F(ReportCommandsTest, PrintSetupKeepsTheChoiceUnlessConfirmed)
{
    choose(ID_FILE_PRINT_SETUP);
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_NO_PRINTERS));
    EXPECT_EQ(m_boxes.boxes().back().type, unsigned(MB_ICONEXCLAMATION));
    EXPECT_FALSE(m_windows.shown.contains(kSetupCaption));

    listPrinters({printer("laser"), printer("inkjet", true)});
    choosePrinter(QStringLiteral("inkjet"));
    choose(ID_FILE_PRINT_SETUP);
    m_windows.answer(kSetupCaption, [](QWidget *w) {
        auto *combo = qobject_cast<QComboBox *>(hvuitest::FindControl(w, IDC_PRINTER_NAME));
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        static_cast<QDialog *>(w)->reject();
    });
    choose(ID_FILE_PRINT_SETUP);
    listPrinters({});
    choose(ID_FILE_PRINT_SETUP); // the printers went away: message 182 again
    EXPECT_EQ(m_boxes.count(), 2u);

    choose(ID_REPORTS_CLIENT_LIST_SIMPLE);
    ASSERT_EQ(m_engine.printers.size(), 1u);
    EXPECT_EQ(m_engine.printers[0].device, QStringLiteral("inkjet"));
}

// Reports started from a waiting preview share the one engine: the count goes 1, 2, 1, 0, the
// inner job closes first and the engine last.
TEST_F(ReportCommandsTest, NestedReportsShareOneEngine)
{
    m_engine.makeWindows = true;
    std::vector<int> uses;
    m_windows.answer(kPreviewCaption, [&](QWidget *outer) {
        uses.push_back(frame()->GetReportEngineUses());
        QPointer<QWidget> keep(outer);
        choose(ID_REPORTS_CLIENT_LIST_SIMPLE);
        uses.push_back(frame()->GetReportEngineUses());
        ASSERT_TRUE(keep);
        keep->close();
    });
    m_windows.answer(kPreviewCaption, [&](QWidget *inner) {
        uses.push_back(frame()->GetReportEngineUses());
        inner->close();
    });
    acceptDates();
    choose(ID_REPORTS_TIME_LIST_BY_DAY);
    uses.push_back(frame()->GetReportEngineUses());
    EXPECT_EQ(uses, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(m_engine.calls.count(QStringLiteral("openEngine")), 1);
    const QStringList closes = m_engine.calls.filter(QRegularExpression("^close"));
    EXPECT_EQ(closes, (QStringList{"closeJob 2", "closeJob 1", "closeEngine"}));
}

// The main window closes while two previews wait: the engine closes both jobs, their windows
// with them, once each; the waiting reports then end without deleting anything again, and no
// report starts afterwards.
TEST_F(ReportCommandsTest, ClosingTheMainWindowClosesThePreviewsFirst)
{
    m_engine.makeWindows = true;
    std::vector<QPointer<QWidget>> previews;
    std::unique_ptr<QTimer> watchdog;
    bool innerReturned = false;
    m_windows.answer(kPreviewCaption, [&](QWidget *w) {
        previews.emplace_back(w);
        choose(ID_REPORTS_CLIENT_LIST_SIMPLE);
        innerReturned = true;
    });
    m_windows.answer(kPreviewCaption, [&](QWidget *w) {
        previews.emplace_back(w);
        watchdog = closeLeftOvers(&previews);
        frame()->close();
        EXPECT_TRUE(previews[0].isNull() && previews[1].isNull());
    });
    acceptDates();
    choose(ID_REPORTS_TIME_LIST_BY_DAY);
    EXPECT_TRUE(innerReturned);
    EXPECT_EQ(previews.size(), 2u);
    const QStringList closes = m_engine.calls.filter(QRegularExpression("^close"));
    EXPECT_EQ(closes, (QStringList{"closeJob 1", "closeJob 2", "closeEngine"}));
    EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    EXPECT_LT(frame()->GetReportEngineUses(), 0);

    m_engine.calls.clear();
    m_engine.makeWindows = false;
    choose(ID_REPORTS_CLIENT_LIST_SIMPLE);
    EXPECT_TRUE(m_engine.calls.isEmpty());
}

} // namespace
