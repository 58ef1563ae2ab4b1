// Log-on: the name that is used, the user's preference record filling the program-wide values,
// and saving them back with the never-sent deletion marks purged.
#include "desktop_core/DocTestSupport.h"

#include <QDateTime>

#include <cmath>

using namespace doctest;

namespace {

// Each test runs on a fresh database that the profile names, so OpenDatabaseFile finds it without
// being told. Results are read in three places: the document with the g_ globals, the dialogs and
// messages the host recorded, and the rows themselves through a separate RawDb connection.
class LogonTest : public DocFixture
{
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // The path is written to the profile after the base set-up has run, so nothing the base
        // does to the profile can replace it.
        path = hvtest::makeDatabase(dir);
        setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    }

    // A user with a preference row of the given column values (SQL literals).
    void addUser(const QString &name, const QString &prefColumns, const QString &prefValues)
    {
        // The preference row has to go in first, and over the same connection: the tblUser insert
        // takes its UserPrefId from last_insert_rowid(), which is kept per connection and would be
        // changed by any insert in between. The values are pasted in as SQL, so callers quote
        // their own strings.
        RawDb db(path);
        db.exec(QStringLiteral("INSERT INTO tblUserPref (%1) VALUES (%2)")
                    .arg(prefColumns, prefValues));
        db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) "
                               "VALUES ('%1', last_insert_rowid())")
                    .arg(name));
    }
    QVariant pref(const QString &user, const QString &column)
    {
        // A new connection for each read sees what the document has committed, not what it holds
        // in memory. A NULL column comes back as an invalid QVariant, which is how the tests tell
        // NULL from 0 or ''.
        RawDb db(path);
        return db.value(QStringLiteral("SELECT p.%1 FROM tblUser u JOIN tblUserPref p ON "
                                       "u.UserPrefId = p.UserPrefId WHERE u.UserName = '%2'")
                            .arg(column, user));
    }

    QString path;
};

} // namespace

TEST_F(LogonTest, NetworkNameIsUsedAndStoredAndANewUserGetsBothRows)
{
    // An empty answer confirms the new-user dialog with the name it offers, here "alice". That
    // differs from queuing no answer at all, which cancels the dialog.
    host.newUserAnswers = {QString()};
    CHoravantDoc doc(&host);
    ASSERT_TRUE(doc.OpenDatabaseFile());
    ASSERT_TRUE(doc.LogOnUser());
    EXPECT_EQ(host.loginDialogs, 0);
    EXPECT_EQ(host.newUserDialogNames, QStringList{QStringLiteral("alice")});
    // The name is also kept in the profile, where a later log-on finds it if the network supplies
    // none.
    EXPECT_EQ(profile(QStringLiteral("Core"), QStringLiteral("Login")), QStringLiteral("alice"));
    EXPECT_EQ(doc.m_strUserName, QStringLiteral("alice"));
    EXPECT_EQ(g_strUserName, QStringLiteral("alice"));

    RawDb db(path);
    // The join gives 1 only if both rows exist and the user points at the preference row; a
    // missing row or a broken link would give 0.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser u JOIN tblUserPref p ON "
                                      "u.UserPrefId = p.UserPrefId WHERE u.UserName = 'alice'")),
              1);
    EXPECT_EQ(g_lUserId,
              db.value(QStringLiteral("SELECT UserId FROM tblUser WHERE UserName = "
                                      "'alice'"))
                  .toInt());
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("LockAfterSync")).toInt(), 1);
    // An empty device field is NULL, never '' (the conduit reads '' as another handheld).
    EXPECT_FALSE(db.value(QStringLiteral("SELECT UserHHDevice FROM tblUser")).isValid());
    // The new user's defaults name rows the shipped database has.
    EXPECT_EQ(g_lDefaultCurrencyId, 1);
    // The same default ids are expected when an existing preference row holds NULL in these
    // columns, so new users and old rows have to agree.
    EXPECT_EQ(g_lOdometerCurrencyId, 3);
    EXPECT_EQ(g_lOdometerExpenseTypeId, 163571228);
    EXPECT_EQ(g_fLastOdometer, 0.0f);
}

TEST_F(LogonTest, TheNameTypedInTheNewUserDialogIsTheLogOnName)
{
    host.newUserAnswers = {QStringLiteral("Alice Cooper")};
    CHoravantDoc doc(&host);
    ASSERT_TRUE(doc.OpenDatabaseFile());
    ASSERT_TRUE(doc.LogOnUser());
    EXPECT_EQ(doc.m_strUserName, QStringLiteral("Alice Cooper"));
    EXPECT_EQ(g_strUserName, QStringLiteral("Alice Cooper"));
}

TEST_F(LogonTest, NameSources)
{
    // The cases walk down the order of sources: network name, stored login, login dialog, and last
    // the fixed name "TEMPORARY USER" with a warning. For "stored login" the network gives nothing
    // and the profile holds "bob", so no login dialog appears.
    const struct {
        const char *name;
        QString network;
        QString storedLogin;
        // No value means the login dialog is cancelled; an empty string means it is confirmed with
        // nothing typed. Both end at the temporary name.
        std::optional<QString> typed;
        QString expected;
        int loginDialogs;
        bool warned;
        // The temporary name is not stored. With no network name either, the next log-on asks
        // again instead of silently reusing it.
        QString storedAfter;
    } cases[] = {
        {"stored login", QString(), QStringLiteral("bob"), std::nullopt, QStringLiteral("bob"), 0,
         false, QStringLiteral("bob")},
        {"typed", QString(), QString(), QStringLiteral("carol"), QStringLiteral("carol"), 1, false,
         QStringLiteral("carol")},
        {"cancelled", QString(), QString(), std::nullopt, QStringLiteral("TEMPORARY USER"), 1, true,
         QString()},
        {"typed empty", QString(), QString(), QString(), QStringLiteral("TEMPORARY USER"), 1, true,
         QString()},
        {"too long for the network buffer", QString(80, QLatin1Char('x')), QStringLiteral("dave"),
         std::nullopt, QStringLiteral("dave"), 0, false, QStringLiteral("dave")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A database per case keeps users from carrying over. "TEMPORARY USER" is added by the
        // third case and expected again in the fourth; in a shared file the fourth would find that
        // user and show no new-user dialog.
        setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"),
                   hvtest::makeDatabase(dir, QStringLiteral("case%1.mdb").arg(++n)));
        resetGlobals();
        messages.clear();
        host.loginDialogs = 0;
        host.newUserDialogNames.clear();
        hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("Login"),
                                           c.storedLogin);
        // In the last case the name has 80 characters and counts as no network name at all: it is
        // not cut short, and the stored "dave" is used.
        networkName = c.network;
        host.loginAnswers = {c.typed};
        host.newUserAnswers = {QString()};
        CHoravantDoc doc(&host);
        ASSERT_TRUE(doc.OpenDatabaseFile());
        ASSERT_TRUE(doc.LogOnUser());
        EXPECT_EQ(doc.m_strUserName, c.expected);
        EXPECT_EQ(host.loginDialogs, c.loginDialogs);
        EXPECT_EQ(host.newUserDialogNames, QStringList{c.expected});
        // This one is an ASSERT because messages[0] is read below and must exist.
        ASSERT_EQ(messages.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_TRUE(messages[0].text.startsWith(
                QStringLiteral("Warning: could not read your login name from Windows")));
            // The mask 0xF0 keeps the icon bits of the message box type and drops the button bits,
            // so the check does not depend on which buttons are shown.
            EXPECT_EQ(messages[0].type & 0xF0, unsigned(MB_ICONEXCLAMATION));
        }
        EXPECT_EQ(profile(QStringLiteral("Core"), QStringLiteral("Login")), c.storedAfter);
        doc.m_strUserName.clear(); // nothing to save
    }
}

TEST_F(LogonTest, NameMatchIgnoresLetterCaseAndNullColumnsTakeTheirDefaults)
{
    // The two flags and 'Job' are set while the other columns are NULL, which shows that a NULL
    // falls back for its own column without disturbing its neighbours.
    addUser(
        QStringLiteral("Alice"),
        QStringLiteral("AliasClient, AliasProject, AliasActivity, AliasExpenseType, AliasPaidby, "
                       "AliasPayee, MinimumTime, RoundTime, LastOdometer, DefaultCurrencyId, "
                       "OdometerCurrencyId, OdometerExpenseTypeId, TimeAsDecimal, "
                       "ShowPrivateRecords"),
        QStringLiteral("NULL, 'Job', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                       "1, 1"));
    networkName = QStringLiteral("ALICE");
    CHoravantDoc doc(&host);
    ASSERT_TRUE(doc.OpenDatabaseFile());
    ASSERT_TRUE(doc.LogOnUser());
    // No new-user dialog means that "ALICE" matched the row "Alice". From then on the spelling in
    // the database is used, not the one from the network.
    EXPECT_TRUE(host.newUserDialogNames.isEmpty());
    EXPECT_EQ(doc.m_strUserName, QStringLiteral("Alice"));
    EXPECT_EQ(g_strAliasClient, QString());
    EXPECT_EQ(g_strAliasProject, QStringLiteral("Job"));
    EXPECT_EQ(g_nMinimumTime, 0);
    EXPECT_EQ(g_nRoundTime, 0);
    EXPECT_EQ(g_fLastOdometer, 0.0f);
    EXPECT_EQ(g_lDefaultCurrencyId, 1);
    EXPECT_EQ(g_lOdometerCurrencyId, 3);
    EXPECT_EQ(g_lOdometerExpenseTypeId, 163571228);
    EXPECT_TRUE(g_bTimeAsDecimal);
    EXPECT_TRUE(g_bShowPrivateRecords);
}

TEST_F(LogonTest, NoValueOdometerReadsZeroAndIsWrittenBackAsZero)
{
    // The huge negative odometer reading has to come out as 0, while the ordinary 10 and 15 beside
    // it are read unchanged.
    addUser(QStringLiteral("alice"), QStringLiteral("LastOdometer, MinimumTime, RoundTime"),
            QStringLiteral("-9.123e19, 10, 15"));
    {
        // The block is there to end the document: its destruction saves the preferences without a
        // call to SaveUserPrefs, so the row can be checked only after the closing brace.
        CHoravantDoc doc(&host);
        ASSERT_TRUE(doc.OpenDatabaseFile());
        ASSERT_TRUE(doc.LogOnUser());
        EXPECT_EQ(g_fLastOdometer, 0.0f);
        EXPECT_EQ(g_nMinimumTime, 10);
        EXPECT_EQ(g_nRoundTime, 15);
    }
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("LastOdometer")).toDouble(), 0.0);
}

TEST_F(LogonTest, SavingWritesThePreferencesAndEndsTheSession)
{
    addUser(QStringLiteral("alice"), QStringLiteral("AliasClient"), QStringLiteral("'Client'"));
    CHoravantDoc doc(&host);
    ASSERT_TRUE(doc.OpenDatabaseFile());
    ASSERT_TRUE(doc.LogOnUser());
    // The globals are changed after the log-on, because LogOnUser fills them from the row and
    // would overwrite earlier values.
    g_strAliasClient = QStringLiteral("Customer");
    g_strAliasPayee = QStringLiteral("Vendor");
    g_nMinimumTime = 6;
    g_nRoundTime = 15;
    g_bTimeAsDecimal = true;
    g_bShowPrivateRecords = true;
    g_fLastOdometer = 12345.5f;
    g_lDefaultCurrencyId = 3;       // exists
    g_lOdometerCurrencyId = 777;    // no such currency
    g_lOdometerExpenseTypeId = 999; // no such expense type
    const double before = hvdb::OleDate::now().days;

    ASSERT_TRUE(doc.SaveUserPrefs());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("AliasClient")).toString(),
              QStringLiteral("Customer"));
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("AliasPayee")).toString(),
              QStringLiteral("Vendor"));
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("MinimumTime")).toInt(), 6);
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("RoundTime")).toInt(), 15);
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("TimeAsDecimal")).toInt(), 1);
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("ShowPrivateRecords")).toInt(), 1);
    EXPECT_FLOAT_EQ(pref(QStringLiteral("alice"), QStringLiteral("LastOdometer")).toFloat(),
                    12345.5f);
    EXPECT_EQ(pref(QStringLiteral("alice"), QStringLiteral("DefaultCurrencyId")).toInt(), 3);
    // An id that names no row is saved as NULL rather than left dangling: 777 and 999 become NULL,
    // while currency 3 exists and is kept. The next log-on reads such a NULL as the default id.
    EXPECT_FALSE(pref(QStringLiteral("alice"), QStringLiteral("OdometerCurrencyId")).isValid());
    EXPECT_FALSE(pref(QStringLiteral("alice"), QStringLiteral("OdometerExpenseTypeId")).isValid());
    const double logon = pref(QStringLiteral("alice"), QStringLiteral("LastLogon")).toDouble();
    // OLE dates count in days, so 2.0 / 86400 is two seconds. The slack on both sides allows for a
    // stored time rounded to whole seconds.
    EXPECT_GE(logon, before - 2.0 / 86400);
    EXPECT_LE(logon, hvdb::OleDate::now().days + 2.0 / 86400);

    // A successful save logs the user off in the globals and in the document, so the document's
    // destruction finds nobody left to save.
    EXPECT_TRUE(g_strUserName.isEmpty());
    EXPECT_EQ(g_lUserId, hvdb::kNoId);
    EXPECT_TRUE(doc.m_strUserName.isEmpty());
    // Nobody is logged on: a second save does nothing.
    EXPECT_FALSE(doc.SaveUserPrefs());
}

TEST_F(LogonTest, SavingPurgesOnlyTheMarksThatNeverReachedAHandheld)
{
    addUser(QStringLiteral("alice"), QStringLiteral("AliasClient"), QStringLiteral("'Client'"));
    {
        RawDb db(path);
        // Row 901 is marked deleted and has no HpcId, so it goes. Row 902 is marked too, but its
        // HpcId 4711 shows that a handheld knows the record, so the mark must stay. Row 903 is not
        // marked at all.
        db.exec(QStringLiteral("INSERT INTO tblSync (SyncId, TableId, HpcId, Deleted) VALUES "
                               "(901, 27, NULL, 1), (902, 27, 4711, 1), (903, 27, NULL, 0)"));
    }
    {
        CHoravantDoc doc(&host);
        ASSERT_TRUE(doc.OpenDatabaseFile());
        ASSERT_TRUE(doc.LogOnUser());
    }
    RawDb db(path);
    // The test's own ids start above 900, so any other rows in the table do not affect the result.
    const auto ids = db.column(QStringLiteral("SELECT SyncId FROM tblSync WHERE SyncId > 900 "
                                              "ORDER BY SyncId"));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].toInt(), 902);
    EXPECT_EQ(ids[1].toInt(), 903);
}

TEST_F(LogonTest, FailedSaveKeepsTheSessionAndTheMarks)
{
    addUser(QStringLiteral("alice"), QStringLiteral("AliasClient"), QStringLiteral("'Client'"));
    CHoravantDoc doc(&host);
    ASSERT_TRUE(doc.OpenDatabaseFile());
    ASSERT_TRUE(doc.LogOnUser());
    {
        // The user's row is deleted behind the document's back, so the save has no user to write
        // to. Mark 901 is one that a successful save would purge; finding it afterwards shows that
        // a failed save leaves the marks alone.
        RawDb db(path);
        db.exec(QStringLiteral("INSERT INTO tblSync (SyncId, TableId, HpcId, Deleted) VALUES "
                               "(901, 27, NULL, 1)"));
        db.exec(QStringLiteral("DELETE FROM tblUser WHERE UserName = 'alice'"));
    }
    EXPECT_FALSE(doc.SaveUserPrefs());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("Failed to save user info and prefs to database.\n")))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].type & 0xF0, unsigned(MB_ICONSTOP));
    EXPECT_EQ(g_strUserName, QStringLiteral("alice"));
    RawDb db(path);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE SyncId = 901")), 1);
    // With the name still set, the document would try the same failing save again when it is
    // destroyed.
    doc.m_strUserName.clear();
}

TEST_F(LogonTest, NewUserDialogCancelledLogsNobodyOn)
{
    // No answer is queued for the new-user dialog, so it counts as cancelled. The database stays
    // open and no quit is requested, unlike when the user data cannot be read.
    CHoravantDoc doc(&host);
    ASSERT_TRUE(doc.OpenDatabaseFile());
    EXPECT_FALSE(doc.LogOnUser());
    EXPECT_TRUE(doc.m_db.IsOpen());
    EXPECT_TRUE(doc.m_strUserName.isEmpty());
    EXPECT_EQ(g_lUserId, hvdb::kNoId);
    RawDb db(path);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser")), 0);
    EXPECT_EQ(runUntilQuit(), kNoQuit);
}

TEST_F(LogonTest, UnreadableUserDataShowsTheErrorDialogAndQuits)
{
    {
        hvdb::CDaoDatabase db;
        db.Open(path);
        // Removing the stored query makes the read fail although the tables are intact. The block
        // closes this connection before the document opens the file.
        db.DeleteQueryDef(QStringLiteral("qryGetUserPrefsByName"));
    }
    CHoravantDoc doc(&host);
    ASSERT_TRUE(doc.OpenDatabaseFile());
    EXPECT_FALSE(doc.LogOnUser());
    EXPECT_FALSE(host.visible);
    ASSERT_EQ(host.errorDialogs.size(), 1);
    // The host records an error dialog as one string with its texts joined by '|': the problem
    // comes before the first bar, the advice after it.
    const QString problem = host.errorDialogs[0].section(QLatin1Char('|'), 0, 0);
    EXPECT_TRUE(problem.startsWith(QStringLiteral(
        "There is a problem with your Horavant database file. Horavant couldn't read your user "
        "information and preferences which it needs to startup. The application will now EXIT. "
        "(")));
    // The text is built from a format, so a leftover placeholder would mean that the error details
    // were not filled in.
    EXPECT_FALSE(problem.contains(QStringLiteral("%d")));
    EXPECT_FALSE(problem.contains(QStringLiteral("%s")));
    EXPECT_TRUE(host.errorDialogs[0]
                    .section(QLatin1Char('|'), 1)
                    .startsWith(QStringLiteral(
                        "Make sure you are using the latest version of the Horavant.MDB file")));
    EXPECT_FALSE(doc.m_db.IsOpen());
    EXPECT_EQ(runUntilQuit(), 0);
}

TEST_F(LogonTest, AFailedLogOnElsewhereNeverSavesIntoAUserOfTheSameName)
{
    // On the first database the user logged on under a name of their own choosing.
    host.newUserAnswers = {QStringLiteral("Robert")};
    // The network name and the chosen name differ on purpose. Log-on to the second database looks
    // for "bob", which is not there, while the user saved on the first is "Robert", a name that
    // both files have.
    networkName = QStringLiteral("bob");
    const QString other = hvtest::makeDatabase(dir, QStringLiteral("other.mdb"));
    {
        RawDb db(other);
        db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient) VALUES ('Theirs')"));
        db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('Robert', "
                               "last_insert_rowid())"));
    }
    {
        CHoravantDoc doc(&host);
        ASSERT_TRUE(doc.OpenDatabaseFile());
        ASSERT_TRUE(doc.LogOnUser());
        g_strAliasClient = QStringLiteral("Mine");
        // The other database has no "bob", and the new-user dialog is cancelled there.
        host.fileAnswers.push_back(other);
        doc.OnFileConfigureDatabasePath();
        // The cancelled dialog after the switch ends the program with -1, where unreadable user
        // data ends it with 0.
        EXPECT_EQ(runUntilQuit(), -1);
    }
    RawDb db(other);
    // The document has ended by now. If it still held the name "Robert" and the loaded globals,
    // its save would have matched this row by name and replaced 'Theirs' with 'Mine'.
    EXPECT_EQ(db.value(QStringLiteral("SELECT p.AliasClient FROM tblUser u JOIN tblUserPref p ON "
                                      "u.UserPrefId = p.UserPrefId WHERE u.UserName = 'Robert'"))
                  .toString(),
              QStringLiteral("Theirs"));
    // A save also writes LastLogon, so a NULL here shows that none reached this row, whatever the
    // alias says.
    EXPECT_FALSE(db.value(QStringLiteral("SELECT p.LastLogon FROM tblUser u JOIN tblUserPref p ON "
                                         "u.UserPrefId = p.UserPrefId WHERE u.UserName = 'Robert'"))
                     .isValid());
    EXPECT_EQ(pref(QStringLiteral("Robert"), QStringLiteral("AliasClient")).toString(),
              QStringLiteral("Mine"));
}
