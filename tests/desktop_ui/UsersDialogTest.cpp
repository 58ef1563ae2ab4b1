/*
 * Works the user configuration dialog with mouse and keyboard and checks its effect in the
 * database. The fixture opens a new database through a document and adds three users; most tests
 * then show the dialog without a modal loop, select list rows, edit fields and read the table back
 * with separate queries. Selecting another user or pressing OK writes the shown one, New and
 * Delete act at once. The global user id is set aside for each test and put back afterwards.
 */
#include "ui/dialogs/UsersDialog.h"
#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "support/QtPrinters.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "hvdb/DaoRecordset.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using hvdb::CDaoRecordset;

// A fresh database with three users, opened by the document.
class UsersDialogTest : public ::testing::Test
{
protected:
    // The three users cover the kinds of value the dialog has to show: maria has all fields, the
    // second has an empty name and NULL elsewhere, bob has no device. They are not added in the
    // order in which the list shows them.
    void SetUp() override
    {
        m_path = hvtest::makeDatabase(m_dir);
        m_doc = std::make_unique<CHoravantDoc>();
        m_doc->m_db.Open(m_path);
        exec("INSERT INTO tblUser (UserName, FullName, UserHHDevice) "
             "VALUES ('maria', 'Maria Lopez', 'Maria P');");
        exec("INSERT INTO tblUser (UserName) VALUES ('');");
        exec("INSERT INTO tblUser (UserName, FullName) VALUES ('bob', 'Bob Stone');");
        m_savedUserId = g_lUserId;
        g_lUserId = hvdb::kNoId;
    }
    // The dialog goes first, then the database is closed, then the document is destroyed. m_doc is
    // tested because SetUp may have stopped before making it.
    void TearDown() override
    {
        m_dlg.reset();
        g_lUserId = m_savedUserId;
        if (m_doc)
            m_doc->m_db.Close();
        m_doc.reset();
    }

    // With dbFailOnError a statement that fails raises an error, so a test does not go on with
    // incomplete data.
    void exec(const char *sql) { m_doc->m_db.Execute(QString::fromUtf8(sql), hvdb::dbFailOnError); }
    // Gives -1 for an unknown name. The name is put into the SQL as it stands, so it must not
    // contain a quote.
    int userId(const char *name)
    {
        CDaoRecordset rs(&m_doc->m_db);
        rs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral("SELECT UserId FROM tblUser WHERE UserName = '%1';")
                    .arg(QLatin1String(name)));
        return rs.IsEOF() ? -1 : rs.GetFieldValue(0).toLong();
    }
    // One row of tblUser as "UserName|FullName|UserHHDevice" with NULL shown as <null>.
    QString row(int id)
    {
        CDaoRecordset rs(&m_doc->m_db);
        rs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral(
                    "SELECT UserName, FullName, UserHHDevice FROM tblUser WHERE UserId = %1;")
                    .arg(id));
        if (rs.IsEOF())
            return QStringLiteral("<none>");
        QStringList parts;
        for (int i = 0; i < 3; ++i) {
            const hvdb::Value v = rs.GetFieldValue(i);
            // Keeps NULL and the empty string apart: the user without a name reads
            // "|<null>|<null>".
            parts << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return parts.join(u'|');
    }
    // Meant for COUNT queries, which always return one row; that is why there is no test for the
    // end of the set.
    long count(const char *sql)
    {
        CDaoRecordset rs(&m_doc->m_db);
        rs.Open(hvdb::dbOpenSnapshot, QString::fromUtf8(sql));
        return rs.GetFieldValue(0).toLong();
    }

    // Replaces any dialog opened before. The window has to be exposed before the mouse and
    // keyboard events are sent to it.
    CUsersDialog &open()
    {
        m_dlg = std::make_unique<CUsersDialog>();
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        return *m_dlg;
    }
    QListWidget *list() { return m_dlg->DlgItem<QListWidget>(IDC_USER_LIST); }
    QStringList listTexts()
    {
        QStringList t;
        for (int i = 0; i < list()->count(); ++i)
            t << list()->item(i)->text();
        return t;
    }
    // The order is full name, device, log-on name. It differs from row(), which starts with the
    // log-on name.
    QStringList fields()
    {
        return {m_dlg->GetDlgItemText(IDC_FULL_NAME), m_dlg->GetDlgItemText(IDC_DEVICE_NAME),
                m_dlg->GetDlgItemText(IDC_LOGON_NAME)};
    }
    // Types as a user would instead of setting the text, so the field's editing signals are sent.
    // An empty text only clears the field.
    void type(int id, const QString &text)
    {
        auto *edit = m_dlg->DlgItem<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list widget.
    void clickRow(int row)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(row)).center());
    }
    void click(int id) { QTest::mouseClick(m_dlg->GetDlgItem(id), Qt::LeftButton); }

    // Declared first and therefore destroyed last, after the document that keeps a database open
    // in this folder.
    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::unique_ptr<CUsersDialog> m_dlg;
    std::int32_t m_savedUserId = hvdb::kNoId;
};

TEST_F(UsersDialogTest, ListsUsersByLogOnNameAndShowsTheFirst)
{
    open();
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("User Configuration"));
    // A user with an empty log-on name is listed as "(Empty)" and sorts before the letters. The
    // field beside the list still shows the real, empty name.
    EXPECT_EQ(listTexts(), (QStringList{"(Empty)", "bob", "maria"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(fields(), (QStringList{"", "", ""}));
    EXPECT_EQ(m_dlg->m_lUserId, userId(""));
    clickRow(2);
    EXPECT_EQ(fields(), (QStringList{"Maria Lopez", "Maria P", "maria"}));
    EXPECT_EQ(m_dlg->m_lUserId, userId("maria"));
}

TEST_F(UsersDialogTest, MovingToAnotherUserWritesTheShownOneFirst)
{
    open();
    clickRow(2); // maria
    // The id is read before the edit, because the log-on name used to find her changes below.
    const int maria = userId("maria");
    type(IDC_FULL_NAME, QString());                         // full name cleared: NULL
    type(IDC_DEVICE_NAME, QStringLiteral("O'Hara's Palm")); // quotes travel as parameters
    type(IDC_LOGON_NAME, QStringLiteral("maria.l"));
    clickRow(1); // bob
    EXPECT_EQ(row(maria), QStringLiteral("maria.l|<null>|O'Hara's Palm"));
    // bob's missing device is shown as an empty field, not as a word for NULL.
    EXPECT_EQ(fields(), (QStringList{"Bob Stone", "", "bob"}));

    type(IDC_LOGON_NAME, QString()); // an empty log-on name is written as typed
    type(IDC_DEVICE_NAME, QString());
    click(IDOK);
    EXPECT_EQ(m_dlg->result(), IDOK);
    EXPECT_EQ(row(userId("")), QStringLiteral("|<null>|<null>"))
        << "the first (Empty) user is unchanged";
    // After the edit bob has the same empty log-on name as the first user, so he is found by his
    // full name. Unlike the full name, an empty log-on name is stored as '' and not as NULL.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblUser WHERE UserName = '' AND FullName = 'Bob Stone';"),
              1);
}

TEST_F(UsersDialogTest, CancelDiscardsTheShownUsersEdits)
{
    open();
    clickRow(1);
    type(IDC_FULL_NAME, QStringLiteral("Robert"));
    click(IDCANCEL);
    EXPECT_EQ(m_dlg->result(), IDCANCEL);
    EXPECT_EQ(row(userId("bob")), QStringLiteral("bob|Bob Stone|<null>"));
}

TEST_F(UsersDialogTest, NewAddsAnEmptyUserWithItsPreferenceRow)
{
    open();
    clickRow(1);
    type(IDC_FULL_NAME, QStringLiteral("not saved"));
    const long prefsBefore = count("SELECT COUNT(*) FROM tblUserPref;");
    click(IDC_NEW_USER);
    // Two entries look alike now, but they differ in the table: the older user's name is '', the
    // new one's is the text "(Empty)" itself.
    EXPECT_EQ(listTexts(), (QStringList{"(Empty)", "(Empty)", "bob", "maria"}));
    EXPECT_EQ(row(userId("bob")), QStringLiteral("bob|Bob Stone|<null>")) << "New does not save";
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblUserPref;"), prefsBefore + 1);
    // The join proves that the new user points to its own preference row and that LockAfterSync is
    // set there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblUser INNER JOIN tblUserPref ON tblUser.UserPrefId = "
                    "tblUserPref.UserPrefId WHERE tblUser.UserName = '(Empty)' AND "
                    "tblUserPref.LockAfterSync = 1;"),
              1);

    // Name the new user and confirm.
    const int row0 = listTexts().indexOf(QStringLiteral("(Empty)"), 0);
    // The list cannot tell the two apart, so rows 0 and 1 are tried until the log-on field reads
    // "(Empty)". For the older user that field is blank.
    for (int i = row0; i < 2; ++i) {
        clickRow(i);
        if (m_dlg->GetDlgItemText(IDC_LOGON_NAME) == QLatin1String("(Empty)"))
            break;
    }
    ASSERT_EQ(m_dlg->GetDlgItemText(IDC_LOGON_NAME), QStringLiteral("(Empty)"));
    type(IDC_LOGON_NAME, QStringLiteral("carla"));
    click(IDOK);
    EXPECT_GT(userId("carla"), 0);
    // Renaming the user must leave the link to the preference row as it was.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblUser INNER JOIN tblUserPref ON tblUser.UserPrefId = "
                    "tblUserPref.UserPrefId WHERE tblUser.UserName = 'carla' AND "
                    "tblUserPref.LockAfterSync = 1;"),
              1);
}

TEST_F(UsersDialogTest, DeleteRemovesTheSelectedUserAtOnce)
{
    open();
    clickRow(1);
    const int bob = userId("bob");
    // The row is gone without waiting for OK, unlike the edits in the fields.
    click(IDC_DELETE);
    EXPECT_EQ(row(bob), QStringLiteral("<none>"));
    EXPECT_EQ(listTexts(), (QStringList{"(Empty)", "maria"}));
    EXPECT_EQ(fields(), (QStringList{"", "", ""}));
    // kNoId marks that no user is shown. This keeps the OK below from writing the now empty fields
    // over somebody's record.
    EXPECT_EQ(m_dlg->m_lUserId, hvdb::kNoId);
    // No entry selected now: Delete does nothing, OK writes nothing.
    click(IDC_DELETE);
    EXPECT_EQ(listTexts(), (QStringList{"(Empty)", "maria"}));
    click(IDOK);
    EXPECT_EQ(row(userId("maria")), QStringLiteral("maria|Maria Lopez|Maria P"));
}

// An entry deselected with Ctrl+click stays the list's current row but is not selected.
TEST_F(UsersDialogTest, DeleteAfterDeselectingTheEntryDoesNothing)
{
    open();
    clickRow(1);
    const int bob = userId("bob");
    // Ctrl+click on the selected row takes the selection away. Delete must therefore go by the
    // selected items and not by the current row.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list()->visualItemRect(list()->item(1)).center());
    ASSERT_TRUE(list()->selectedItems().isEmpty());
    click(IDC_DELETE);
    EXPECT_EQ(row(bob), QStringLiteral("bob|Bob Stone|<null>"));
    EXPECT_EQ(listTexts(), (QStringList{"(Empty)", "bob", "maria"}));
}

TEST_F(UsersDialogTest, UserWithEntriesCannotBeDeleted)
{
    const int bob = userId("bob");
    // Gives bob a time entry before the dialog opens. The table refers to the user, so deleting
    // him breaks the integrity rule and ends in error 3200.
    m_doc->m_db.Execute(
        QStringLiteral("INSERT INTO tblTime (UserId, Reference) VALUES (%1, 'x');").arg(bob),
        hvdb::dbFailOnError);
    open();
    clickRow(1);
    // Catches the message boxes from here on; without it the box would wait for a user.
    CMessageBoxCapture capture;
    click(IDC_DELETE);
    ASSERT_EQ(capture.count(), 1u);
    EXPECT_TRUE(
        capture.lastText().startsWith(QStringLiteral("User record could not be deleted. 3200: ")))
        << capture.lastText().toStdString();
    // The mask 0xF0 picks the icon bits out of the box type, so the buttons do not matter here.
    EXPECT_EQ(capture.boxes()[0].type & 0xF0, unsigned(MB_ICONSTOP));
    EXPECT_EQ(row(bob), QStringLiteral("bob|Bob Stone|<null>"));
    EXPECT_EQ(listTexts(), (QStringList{"(Empty)", "bob", "maria"}));
    // Even after a refused delete no user counts as shown, although bob is still in the table and
    // in the list.
    EXPECT_EQ(m_dlg->m_lUserId, hvdb::kNoId);
}

TEST_F(UsersDialogTest, OnlyTheLoggedOnUserIsRefusedDeletion)
{
    // Each case on users of its own: "ann<n>" and "ben<n>". The tool bar's list chooses whose
    // entries are shown (g_lUserId); that user is not who is logged on.
    struct Case {
        const char *loggedOn; // nullptr: nobody
        const char *shown;
        const char *deleted;
        bool renameFirst; // the logged-on user's log-on name edited before the delete
        bool refused;
    };
    // Who is shown makes no difference. In the first row ben is shown and can be deleted, in the
    // second ann is logged on and is refused although ben is shown. In the fourth, ann is refused
    // even after her name was changed, so the check goes by id. With nobody logged on, any of
    // these users can go.
    const Case cases[] = {
        {"ann", "ben", "ben", false, false},   {"ann", "ben", "ann", false, true},
        {"ann", "ann", "ben", false, false},   {"ann", "ann", "ann", true, true},
        {nullptr, "ann", "ann", false, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Gives each row its own names, such as ann1 and ben1, so that users left over from
        // earlier rows do not get in the way.
        const QString suffix = QString::number(++n);
        const auto name = [&](const char *who) { return QLatin1String(who) + suffix; };
        SCOPED_TRACE(name(c.deleted).toStdString());
        for (const char *who : {"ann", "ben"})
            exec(QStringLiteral("INSERT INTO tblUser (UserName) VALUES ('%1');")
                     .arg(name(who))
                     .toUtf8()
                     .constData());
        // Taken before a possible rename; afterwards the old name would no longer find the record.
        const int deleted = userId(name(c.deleted).toUtf8().constData());
        if (c.loggedOn) {
            ASSERT_TRUE(m_doc->LoadUser(name(c.loggedOn)));
        }
        g_lUserId = userId(name(c.shown).toUtf8().constData());
        open();
        const QList<QListWidgetItem *> found = list()->findItems(name(c.deleted), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        clickRow(list()->row(found[0]));
        if (c.renameFirst) {
            type(IDC_LOGON_NAME, QStringLiteral("renamed") + suffix);
            const int at = list()->row(found[0]);
            // Any other row will do to trigger the write; row 1 is taken when the user is at the
            // top, otherwise row 0.
            clickRow(at == 0 ? 1 : 0); // saves the edit
            clickRow(at);
            // Makes sure the new name has reached the table; otherwise the delete below would not
            // test a renamed user.
            ASSERT_EQ(row(deleted).section(u'|', 0, 0), QStringLiteral("renamed") + suffix);
        }
        // Made after the rename, so the count covers the delete alone.
        CMessageBoxCapture capture;
        click(IDC_DELETE);
        if (c.refused) {
            ASSERT_EQ(capture.count(), 1u);
            EXPECT_EQ(capture.lastText(),
                      QStringLiteral("You cannot delete the user you are logged on as."));
            EXPECT_NE(row(deleted), QStringLiteral("<none>"));
        } else {
            EXPECT_EQ(capture.count(), 0u) << capture.lastText().toStdString();
            EXPECT_EQ(row(deleted), QStringLiteral("<none>"));
        }
        // Ends the row by closing the dialog and logging off. The last case depends on this, since
        // it never calls LoadUser and expects nobody to be logged on.
        m_dlg.reset();
        m_doc->m_strUserName.clear();
        m_doc->m_lLogonUserId = hvdb::kNoId;
    }
}

TEST_F(UsersDialogTest, RunsModallyFromTheCallersPointOfView)
{
    CUsersDialog dlg;
    hvuitest::OnNextModal([](QWidget *w) {
        // The three users from SetUp, already listed when the modal loop starts.
        EXPECT_EQ(qobject_cast<QListWidget *>(hvuitest::FindControl(w, IDC_USER_LIST))->count(), 3);
        hvuitest::Click(w, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace
