/*
 * Builds the surroundings in which the main frame can be tested without its real views. SetUp()
 * opens a fresh database, sets the global filters and terms, and swaps the view classes' factories
 * so that tree nodes create a TestView. A test then calls startFrame(), which the helpers reading
 * the frame depend on, and picks commands with choose(). The frame routes them to a TestView,
 * which writes to the shared ViewLog, or to TestDocTarget, which counts the users command.
 * Globals, log, profile entries and factories belong to the whole process, so SetUp() resets the
 * first three and TearDown() puts the factories back.
 */
#pragma once

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/CommandIds.h"
#include "support/TestSupport.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SelectionTree.h"
#include "ui/frame/Splitter.h"
#include "ui/frame/ViewClasses.h"
#include "ui/framework/CmdUI.h"
#include "ui/framework/CommandActions.h"
#include "ui/framework/FrameworkIds.h"
#include "ui/framework/RuntimeClass.h"
#include "ui/framework/View.h"

#include "hvdb/DaoRecordset.h"
#include "hvreg/Profile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace frametest {

// What the right-hand test views were asked to do, in order: "<view id>:<command>", and the
// display filters each requery saw.
struct ViewLog {
    std::vector<QString> commands;
    // Copies of the filter globals taken when the requery arrives, so a test can tell whether a
    // filter was set before or after the requery was delivered.
    struct Requery {
        int viewId;
        int origin;
        bool allUsers;
        bool privateShown;
        std::int32_t userId;
    };
    std::vector<Requery> requeries;
};

// One line of ViewLog::commands.
inline QString logLine(int viewId, int command)
{
    return QStringLiteral("%1:%2").arg(viewId).arg(command);
}

// A static inside an inline function is one object for all source files that include this header.
// It keeps its entries until it is assigned a new ViewLog, as SetUp() does.
inline ViewLog &viewLog()
{
    static ViewLog log;
    return log;
}

// A stand-in for the overviews and lists: requeries on ID_PRIVATE_REQUERY (reading the filters as
// they do), takes New, the automobile-log entry and Copy to Excel.
class TestView : public CView
{
public:
    explicit TestView(int viewId) : m_nViewId(viewId)
    {
        setObjectName(QStringLiteral("TestView%1").arg(viewId));
        OnCommand(ID_PRIVATE_REQUERY, [this] {
            viewLog().requeries.push_back(
                {m_nViewId, g_nRecordOrigin, g_bAllUsers, g_bShowPrivateRecords, g_lUserId});
        });
        for (int id : {ID_EDIT_NEW, ID_FILE_NEW_AUTOLOG_ENTRY, ID_TOOLS_COPY_TO_EXCEL}) {
            // id is captured by value because the handler runs long after the loop variable is
            // gone.
            OnCommand(id, [this, id] { viewLog().commands.push_back(logLine(m_nViewId, id)); });
        }
    }
    int m_nViewId;
};

// The document's commands on the route, as the program's document target has them.
class TestDocTarget : public CCmdTarget
{
public:
    explicit TestDocTarget(CHoravantDoc *doc) : m_doc(doc)
    {
        OnCommand(ID_FILE_CONFIGURE_USERS, [this] { ++m_nUsersCommands; });
        // Does nothing, since the tests look only at whether Repair is enabled, which the update
        // handler below decides.
        OnCommand(ID_TOOLS_REPAIR_DATABASE, [] {});
        OnUpdateCommandUI(ID_TOOLS_REPAIR_DATABASE,
                          [this](CCmdUI *ui) { ui->Enable(!m_doc->m_db.IsOpen()); });
        AfxSetDocumentTarget(this);
    }
    // Takes the target off the command route again, which would otherwise keep a pointer to a
    // destroyed object.
    ~TestDocTarget() override { AfxSetDocumentTarget(nullptr); }
    // Not owned. The document has to outlive this target, so TearDown() releases the target first.
    CHoravantDoc *m_doc;
    int m_nUsersCommands = 0;
};

// Each id needs a class in ViewClassForId(), because SetUp() replaces the factory of that class.
const int kViewIds[] = {IDV_TIME_ENTRIES, IDV_EXPENSE_ENTRIES, IDV_CLIENTS,
                        IDV_PROJECTS,     IDV_ACTIVITIES,      IDV_EXPENSE_TYPES,
                        IDV_ACCOUNTS,     IDV_VENDORS,         IDV_CURRENCIES};

// A fresh database opened by the document, three users, the user's terms, and test views in
// the right-hand pane for every tree node.
class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = hvtest::makeDatabase(m_dir);
        m_doc = std::make_unique<CHoravantDoc>();
        m_doc->m_db.Open(m_path);
        m_doc->m_strDBPath = m_path;
        m_docTarget = std::make_unique<TestDocTarget>(m_doc.get());
        // The users must be in the table before startFrame() fills the user list. kim gets no full
        // name, which provides the NULL case for sorting and display.
        exec("INSERT INTO tblUser (UserName, FullName) VALUES ('maria', 'Maria Lopez');");
        exec("INSERT INTO tblUser (UserName) VALUES ('kim');");
        exec("INSERT INTO tblUser (UserName, FullName) VALUES ('bob', 'Bob Stone');");
        m_maria = userId("maria");
        m_kim = userId("kim");
        m_bob = userId("bob");
        g_lUserId = m_maria;
        g_strUserName = QStringLiteral("Maria Lopez");
        g_bAllUsers = false;
        g_nRecordOrigin = 0;
        g_bShowPrivateRecords = false;
        g_strAliasClient = QStringLiteral("Customer");
        g_strAliasProject = QStringLiteral("Job");
        g_strAliasActivity = QStringLiteral("Task");
        g_strAliasExpenseType = QStringLiteral("Cost Kind");
        g_strAliasPaidby = QStringLiteral("Card");
        g_strAliasPayee = QStringLiteral("Shop");
        for (int id : kViewIds) {
            // The real factory is saved before it is replaced, as the class object is shared by
            // the whole process and TearDown() needs the value to restore it.
            m_savedFactories[id] = ViewClassForId(id)->m_pfnCreateObject;
            ViewClassForId(id)->m_pfnCreateObject = [id] { return new TestView(id); };
        }
        viewLog() = ViewLog();
        // What an earlier test of this process stored does not count.
        for (const char *entry : {"WindowPos", "LastView"})
            hvreg::Profile::WriteProfileString(QStringLiteral("Settings"), QLatin1String(entry),
                                               QString());
        // A test that ends with a bar hidden would otherwise pass that state on to the next test's
        // frame.
        for (const char *entry : {"Layout", "StatusBar"})
            hvreg::Profile::WriteProfileString(QStringLiteral("ControlBars\\State"),
                                               QLatin1String(entry), QString());
        hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir"),
                                           QString());
    }

    void TearDown() override
    {
        // The frame goes first, as it was built on the document and shows views made by the test
        // factories. The document goes last, after the target that points to it.
        m_frame.reset();
        for (auto &[id, factory] : m_savedFactories)
            ViewClassForId(id)->m_pfnCreateObject = factory;
        m_docTarget.reset();
        m_doc.reset();
    }

    void exec(const char *sql) { m_doc->m_db.Execute(QString::fromUtf8(sql), hvdb::dbFailOnError); }

    std::int32_t userId(const char *name)
    {
        hvdb::CDaoRecordset rs(&m_doc->m_db);
        // The name must be one that SetUp() has inserted, because the field is read from the first
        // record straight after opening.
        rs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral("SELECT UserId FROM tblUser WHERE UserName = '%1';").arg(name));
        return rs.GetFieldValue(QStringLiteral("UserId")).toLong();
    }

    // The frame after the start-up steps.
    CMainFrame *startFrame()
    {
        // The new frame is constructed before the assignment destroys an old one. Tests that
        // restart therefore reset m_frame or call closeFrame() first, so that two frames do not
        // exist at once.
        m_frame = std::make_unique<CMainFrame>(m_doc.get());
        m_frame->GetSelectionTree()->FillTree();
        m_frame->FillUserCombo();
        m_frame->UpdateTitle();
        m_frame->ApplyTermsToMenus();
        return m_frame.get();
    }

    QAction *action(int id) const
    {
        QAction *a = m_frame->FindCommandAction(id);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and null is returned; callers have to check for it.
        EXPECT_NE(a, nullptr) << "no action for command " << id;
        return a;
    }

    // The action's state after the update step, as when its menu opens.
    bool enabled(int id) const
    {
        QAction *a = action(id);
        if (!a)
            return false;
        UpdateCommandActions({a}, m_frame.get());
        return a->isEnabled();
    }
    bool checked(int id) const
    {
        QAction *a = action(id);
        if (!a)
            return false;
        UpdateCommandActions({a}, m_frame.get());
        return a->isChecked();
    }

    // The command as chosen from the menu, then the posted commands delivered.
    void choose(int id)
    {
        QAction *a = action(id);
        ASSERT_NE(a, nullptr);
        UpdateCommandActions({a}, m_frame.get());
        // trigger() does nothing on a disabled action, so without this check a disabled command
        // would show up only as a puzzling failure later in the test.
        ASSERT_TRUE(a->isEnabled()) << "command " << id << " is disabled";
        a->trigger();
        QCoreApplication::processEvents();
    }

    int rightViewId() const
    {
        auto *view = dynamic_cast<TestView *>(m_frame->GetRightView());
        // 0 stands for no view as well as for a view that is not a TestView, such as the empty
        // form.
        return view ? view->m_nViewId : 0;
    }
    bool rightIsEmptyForm() const
    {
        return IsViewOfClass(m_frame->GetRightView(), EmptyFormClass());
    }

    // Declared first and so destroyed last, which keeps the directory in place until the members
    // that use its files are gone.
    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::unique_ptr<TestDocTarget> m_docTarget;
    std::unique_ptr<CMainFrame> m_frame;
    std::map<int, std::function<CView *()>> m_savedFactories;
    std::int32_t m_maria = 0, m_kim = 0, m_bob = 0;
};

} // namespace frametest
