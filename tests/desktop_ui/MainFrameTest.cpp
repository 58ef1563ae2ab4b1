#include "desktop_ui/MainFrameTestFixture.h"
#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "desktop_ui/uitest/ModalDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

#include <ctime>

namespace {

using namespace frametest;

class MainFrameTest : public FrameFixture
{};

// ---- commands enabled and disabled by their route -----------------------------------------

struct RouteCase {
    int id;
    bool withDatabase;
    bool withoutDatabase;
};

TEST_F(MainFrameTest, CommandsAreEnabledAsTheirRouteSays)
{
    const RouteCase cases[] = {
        // File/New and View: only while the database is open.
        {32793, true, false},
        {32794, true, false},
        {32886, true, false},
        {32790, true, false},
        {32795, true, false},
        {1000, true, false},
        {32779, true, false},
        {32784, true, false},
        {108, true, false},
        // Display filters.
        {32859, true, false},
        {32861, true, false},
        {32835, true, false},
        {32836, true, false},
        // Always: the frame's own commands.
        {32812, true, true},
        {32862, true, true},
        {57665, true, true},
        {59392, true, true},
        {59393, true, true},
        {57667, true, true},
        {32803, true, true},
        {32811, true, true},
        // The document's: Repair only while the database is closed; Users always.
        {32813, false, true},
        {32883, true, true},
        // Later parts' commands have no handler yet; the view's commands none on these views.
        {32814, false, false},
        {32852, false, false},
        {32823, false, false},
        {32800, false, false},
        {32798, false, false},
        {32830, false, false},
        {32833, false, false},
    };
    startFrame();
    for (const RouteCase &c : cases)
        EXPECT_EQ(enabled(c.id), c.withDatabase) << "command " << c.id << " with a database";
    m_doc->m_db.Close();
    for (const RouteCase &c : cases)
        EXPECT_EQ(enabled(c.id), c.withoutDatabase) << "command " << c.id << " without one";
}

TEST_F(MainFrameTest, CommandsTheTreeDoesNotHandleReachTheRightHandView)
{
    startFrame();
    ASSERT_EQ(rightViewId(), 1000);
    // The tree is the active view, as after start-up.
    ASSERT_EQ(m_frame->GetActiveView(), m_frame->GetSelectionTree());
    EXPECT_TRUE(enabled(32853));
    choose(32853);
    EXPECT_EQ(viewLog().commands, std::vector<QString>{QStringLiteral("1000:32853")});
    // With the right-hand view itself active the command gets there once, not twice.
    viewLog() = ViewLog();
    m_frame->SetActiveView(m_frame->GetRightView());
    choose(32853);
    EXPECT_EQ(viewLog().commands.size(), 1u);
}

TEST_F(MainFrameTest, ViewCommandsCheckTheCurrentViewAndSwitchIt)
{
    startFrame();
    EXPECT_TRUE(checked(1000));
    EXPECT_FALSE(checked(32783));
    choose(32783); // Expense Types → node 106
    EXPECT_EQ(rightViewId(), 106);
    EXPECT_EQ(m_frame->GetSelectionTree()->GetCurrentViewId(), 106);
    EXPECT_TRUE(checked(32783));
    EXPECT_FALSE(checked(1000));
}

TEST_F(MainFrameTest, NewCommandsSelectTheNodeThenPostToItsView)
{
    struct Case {
        int id;
        QString expected;
    } const cases[] = {
        {32794, QStringLiteral("1007:32773")}, {32886, QStringLiteral("1007:32886")},
        {32790, QStringLiteral("102:32773")},  {32797, QStringLiteral("107:32773")},
        {32799, QStringLiteral("105:32773")},  {32793, QStringLiteral("1000:32773")},
    };
    startFrame();
    for (const Case &c : cases) {
        viewLog() = ViewLog();
        choose(c.id);
        EXPECT_EQ(viewLog().commands, std::vector<QString>{c.expected}) << "command " << c.id;
        EXPECT_EQ(QString::number(rightViewId()), c.expected.section(u':', 0, 0));
    }
}

// ---- display filters ------------------------------------------------------------------------

TEST_F(MainFrameTest, RecordOriginFiltersPostARequeryThatTheViewSees)
{
    startFrame();
    const struct {
        int id;
        int origin;
    } cases[] = {{32860, 1}, {32861, 2}, {32859, 0}};
    for (const auto &c : cases) {
        viewLog() = ViewLog();
        choose(c.id);
        EXPECT_EQ(g_nRecordOrigin, c.origin);
        ASSERT_EQ(viewLog().requeries.size(), 1u) << "command " << c.id;
        EXPECT_EQ(viewLog().requeries[0].origin, c.origin);
        for (int id : {32859, 32860, 32861})
            EXPECT_EQ(checked(id), id == c.id) << "check mark of " << id;
    }
}

TEST_F(MainFrameTest, BothPrivateRecordItemsFlipTheSwitch)
{
    startFrame();
    ASSERT_FALSE(g_bShowPrivateRecords);
    EXPECT_TRUE(checked(32836));
    choose(32835);
    EXPECT_TRUE(g_bShowPrivateRecords);
    EXPECT_TRUE(checked(32835));
    EXPECT_FALSE(checked(32836));
    // The checked item flips it back too.
    choose(32835);
    EXPECT_FALSE(g_bShowPrivateRecords);
    choose(32836);
    EXPECT_TRUE(g_bShowPrivateRecords);
    ASSERT_EQ(viewLog().requeries.size(), 3u);
    EXPECT_TRUE(viewLog().requeries[2].privateShown);
}

// ---- the user list --------------------------------------------------------------------------

QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

void chooseInCombo(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QCoreApplication::processEvents();
}

TEST_F(MainFrameTest, UserListHoldsTheUsersAndSelectsTheLoggedOnOne)
{
    startFrame();
    QComboBox *combo = m_frame->GetUserCombo();
    // Ordered by full name; a user without one is listed by the log-on name (NULL sorts first).
    EXPECT_EQ(comboTexts(combo),
              (QStringList{QStringLiteral("All Users"), QStringLiteral("kim"),
                           QStringLiteral("Bob Stone"), QStringLiteral("Maria Lopez"),
                           QStringLiteral("Edit Users...")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Maria Lopez"));
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    EXPECT_EQ(combo->itemData(combo->count() - 1).toInt(), -1);
    EXPECT_EQ(combo->itemData(1).toInt(), m_kim);
    // Filling the list is not a choice: nothing was requeried.
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewLog().requeries.empty());
}

TEST_F(MainFrameTest, ChoosingAUserChangesWhoseEntriesTheViewShows)
{
    startFrame();
    QComboBox *combo = m_frame->GetUserCombo();
    chooseInCombo(combo, QStringLiteral("kim"));
    EXPECT_EQ(g_lUserId, m_kim);
    EXPECT_EQ(g_strUserName, QStringLiteral("kim"));
    EXPECT_FALSE(g_bAllUsers);
    ASSERT_EQ(viewLog().requeries.size(), 1u);
    EXPECT_EQ(viewLog().requeries[0].userId, m_kim);

    chooseInCombo(combo, QStringLiteral("All Users"));
    EXPECT_TRUE(g_bAllUsers);
    EXPECT_EQ(g_lUserId, m_kim); // unchanged
    EXPECT_EQ(g_strUserName, QStringLiteral("kim"));
    ASSERT_EQ(viewLog().requeries.size(), 2u);
    EXPECT_TRUE(viewLog().requeries[1].allUsers);

    // Refilled (after the users dialog, another database) while all users are shown, the
    // list keeps saying so.
    m_frame->SendCommand(122);
    EXPECT_EQ(combo->currentText(), QStringLiteral("All Users"));

    chooseInCombo(combo, QStringLiteral("Bob Stone"));
    EXPECT_FALSE(g_bAllUsers);
    EXPECT_EQ(g_lUserId, m_bob);
    EXPECT_EQ(g_strUserName, QStringLiteral("Bob Stone"));
    m_frame->SendCommand(122);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bob Stone"));
}

TEST_F(MainFrameTest, EditUsersOpensTheUsersCommandAndTheListIsEmptyWithoutADatabase)
{
    startFrame();
    QComboBox *combo = m_frame->GetUserCombo();
    chooseInCombo(combo, QStringLiteral("Edit Users..."));
    EXPECT_EQ(m_docTarget->m_nUsersCommands, 1);
    EXPECT_EQ(g_lUserId, m_maria);
    EXPECT_TRUE(viewLog().requeries.empty());

    m_doc->m_db.Close();
    m_frame->SendCommand(122);
    EXPECT_EQ(combo->count(), 0);
}

// ---- title, menu texts, status panes --------------------------------------------------------

TEST_F(MainFrameTest, TitleShowsTheDatabasePath)
{
    startFrame();
    EXPECT_EQ(m_frame->windowTitle(),
              QStringLiteral("Horavant - Professional Edition [%1]").arg(m_path));
    m_doc->m_strDBPath = QStringLiteral("/data/other.mdb");
    m_frame->PostCommand(123);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->windowTitle(),
              QStringLiteral("Horavant - Professional Edition [/data/other.mdb]"));
}

TEST_F(MainFrameTest, MenuItemsCarryTheUsersTerms)
{
    startFrame();
    const struct {
        int id;
        const char *text;
    } cases[] = {
        {32790, "Customer"},
        {32791, "Job"},
        {32792, "Task"},
        {32796, "Cost Kind"},
        {32797, "Card"},
        {32799, "Shop"},
        {102, "Customer List"},
        {103, "Job List"},
        {104, "Task List"},
        {32783, "Cost Kind List"},
        {32784, "Card List"},
        {105, "Shop List"},
        {32819, "Customer &List"},
        {32820, "Customer List &w/ Contact Info"},
        {32821, "Task &Breakdown"},
        {32822, "Cost Kind B&reakdown"},
        // Fixed texts stay.
        {32793, "Time Entry"},
        {108, "Currencies"},
        {32795, "Currency"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(action(c.id)->text(), QString::fromLatin1(c.text)) << "command " << c.id;
    // Terms changed later show at the next start only.
    g_strAliasClient = QStringLiteral("Patient");
    EXPECT_EQ(action(32790)->text(), QStringLiteral("Customer"));
}

TEST_F(MainFrameTest, MenuAndToolBarCarryEveryCommandOfTheTable)
{
    startFrame();
    const int menuIds[] = {
        32793, 32794, 32886, 32790, 32791, 32792, 32796, 32797, 32799, 32795, 32798, 32862,
        32885, 32883, 32823, 57665, 1000,  32779, 102,   103,   104,   32783, 32784, 105,
        108,   32859, 32860, 32861, 32835, 32836, 59392, 59393, 32814, 32815, 32838, 32844,
        32816, 32839, 32847, 32845, 32846, 32843, 32848, 32849, 32819, 32820, 32850, 32852,
        32821, 32822, 32812, 32813, 32853, 32830, 32831, 32832, 32833, 32884, 32800, 57667,
        32803, 32804, 32805, 32806, 32807, 32808, 32809, 32810, 32811, 32801, 32802, 57664};
    QList<int> inMenus;
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (CommandIdOf(a))
                inMenus << CommandIdOf(a);
        }
    };
    for (QAction *top : m_frame->menuBar()->actions())
        walk(top->menu());
    for (int id : menuIds)
        EXPECT_TRUE(inMenus.contains(id)) << "menu lacks " << id;
    EXPECT_EQ(inMenus.size(), int(std::size(menuIds)));

    QList<int> buttons;
    for (QAction *a : m_frame->GetToolBar()->actions())
        buttons << (a->isSeparator() ? 0 : CommandIdOf(a));
    // The two separators of the user list are a gap and the list (no command).
    const QList<int> expected = {32793, 32794, 32886, 0, 32790, 32791, 32792, 32796,
                                 32797, 32799, 32795, 0, 32801, 0,     0};
    EXPECT_EQ(buttons, expected);
    for (QAction *a : m_frame->GetToolBar()->actions()) {
        if (CommandIdOf(a)) {
            EXPECT_FALSE(a->icon().isNull()) << "button " << CommandIdOf(a) << " has no image";
        }
    }
}

TEST_F(MainFrameTest, DateAndTimePanesShowTheCurrentTimeInTheRunTimesForm)
{
    startFrame();
    const auto now = [](const char *format) {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buffer[64];
        return QString::fromLocal8Bit(buffer,
                                      qsizetype(std::strftime(buffer, sizeof buffer, format, &tm)));
    };
    EXPECT_EQ(m_frame->GetPane(107)->text(), now("%x"));
    const QString before = now("%X");
    // The panes follow the clock once a second.
    QTest::qWait(1200);
    const QString shown = m_frame->GetPane(106)->text();
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown.size(), before.size());
}

// ---- import, help and the maker's pages -----------------------------------------------------

// A program standing in for the desktop's opener or the import program: writes its arguments
// to `log`, exits with `code`.
void writeProgram(const QString &path, const QString &log, int code)
{
    ASSERT_TRUE(
        hvtest::writeExecutable(path,
                                QStringLiteral("#!/bin/sh\necho \"$0 $*\" >> '%1'\nexit %2\n")
                                    .arg(log)
                                    .arg(code)
                                    .toUtf8()));
}

QString readAll(const QString &path)
{
    return QString::fromUtf8(hvtest::fileBytes(path));
}

TEST_F(MainFrameTest, WebCommandsNeedABrowserAndOpenTheMakersPages)
{
    const QString bin = m_dir.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    startFrame();
    EXPECT_FALSE(enabled(32801));
    EXPECT_FALSE(enabled(32802));
    m_frame.reset();

    const QString log = m_dir.file(QStringLiteral("opened.txt"));
    writeProgram(bin + QStringLiteral("/xdg-open"), log, 0);
    startFrame();
    EXPECT_TRUE(enabled(32801));
    choose(32801);
    choose(32802);
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return readAll(log).count(u'\n') == 2; }));
    EXPECT_TRUE(readAll(log).contains(QStringLiteral("https://www.pemrik.com/\n")));
    EXPECT_TRUE(readAll(log).contains(QStringLiteral("https://www.pemrik.com/support/\n")));
    qputenv("PATH", savedPath);
}

TEST_F(MainFrameTest, ABrowserThatCannotBeStartedIsReported)
{
    const QString bin = m_dir.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    ASSERT_TRUE(
        hvtest::writeExecutable(bin + QStringLiteral("/xdg-open"), "#!/nonexistent/interpreter\n"));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    startFrame();
    CMessageBoxCapture boxes;
    choose(32801);
    choose(32802);
    qputenv("PATH", savedPath);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("There was a problem starting Internet Explorer."));
    EXPECT_EQ(boxes.boxes()[0].type, unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.boxes()[1].text,
              QStringLiteral("There was a problem opening Internet Explorer."));
    EXPECT_EQ(boxes.boxes()[1].caption, QStringLiteral("Error: Internet Explorer"));
}

TEST_F(MainFrameTest, ImportStartsTheInstallationsImportProgram)
{
    const QString install = m_dir.file(QStringLiteral("install"));
    QDir().mkpath(install + QStringLiteral("/help"));
    hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir"),
                                       install);
    const QString log = m_dir.file(QStringLiteral("started.txt"));
    writeProgram(install + QStringLiteral("/Import"), log, 0);
    startFrame();
    CMessageBoxCapture boxes;
    choose(32862);
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return !readAll(log).isEmpty(); }));
    EXPECT_TRUE(readAll(log).startsWith(install + QStringLiteral("/Import")));

    // Without the program nothing happens and nothing is said.
    QFile::remove(install + QStringLiteral("/Import"));
    choose(32862);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(MainFrameTest, HelpOpensTheInstalledPageOfItsContextAndNothingWithoutOne)
{
    const QString install = m_dir.file(QStringLiteral("install"));
    QDir().mkpath(install + QStringLiteral("/help"));
    hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir"),
                                       install);
    for (const char *page : {"index.html", "clients.html"}) {
        QFile f(install + QStringLiteral("/help/") + QLatin1String(page));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString bin = m_dir.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString log = m_dir.file(QStringLiteral("opened.txt"));
    writeProgram(bin + QStringLiteral("/xdg-open"), log, 0);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    startFrame();
    choose(32805); // Clients: context 3
    choose(32804); // Expenses: no page installed
    choose(57667);
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return readAll(log).count(u'\n') >= 2; }));
    QTest::qWait(200);
    const QString opened = readAll(log);
    EXPECT_EQ(opened.count(u'\n'), 2);
    EXPECT_TRUE(opened.contains(install + QStringLiteral("/help/clients.html")));
    EXPECT_TRUE(opened.contains(install + QStringLiteral("/help/index.html")));
    qputenv("PATH", savedPath);
}

} // namespace
