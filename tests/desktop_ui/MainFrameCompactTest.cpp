/*
 * The tests run the compact command on a real SQLite file and compare the data before and after.
 * The fixture fills the client table, deletes a block of rows and takes a snapshot through a
 * separate read-only connection; each test then sends the command and checks the rows, the message
 * boxes, the document's connection and the temporary folder. A second connection holding a write
 * lock plays another program, which either gives up its change in time or keeps the lock until the
 * command has failed.
 */
#include "desktop_ui/MainFrameTestFixture.h"
#include "desktop_ui/uitest/MessageBoxCapture.h"

#include "core/MessageBox.h"
#include "ui/dialogs/WaitDlg.h"

#include "support/RawDb.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <sqlite3.h>

namespace {

using namespace frametest;

// Compact Database on the document's database, with the temporary folder pointed at a folder
// of the test so that what is left there can be seen.
class MainFrameCompactTest : public FrameFixture
{
protected:
    // The base fixture has to run first, as it supplies the folder, the document and the database
    // path used here. The snapshot comes last, after the deletion, so it describes exactly what
    // compaction must preserve.
    void SetUp() override
    {
        FrameFixture::SetUp();
        m_tmp = m_dir.file(QStringLiteral("tmp"));
        QDir().mkpath(m_tmp);
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.toUtf8());
        // Rows, and free pages for the compaction to drop.
        for (int i = 0; i < 300; ++i) {
            m_doc->m_db.Execute(QStringLiteral("INSERT INTO tblClient (ClientName, ClientCode) "
                                               "VALUES ('Client %1', 'C%1');")
                                    .arg(i),
                                hvdb::dbFailOnError);
        }
        // Covers ids 101 to 249, which leaves a gap in the middle; a compaction that renumbered
        // the rows would show up in the snapshot.
        exec("DELETE FROM tblClient WHERE ClientId > 100 AND ClientId < 250;");
        m_before = rowCounts();
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the old value is put back for the tests
        // that follow.
        qputenv("TMPDIR", m_savedTmp);
        FrameFixture::TearDown();
    }

    // Every table's row count and, for the clients, which rows.
    std::map<QString, QString> rowCounts()
    {
        std::map<QString, QString> counts;
        // Its own connection, so the counts can be read even while the document's database is
        // closed.
        hvtest::RawDb db(m_path, SQLITE_OPEN_READONLY);
        for (const QVariant &table :
             db.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            const QString name = table.toString();
            counts[name] =
                QString::number(db.count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name)));
        }
        // Joins id and name of the clients, so a row with id 7 named "Client 6" adds "7Client 6".
        // This catches rows that were swapped or renumbered while the count stayed the same.
        counts[QStringLiteral("clients")] =
            db.value(QStringLiteral("SELECT group_concat(ClientId || ClientName) FROM tblClient"))
                .toString();
        return counts;
    }

    QStringList leftInTemp() const
    {
        // Hidden entries are included so that a leftover dot file counts too.
        return QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QString m_tmp;
    QByteArray m_savedTmp;
    std::map<QString, QString> m_before;
};

TEST_F(MainFrameCompactTest, KeepsEveryRowReopensTheDatabaseAndLeavesNoTemporaryFile)
{
    startFrame();
    // A started frame shows the time entries, so a different view is chosen; finding it again
    // afterwards shows that it was restored.
    m_frame->SendCommand(ID_VIEW_EXPENSE_ENTRIES); // the expense view is the current one
    ASSERT_EQ(rightViewId(), IDV_EXPENSE_ENTRIES);
    CMessageBoxCapture boxes;
    m_frame->SendCommand(ID_TOOLS_COMPACT_DATABASE);
    EXPECT_EQ(boxes.count(), 0u) << boxes.lastText().toStdString();
    EXPECT_TRUE(m_doc->m_db.IsOpen());
    EXPECT_EQ(rightViewId(), IDV_EXPENSE_ENTRIES);
    EXPECT_EQ(m_frame->GetSelectionTree()->GetCurrentViewId(), IDV_EXPENSE_ENTRIES);
    EXPECT_EQ(rowCounts(), m_before);
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(u' ').toStdString();
    // The reopened connection works.
    exec("INSERT INTO tblClient (ClientName) VALUES ('After');");
}

TEST_F(MainFrameCompactTest, TheProgramKeepsPaintingWhileTheWorkWaitsAndTakesNoInput)
{
    startFrame();
    m_frame->show();
    // Another program holds the write lock for a while and then gives up its change: the
    // compaction's replacement of the file waits for it, and the program must go on serving its
    // windows meanwhile.
    auto other = std::make_unique<hvtest::RawDb>(m_path);
    // BEGIN IMMEDIATE takes the write lock at once. The inserted row is rolled back later, so the
    // snapshot still holds at the end.
    ASSERT_EQ(other->tryExec("BEGIN IMMEDIATE; INSERT INTO tblClient (ClientName) VALUES "
                             "('Pending');"),
              SQLITE_OK);
    // Every field starts at the value that fails its check, so an observation that was never made
    // cannot pass.
    struct Seen {
        int ticks = 0;
        bool frameDisabled = false;
        QString waitText;
        bool waitPainted = false;
        bool waitModal = false;
    } seen;
    QTimer clock;
    clock.setInterval(50);
    // Runs from the event loop while SendCommand below has not yet returned.
    QObject::connect(&clock, &QTimer::timeout, [&] {
        CWaitDlg *wait = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            wait = wait ? wait : qobject_cast<CWaitDlg *>(w);
        if (!wait || !wait->isVisible())
            return; // not compacting (yet)
        // On the sixth tick, about 300 ms after the wait window is first seen, the state is noted
        // and the lock released. The notes must come before the rollback, since the compaction can
        // finish after it. Testing for equality makes this happen once, though ticks goes on
        // counting.
        if (++seen.ticks == 6) {
            seen.frameDisabled = !m_frame->isEnabled();
            seen.waitText = wait->GetDlgItemText(IDC_WAIT_MESSAGE);
            seen.waitModal = QApplication::activeModalWidget() == wait;
            other->tryExec("ROLLBACK;");
        }
    });
    // Whether the wait window's text was painted, seen from the paint events it gets.
    struct PaintWatch : QObject {
        bool *painted;
        explicit PaintWatch(bool *p) : painted(p) {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && o->objectName() == QString::number(IDC_WAIT_MESSAGE))
                *painted = true;
            // Returning false lets the event continue to its receiver, so watching does not
            // suppress the painting.
            return false;
        }
    } paints(&seen.waitPainted);
    qApp->installEventFilter(&paints);
    clock.start();
    CMessageBoxCapture boxes;
    m_frame->SendCommand(ID_TOOLS_COMPACT_DATABASE);
    // Both observers stop as soon as the command returns, so the checks below see only what
    // happened during it.
    qApp->removeEventFilter(&paints);
    clock.stop();

    EXPECT_GE(seen.ticks, 6) << "the event loop did not run while the compaction waited";
    EXPECT_TRUE(seen.frameDisabled);
    EXPECT_TRUE(seen.waitModal);
    EXPECT_EQ(seen.waitText, QStringLiteral("Compacting database file. Please wait...."));
    EXPECT_TRUE(seen.waitPainted);
    EXPECT_EQ(boxes.count(), 0u) << boxes.lastText().toStdString();
    EXPECT_TRUE(m_frame->isEnabled());
    EXPECT_TRUE(m_doc->m_db.IsOpen());
    other.reset();
    EXPECT_EQ(rowCounts(), m_before);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(MainFrameCompactTest, WithoutAnOpenDatabaseTheFileIsCompactedAndNotReopened)
{
    startFrame();
    m_doc->m_db.Close();
    CMessageBoxCapture boxes;
    m_frame->SendCommand(ID_TOOLS_COMPACT_DATABASE);
    EXPECT_EQ(boxes.count(), 0u) << boxes.lastText().toStdString();
    EXPECT_FALSE(m_doc->m_db.IsOpen());
    EXPECT_EQ(rowCounts(), m_before);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(MainFrameCompactTest, AMissingFileIsReportedWithTheEnginesText)
{
    startFrame();
    m_doc->m_db.Close();
    // Names a file that was never created; the command must report that and not create it.
    m_doc->m_strDBPath = m_dir.file(QStringLiteral("gone.mdb"));
    CMessageBoxCapture boxes;
    m_frame->SendCommand(ID_TOOLS_COMPACT_DATABASE);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(
        boxes.lastText().startsWith(QStringLiteral("CMainFrame::OnToolsCompactDatabase() 3024\n")))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().endsWith(u'\n'));
    // The mask keeps the icon bits and drops the button bits in the low four.
    EXPECT_EQ(boxes.boxes()[0].type & 0xF0, unsigned(MB_ICONSTOP));
    EXPECT_FALSE(QFile::exists(m_doc->m_strDBPath));
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(MainFrameCompactTest, AFileAnotherProgramIsWritingIsLeftAsItWas)
{
    startFrame();
    // Another program (the conduit, say) is in the middle of writing.
    {
        // Unlike the waiting test, the lock is kept until the command has returned, so the
        // compaction has to give up by itself. The inner block closes this connection before the
        // rows are counted.
        hvtest::RawDb other(m_path);
        ASSERT_EQ(other.tryExec(
                      "BEGIN IMMEDIATE; INSERT INTO tblClient (ClientName) VALUES ('Pending');"),
                  SQLITE_OK);
        CMessageBoxCapture boxes;
        m_frame->SendCommand(ID_TOOLS_COMPACT_DATABASE);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(
            boxes.lastText().startsWith(QStringLiteral("CMainFrame::OnToolsCompactDatabase() ")))
            << boxes.lastText().toStdString();
        // The other program's work goes on and is kept.
        EXPECT_EQ(other.tryExec("COMMIT;"), SQLITE_OK);
    }
    EXPECT_TRUE(m_doc->m_db.IsOpen());
    EXPECT_EQ(rightViewId(), IDV_TIME_ENTRIES);
    auto after = rowCounts();
    // The one extra row is 'Pending', committed after the failed compaction.
    EXPECT_EQ(after[QStringLiteral("tblClient")].toInt(),
              m_before[QStringLiteral("tblClient")].toInt() + 1);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

} // namespace
