// The desktop database of the run and the desktop user the handheld synchronises as.

#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitTestSupport.h"
#include "ConduitUser.h"
#include "RawDb.h"
#include "TestSupport.h"

using namespace ctest;
using hvtest::RawDb;

namespace {

// The apostrophe would end an SQL string literal, so finding and storing this name also exercises
// quoting. notFoundLine() spells the same name out, so the two must change together.
const QByteArray kDevice = "Jo's Palm";

// Gives each test a new database file and default settings, with a log-on name it can change. The
// usual path is addUser() for the starting rows, resolve() for the call under test, then
// deviceOf() or a RawDb to see what was written.
class UserPrefs : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        path = hvtest::makeDatabase(dir);
        // Both globals outlive the fixture. Without the reset, MultiUserMode = 1 from one test
        // would still hold in the next test of the same process.
        g_settings = ConduitSettings();
        g_settings.DatabasePath = path;
        g_user = ConduitUser();
        // The lambda reads logon when it is called, so a test may change the name at any point
        // before resolve().
        SetNetworkUserNameSource([this] { return logon; });
    }
    void TearDown() override
    {
        // Covers the tests that call OpenDesktopDatabase() themselves instead of going through
        // resolve().
        CloseDesktopDatabase();
        // The name source holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        SetNetworkUserNameSource({});
    }
    // A user with a preference row; device NULL when empty.
    void addUser(const QString &name, const QString &device)
    {
        // SQLite keeps last_insert_rowid() per connection, so both inserts have to run on this one
        // object, with no other insert between them.
        RawDb db(path);
        // The aliases differ from the defaults of a new row ('Customer' against "Client"), so a
        // test can tell which row was read.
        db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient, AliasProject, AliasActivity, "
                               "AliasExpenseType, AliasPaidby, AliasPayee, MinimumTime, RoundTime, "
                               "LockAfterSync, DeleteAfterSync) VALUES ('Customer', 'Job', 'Task', "
                               "'Expense', 'Card', 'Vendor', 15, 6, 1, 1)"));
        // Quotes in the device are doubled, so Jo's Palm becomes 'Jo''s Palm'. The user name goes
        // in as it is and must not contain an apostrophe.
        db.exec(QStringLiteral(
                    "INSERT INTO tblUser (UserName, UserHHDevice, UserPrefId) VALUES ('%1', %2, "
                    "last_insert_rowid())")
                    .arg(name,
                         device.isEmpty()
                             ? QStringLiteral("NULL")
                             : QStringLiteral("'%1'").arg(QString(device).replace("'", "''"))));
    }
    // Passes on the result of ReadUserPrefs(): 0 for a resolved user, -10 for a refused one, -8
    // for a database error. The database is closed again before the test looks at the file through
    // a RawDb.
    int resolve(const QByteArray &device = kDevice)
    {
        EXPECT_EQ(OpenDesktopDatabase(), 0);
        const int r = ReadUserPrefs(device);
        CloseDesktopDatabase();
        return r;
    }
    std::optional<QString> deviceOf(const QString &name)
    {
        return RawDb(path).text(
            QStringLiteral("SELECT UserHHDevice FROM tblUser WHERE UserName='%1'").arg(name));
    }
    std::string notFoundLine() const
    {
        return "Handheld user \"Jo's Palm\" not found. Please contact your Horavant system "
               "administrator.";
    }

    hvtest::TempDir dir;
    QString path;
    QString logon = QStringLiteral("alice");
};

// The stored name is all capitals while kDevice is mixed case. The unchanged column and the empty
// log show that the user was matched by device, not claimed again through the log-on name.
TEST_F(UserPrefs, TheHandheldsOwnUserIsFoundInAnyLetterCaseAndNothingIsWritten)
{
    addUser(QStringLiteral("alice"), QStringLiteral("JO'S PALM"));
    ASSERT_EQ(resolve(), 0);
    EXPECT_EQ(g_user.UserId, 1);
    EXPECT_EQ(g_user.AliasClient, QStringLiteral("Customer"));
    EXPECT_EQ(g_user.AliasProject, QStringLiteral("Job"));
    EXPECT_EQ(g_user.AliasActivity, QStringLiteral("Task"));
    EXPECT_EQ(g_user.AliasExpenseType, QStringLiteral("Expense"));
    EXPECT_EQ(g_user.AliasPaidby, QStringLiteral("Card"));
    EXPECT_EQ(g_user.AliasPayee, QStringLiteral("Vendor"));
    EXPECT_EQ(g_user.MinimumTime, 15);
    EXPECT_EQ(g_user.RoundTime, 6);
    EXPECT_FALSE(g_user.LockAfterSync); // read in multi-user mode only
    EXPECT_FALSE(g_user.DeleteAfterSync);
    EXPECT_EQ(deviceOf(QStringLiteral("alice")), QStringLiteral("JO'S PALM"));
    EXPECT_TRUE(logLines().empty());
}

// The row is built as in the test before and only the mode differs, so the two true values come
// from the mode.
TEST_F(UserPrefs, MultiUserModeReadsTheLockAndDeleteChoices)
{
    g_settings.MultiUserMode = 1;
    addUser(QStringLiteral("alice"), QString::fromLatin1(kDevice));
    ASSERT_EQ(resolve(), 0);
    EXPECT_TRUE(g_user.LockAfterSync);
    EXPECT_TRUE(g_user.DeleteAfterSync);
}

// The device lookup fails and is logged, then the log-on name finds alice and her row is rewritten
// from Other Palm to this handheld. The log line therefore goes along with a result of 0.
TEST_F(UserPrefs, TheLogOnUserIsClaimedEvenFromAnotherHandheldOutsideMultiUserMode)
{
    addUser(QStringLiteral("alice"), QStringLiteral("Other Palm"));
    ASSERT_EQ(resolve(), 0);
    EXPECT_EQ(deviceOf(QStringLiteral("alice")), QString::fromLatin1(kDevice));
    EXPECT_EQ(g_user.AliasClient, QStringLiteral("Customer"));
    EXPECT_EQ(logLines(), (std::vector<LogLine>{{-1, notFoundLine()}}));
}

// Starts from the same row as the test before, but here the log-on name alone is not enough: alice
// keeps Other Palm and the result is -10. Bob's device is NULL, so his row may be taken.
TEST_F(UserPrefs, MultiUserModeRefusesAUserOfAnotherHandheldButClaimsAFreeOne)
{
    g_settings.MultiUserMode = 1;
    addUser(QStringLiteral("alice"), QStringLiteral("Other Palm"));
    EXPECT_EQ(resolve(), -10);
    EXPECT_EQ(deviceOf(QStringLiteral("alice")), QStringLiteral("Other Palm"));
    EXPECT_EQ(logLines(), (std::vector<LogLine>{{-1, notFoundLine()}}));

    logon = QStringLiteral("bob");
    addUser(QStringLiteral("bob"), QString());
    ASSERT_EQ(resolve(), 0);
    EXPECT_EQ(deviceOf(QStringLiteral("bob")), QString::fromLatin1(kDevice));
}

// With an empty user table neither the device nor the name matches, so a user row and a preference
// row are both created.
TEST_F(UserPrefs, AnUnknownHandheldAndLogOnMakeANewUserWithItsPreferences)
{
    logon = QStringLiteral("carol");
    ASSERT_EQ(resolve(), 0);
    RawDb db(path);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser")), 1);
    EXPECT_EQ(db.text(QStringLiteral("SELECT UserName || '|' || UserHHDevice FROM tblUser")),
              QStringLiteral("carol|Jo's Palm"));
    // The join yields a row only if the new user's UserPrefId points at an existing preference
    // row, so this checks the link as well as the 0.
    EXPECT_EQ(db.count(QStringLiteral("SELECT p.LockAfterSync FROM tblUser u JOIN tblUserPref p "
                                      "ON p.UserPrefId = u.UserPrefId")),
              0);
    EXPECT_EQ(g_user.UserId, db.value(QStringLiteral("SELECT UserId FROM tblUser")).toInt());
    EXPECT_EQ(g_user.AliasClient, QStringLiteral("Client")); // the new preference row's default
    EXPECT_EQ(logLines(), (std::vector<LogLine>{{-1, notFoundLine()}}));
}

// An empty name and one of 80 characters both fall back to the same user. The first pass creates
// it for "Palm 0"; the second does not know "Palm 80", finds the user by name and claims it, which
// leaves one row holding the later device.
TEST_F(UserPrefs, WithoutALogOnNameTheUserIsTheTemporaryOne)
{
    for (const QString &name : {QString(), QString(80, 'x')}) {
        logon = name;
        ASSERT_EQ(resolve(QByteArray("Palm ") + QByteArray::number(name.size())), 0);
    }
    RawDb db(path);
    EXPECT_EQ(
        db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser WHERE UserName='TEMPORARY USER'")),
        1);
    EXPECT_EQ(db.text(QStringLiteral("SELECT UserHHDevice FROM tblUser")),
              QStringLiteral("Palm 80"));
}

TEST_F(UserPrefs, ADatabaseFailureWhileReadingGivesMinusEightWithItsReport)
{
    // The file itself stays a valid database, so resolve() still opens it and the failure comes
    // from the read.
    RawDb(path).exec(QStringLiteral("DROP TABLE tblUserPref"));
    EXPECT_EQ(resolve(), -8);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, -1);
    // rfind() with position 0 is a starts-with test; the text after "Error " is left open and
    // printed on failure.
    EXPECT_EQ(lines[0].second.rfind(
                  "Fatal error reading user record and prefs from database.\nIn Horavant "
                  "for Windows, check File menu -> Configuration -> Users... and make "
                  "sure that this PalmPilot or Palm III is listed only under your account "
                  "name.\nError ",
                  0),
              0u)
        << lines[0].second;
}

TEST_F(UserPrefs, AMissingFileGivesFiveAndAFileThatIsNoDatabaseSix)
{
    g_settings.DatabasePath = dir.file(QStringLiteral("gone.mdb"));
    EXPECT_EQ(OpenDesktopDatabase(), 5);
    EXPECT_EQ(g_pDatabase, nullptr);
    const std::string expected = "Trying to sync Palm device with database file \""
        + g_settings.DatabasePath.toStdString()
        + "\", but a file with that name cannot be found on this system.\n\nCheck that "
          "Horavant for Windows is properly installed and has an existing database file.";
    EXPECT_EQ(logLines(), (std::vector<LogLine>{{-1, expected}}));

    // Drops the line of the first half, so that the count of 1 below covers the second open alone.
    hvhs::HotSyncLog::instance().clear();
    g_settings.DatabasePath = dir.file(QStringLiteral("notes.txt"));
    ASSERT_TRUE(hvtest::writeFile(g_settings.DatabasePath, QByteArray(4096, 'n')));
    EXPECT_EQ(OpenDesktopDatabase(), 6);
    EXPECT_EQ(g_pDatabase, nullptr);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second.rfind("OpenConduit failed to open database. 3", 0), 0u)
        << lines[0].second;
    // The failed open must leave a file that is not a database byte for byte as it was.
    EXPECT_EQ(hvtest::fileBytes(g_settings.DatabasePath), QByteArray(4096, 'n'));
}

} // namespace
