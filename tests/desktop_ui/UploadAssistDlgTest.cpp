// Tools > Upload Data...: the frame's command, the Data Uploading Assistant and its run on the
// document's database, against a master file and a PostgreSQL master.

#include "desktop_ui/MainFrameTestFixture.h"
#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "desktop_ui/uitest/ModalDriver.h"

#include "core/ShortDate.h"
#include "resources/ControlIds.h"
#include "support/RawDb.h"
#include "ui/controls/DateComboBox.h"
#include "ui/dialogs/UploadAssistDlg.h"
#include "ui/dialogs/WaitDlg.h"
#include "ui/entry/MenuButton.h"

#include "platform_db/MasterFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <sqlite3.h>

namespace {

using namespace frametest;

// Whether a text occurs in any file below a folder.
bool anyFileHolds(const QString &folder, const QByteArray &text)
{
    // Hidden files and subfolders are included, because settings are often kept in hidden places.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The raw bytes are searched, so a text inside a binary file such as a database is found
        // too.
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            return true;
    }
    return false;
}

// The frame's database with two of maria's time entries, and a master file made from it
// before they were added (same users and lists).
class UploadAssistTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        m_master = m_dir.file(QStringLiteral("master.mdb"));
        hvtest::RawDb local(m_path);
        // VACUUM INTO writes a complete copy into a new file. It has to run before the insert
        // below; otherwise the master would already hold the entries that the tests upload.
        local.exec(QStringLiteral("VACUUM INTO '%1'").arg(m_master));
        // Both entries fall in 2024, inside the range that the PostgreSQL test enters, and both
        // belong to maria. Their references 'one' and 'two' are what the tests look for in the
        // master.
        local.exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, Reference) "
                                  "VALUES (%1, 45306.375, 45306.5, 'one'), (%1, 45400.5, 45400.75, "
                                  "'two');")
                       .arg(m_maria));
        // badqry.txt is written into the current folder.
        m_savedCwd = QDir::currentPath();
        // The current folder belongs to the whole process, so the old one is kept for TearDown.
        QDir::setCurrent(m_dir.path());
        // Clears the choices remembered by an earlier run of the dialog, so that each test begins
        // with the dialog's defaults.
        for (const char *entry : {"UpBeginDate", "UpEndDate", "UpISAMpath", "UpWhichDBMS"})
            hvreg::Profile::WriteProfileString(QStringLiteral("Data"), QLatin1String(entry),
                                               QString());
    }
    void TearDown() override
    {
        // Leaves the temporary folder first, so that it is no longer the current folder when it is
        // removed.
        QDir::setCurrent(m_savedCwd);
        FrameFixture::TearDown();
    }
    // Opens a connection of its own, read-only, for every count. It therefore sees what has been
    // committed to the file and not just what the document's connection knows.
    long count(const QString &path, const char *sql)
    {
        return hvtest::RawDb(path, SQLITE_OPEN_READONLY).count(QLatin1String(sql));
    }

    QString m_master;
    QString m_savedCwd;
};

// Gives null when the control is not of class T. The callers use the result at once, so T has to
// match the control behind the id.
template<typename T> T *control(QWidget *dialog, int id)
{
    return qobject_cast<T *>(hvuitest::FindControl(dialog, id));
}

TEST_F(UploadAssistTest, TheCommandUploadsToAMasterFileAndTheViewsRequery)
{
    startFrame();
    ASSERT_TRUE(enabled(ID_TOOLS_UPLOAD_DATA));
    CMessageBoxCapture boxes;
    QStringList waitTexts;
    // Filled while the dialog is open and checked after it has ended. Each flag starts as the
    // opposite of what is expected, so a function that never ran cannot pass.
    struct Seen {
        bool cancelIsDefault = false, uploadAutoDefault = true;
        bool odbcEditsDisabled = false, pathEnabled = false;
        QString begin, end;
        qsizetype presets = 0;
    } seen;
    // Queued before the command is sent, since SendCommand stays in the dialog's modal loop.
    // Captures by reference are fine because the function runs during that call.
    const auto answer = hvuitest::OnNextModal([&](QWidget *dlg) {
        seen.cancelIsDefault = control<QPushButton>(dlg, IDCANCEL)->isDefault();
        seen.uploadAutoDefault = control<QPushButton>(dlg, IDOK)->autoDefault();
        hvuitest::Click(dlg, IDC_UP_ACCESS);
        // Choosing the master file has to switch off all three ODBC fields together; one still
        // enabled makes this false.
        seen.odbcEditsDisabled = !hvuitest::FindControl(dlg, IDC_UP_DSN)->isEnabled()
            && !hvuitest::FindControl(dlg, IDC_UP_PASSWORD)->isEnabled()
            && !hvuitest::FindControl(dlg, IDC_UP_LOGIN)->isEnabled();
        seen.pathEnabled = hvuitest::FindControl(dlg, IDC_UP_ISAM_PATH)->isEnabled();
        hvuitest::TypeInto(dlg, IDC_UP_ISAM_PATH, m_master);
        // "All" from the Dates button.
        QMenu *presets = control<CMenuButton>(dlg, IDC_UP_DATE_PRESETS)
                             ->Menu()
                             ->findChild<QMenu *>(QString::number(IDR_DATES_MENU));
        seen.presets = presets->actions().size();
        // The click on the button below does not come back while the menu is open. The timer is
        // therefore started first and fires inside the menu's own loop, where it picks the entry
        // and closes the menu.
        QTimer::singleShot(50, [] {
            if (auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                // Index 6 is the last of the seven presets counted just above.
                shown->setActiveAction(shown->actions().at(6));
                QTest::keyClick(shown, Qt::Key_Return);
            }
        });
        hvuitest::Click(dlg, IDC_UP_DATE_PRESETS);
        // Read after the menu has closed, when the chosen preset has set both dates.
        seen.begin = control<CDateComboBox>(dlg, IDC_UP_BEGIN_DATE)->currentText();
        seen.end = control<CDateComboBox>(dlg, IDC_UP_END_DATE)->currentText();
        hvuitest::Click(dlg, IDOK);
    });
    // The wait dialog's texts, read whenever the run paints it.
    TestSeam::SetUploadStepHook([&](const QString &) {
        // The run makes the wait dialog itself, so it has to be searched for among the top-level
        // windows. The hook is called at every step and may collect the same text several times;
        // only the first one is compared.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *wait = qobject_cast<CWaitDlg *>(w); wait && wait->isVisible())
                waitTexts << wait->m_strMessage;
        }
    });
    m_frame->SendCommand(ID_TOOLS_UPLOAD_DATA);
    // Removed before the first ASSERT that could leave the test. The hook refers to the local
    // waitTexts, which would be gone when a later upload called it.
    TestSeam::SetUploadStepHook({});
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return answer->done; }));
    EXPECT_EQ(answer->windowTitle, QStringLiteral("Data Uploading Assistant"));
    QCoreApplication::processEvents();

    EXPECT_TRUE(seen.cancelIsDefault);
    EXPECT_FALSE(seen.uploadAutoDefault);
    EXPECT_TRUE(seen.odbcEditsDisabled);
    EXPECT_TRUE(seen.pathEnabled);
    EXPECT_EQ(seen.presets, 7);
    // "All" is expressed as a very wide range, from the year 100 to the year 9999, and not as
    // empty dates.
    EXPECT_EQ(seen.begin, FormatShortDate(QDate(100, 1, 1)));
    EXPECT_EQ(seen.end, FormatShortDate(QDate(9999, 12, 31)));
    EXPECT_EQ(boxes.count(), 0u) << boxes.lastText().toStdString();
    // An uploaded entry moves: the two rows leave the local table and turn up in the master.
    EXPECT_EQ(count(m_path, "SELECT count(*) FROM tblTime"), 0);
    EXPECT_EQ(count(m_master, "SELECT count(*) FROM tblTime WHERE Reference IN ('one', 'two')"), 2);
    ASSERT_FALSE(waitTexts.isEmpty());
    // The count starts at 0 and already knows the total, so both entries were selected before the
    // first was sent.
    EXPECT_EQ(waitTexts.first(), QStringLiteral("Uploading time entries: 0 of 2. Please wait...."));
    // The views show what is left.
    ASSERT_FALSE(viewLog().requeries.empty());
    // The choices are kept for the next time.
    EXPECT_EQ(hvreg::Profile::GetProfileString(QStringLiteral("Data"), QStringLiteral("UpISAMpath"),
                                               QString()),
              m_master);
    EXPECT_EQ(hvreg::Profile::GetProfileString(QStringLiteral("Data"), QStringLiteral("UpEndDate"),
                                               QString()),
              FormatShortDate(QDate(9999, 12, 31)));
}

TEST_F(UploadAssistTest, CancelUploadsNothingAndAFailedUploadKeepsTheDialogOpen)
{
    startFrame();
    hvuitest::RejectNextModal();
    m_frame->SendCommand(ID_TOOLS_UPLOAD_DATA);
    // After a cancel both entries are still there and no view was told to requery.
    EXPECT_EQ(count(m_path, "SELECT count(*) FROM tblTime"), 2);
    EXPECT_TRUE(viewLog().requeries.empty());

    // A master file that is not there: the user step says so; the dialog ends.
    CMessageBoxCapture boxes;
    const auto answer = hvuitest::OnNextModal([&](QWidget *dlg) {
        hvuitest::Click(dlg, IDC_UP_ACCESS);
        hvuitest::TypeInto(dlg, IDC_UP_ISAM_PATH, m_dir.file(QStringLiteral("none.mdb")));
        // With the list download switched off, the missing file is met by the user step, whose
        // name the message below carries.
        control<QCheckBox>(dlg, IDC_UP_DOWNLOAD_LISTS)->setChecked(false);
        hvuitest::Click(dlg, IDOK);
    });
    m_frame->SendCommand(ID_TOOLS_UPLOAD_DATA);
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return answer->done; }));
    // Exactly one message: the failure is reported once and not again by later steps.
    ASSERT_EQ(boxes.count(), 1u);
    // The text starts with the name of the step that failed, followed by the error number 3024.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QLatin1String("CUploadAssistDlg::SyncUserISAM(). "
                                                               "3024: ")))
        << boxes.lastText().toStdString();
    EXPECT_EQ(count(m_path, "SELECT count(*) FROM tblTime"), 2);
    // The file is expected in m_dir because SetUp made that the current folder.
    EXPECT_TRUE(QFile::exists(m_dir.file(QStringLiteral("badqry.txt"))));
}

// The ODBC half of the dialog against a PostgreSQL master: Test, and a password that goes
// nowhere but to the driver.
TEST_F(UploadAssistTest, TestReachesTheDataSourceAndThePasswordIsNeverKept)
{
    const QString missing = hvtest::PgCluster::missingReason();
    // A machine without a usable PostgreSQL skips the test and does not fail it.
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    mastertest::PgMaster pg;
    ASSERT_TRUE(pg.start()) << pg.error().toStdString();

    CUploadAssistDlg dlg(m_doc.get());
    // The dialog is never run modally here. This call sets up its controls so that they can be
    // read and clicked directly.
    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_UP_LOGIN), QStringLiteral("sa"));
    hvuitest::Click(&dlg, IDC_UP_ODBC);
    EXPECT_FALSE(hvuitest::FindControl(&dlg, IDC_UP_ISAM_PATH)->isEnabled());
    EXPECT_TRUE(hvuitest::FindControl(&dlg, IDC_UP_PASSWORD)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(&dlg, IDC_UP_PASSWORD)->echoMode(), QLineEdit::Password);

    struct Case {
        const char *what;
        QString dsn, password;
        QString said; // the start of the message
        unsigned type;
    };
    // The wrong password contains ; and }, which have a meaning of their own in an ODBC connection
    // string. The expected answer is an ordinary refused connection, 3151. The empty data source
    // gets a plain MB_OK message, while the refused connection gets the stop icon.
    const Case cases[] = {
        {"no data source", QString(), mastertest::kPassword, QStringLiteral("No datasource given!"),
         MB_OK},
        {"a wrong password", mastertest::kDataSource, QStringLiteral("p;w}y"),
         QStringLiteral("Database connection failed! 3151: "), MB_ICONSTOP},
        {"the right one", mastertest::kDataSource, mastertest::kPassword,
         QStringLiteral("Success!"), MB_OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so its count starts at 0 and one click must give exactly one
        // box.
        CMessageBoxCapture boxes;
        dlg.SetDlgItemText(IDC_UP_DSN, c.dsn);
        dlg.SetDlgItemText(IDC_UP_PASSWORD, c.password);
        hvuitest::Click(&dlg, IDC_UP_TEST);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.lastText().startsWith(c.said)) << boxes.lastText().toStdString();
        EXPECT_EQ(boxes.boxes()[0].type, c.type);
        // No message may repeat the password. The row with the wrong one gives this check its
        // meaning, as its error text comes from the failed connection.
        EXPECT_FALSE(boxes.lastText().contains(QLatin1String("p;w}")));
    }

    // The upload itself, with every choice kept but the password.
    CMessageBoxCapture boxes;
    // Formatted with the same function the program uses, because the date fields hold text in the
    // short date format.
    dlg.SetDlgItemText(IDC_UP_BEGIN_DATE, FormatShortDate(QDate(2024, 1, 1)));
    dlg.SetDlgItemText(IDC_UP_END_DATE, FormatShortDate(QDate(2024, 12, 31)));
    control<QCheckBox>(&dlg, IDC_UP_DOWNLOAD_LISTS)->setChecked(false);
    // The upload works for the current user, so maria has to be set here; the dialog was made
    // without a frame or a log-on.
    g_lUserId = m_maria;
    // Replaces the master's users by the one record the upload needs, with the same id and name as
    // in the local database.
    pg.sql(QStringLiteral("DELETE FROM tbluser; INSERT INTO tbluser (userid, username) VALUES "
                          "(%1, 'maria');")
               .arg(m_maria));
    hvuitest::Click(&dlg, IDOK);
    EXPECT_EQ(dlg.result(), IDOK) << boxes.lastText().toStdString();
    // The references are sorted inside the query, so the result is "one,two" whatever order the
    // rows were sent in.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT string_agg(reference, ',' ORDER BY reference) FROM "
                                    "tbltime")),
              QStringLiteral("one,two"));
    EXPECT_EQ(hvreg::Profile::GetProfileString(QStringLiteral("Data"), QStringLiteral("UpDSNName"),
                                               QString()),
              mastertest::kDataSource);
    // 1 is the value stored for the ODBC choice made above.
    EXPECT_EQ(
        hvreg::Profile::GetProfileInt(QStringLiteral("Data"), QStringLiteral("UpWhichDBMS"), 0), 1);
    // Looks through everything below the test's home folder after a successful upload. The data
    // source name was kept, the password must not be.
    EXPECT_FALSE(anyFileHolds(hvtest::testHome(), mastertest::kPassword.toUtf8()));
}

} // namespace
