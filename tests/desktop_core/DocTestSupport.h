#pragma once

// Shared pieces of the document and log-on tests: a scripted host for the document's dialogs
// and window, captured message boxes, raw SQL on a file (independent of the engine under test)
// and a fresh program state per test.

#include "support/RawDb.h"
#include "support/TestSupport.h"

#include "core/DocumentHost.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"

#include "hvdb/Value.h"
#include "hvreg/Profile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <deque>
#include <optional>
#include <vector>

namespace doctest {

struct Message {
    QString text;
    unsigned type;
};

// Answers the document's questions from queues; records every question and posted command.
class ScriptedHost : public DocumentHost
{
public:
    std::deque<std::optional<QString>> fileAnswers;    // nullopt = Cancel
    std::deque<std::optional<QString>> loginAnswers;   // nullopt = Cancel
    std::deque<std::optional<QString>> newUserAnswers; // nullopt = Cancel, else the log-on name
    QStringList fileDialogInitialPaths;
    QStringList newUserDialogNames;
    int loginDialogs = 0;
    QStringList errorDialogs; // "problem|solution"
    int usersDialogs = 0;
    std::vector<int> posted;
    int closes = 0;
    bool visible = true;

    std::optional<QString> ChooseDatabaseFile(const QString &initialPath) override
    {
        fileDialogInitialPaths << initialPath;
        if (fileAnswers.empty())
            return std::nullopt;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    std::optional<QString> AskLoginName() override
    {
        ++loginDialogs;
        if (loginAnswers.empty())
            return std::nullopt;
        auto a = loginAnswers.front();
        loginAnswers.pop_front();
        return a;
    }
    bool AskNewUser(QString &logonName, QString &deviceName) override
    {
        newUserDialogNames << logonName;
        if (newUserAnswers.empty() || !newUserAnswers.front()) {
            if (!newUserAnswers.empty())
                newUserAnswers.pop_front();
            return false;
        }
        if (!newUserAnswers.front()->isEmpty())
            logonName = *newUserAnswers.front();
        newUserAnswers.pop_front();
        deviceName.clear();
        return true;
    }
    void ShowErrorDialog(const QString &problem, const QString &solution) override
    {
        errorDialogs << problem + QLatin1Char('|') + solution;
    }
    void ShowUsersDialog() override { ++usersDialogs; }
    bool IsMainWindowVisible() const override { return visible; }
    void ShowMainWindow(bool show) override { visible = show; }
    void PostCommand(int id) override { posted.push_back(id); }
    void PostClose() override { ++closes; }
};

using hvtest::fileBytes;
using hvtest::RawDb;

inline void resetGlobals()
{
    g_pDoc = nullptr;
    g_lUserId = hvdb::kNoId;
    for (QString *s : {&g_strUserName, &g_strAliasClient, &g_strAliasProject, &g_strAliasActivity,
                       &g_strAliasExpenseType, &g_strAliasPaidby, &g_strAliasPayee})
        s->clear();
    g_nMinimumTime = 0;
    g_nRoundTime = 0;
    g_bTimeAsDecimal = false;
    g_bShowPrivateRecords = false;
    g_lDefaultCurrencyId = hvdb::kNoId;
    g_lOdometerCurrencyId = hvdb::kNoId;
    g_lOdometerExpenseTypeId = hvdb::kNoId;
    g_fLastOdometer = hvdb::kNoSingle;
    g_bAllUsers = false;
}

// A fresh profile, program state and message capture for each test; a core application so
// that queued quits can be observed.
class DocFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char arg0[] = "test";
        static char *argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        resetGlobals();
        QFile::remove(QString::fromUtf8(qgetenv("XDG_CONFIG_HOME"))
                      + QStringLiteral("/horavant/registry.reg"));
        CHoravantDoc::SetNetworkUserNameSource([this] { return networkName; });
        m_previous = SetMessageBoxHandler([this](const QString &text, unsigned type) {
            messages.push_back({text, type});
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(std::move(m_previous));
        CHoravantDoc::SetNetworkUserNameSource(nullptr);
    }

    static void setProfile(const QString &section, const QString &entry, const QString &value)
    {
        hvreg::Profile::WriteProfileString(section, entry, value);
    }
    static QString profile(const QString &section, const QString &entry)
    {
        return hvreg::Profile::GetProfileString(section, entry);
    }

    // Runs the event loop until a posted quit arrives; its exit code, or kNoQuit.
    static constexpr int kNoQuit = 999;
    static int runUntilQuit()
    {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(kNoQuit); });
        timer.start(200);
        return QCoreApplication::exec();
    }

    hvtest::TempDir dir;
    ScriptedHost host;
    std::vector<Message> messages;
    QString networkName = QStringLiteral("alice");

private:
    MessageBoxHandler m_previous;
};

} // namespace doctest
