// The time overview's exchange-file commands, driven through the overview and its dialogs: the
// file dialog (remembered path, mode, filter, suffix), the exporters' name dialogs, and what
// the files hold for the selection the list shows.
#include "desktop_timeview/TimeViewFixture.h"

#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvreg/Profile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include <functional>

namespace timeview {
namespace {

using hvuitest::ModalAnswer;
using hvuitest::OnNextModal;

// How the file dialog was opened, as the command set it up.
struct FileDialogSeen {
    bool seen = false;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList nameFilters;
    QString defaultSuffix;
    QStringList offered; // the files selected when it opened
    bool confirmsOverwrite = true;
};

// An IIF list file as QuickBooks writes it: a timer header, two customers (one a job of Acme
// Ltd), one service item and one inventory part.
const char kListFile[] = "!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\r\n"
                         "TIMERHDR\t5\t0\tOffice\tN\tN\r\n"
                         "!CUST\tNAME\tREFNUM\tTIMESTAMP\r\n"
                         "CUST\tGamma Corp\t21\t900021\r\n"
                         "CUST\tAcme Ltd:Phase 2\t22\t900022\r\n"
                         "!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE\r\n"
                         "INVITEM\tResearch\t23\t900023\tSERV\r\n"
                         "INVITEM\tPaper\t24\t900024\tPART\r\n";

class OverviewExchange : public TimeView
{
protected:
    void SetUp() override
    {
        TimeView::SetUp();
        m_doc->m_strDBPath = m_path; // the scratch file goes beside it
        qputenv("HV_EXCHANGE_DIR", m_dir.path().toUtf8());
        add({"one", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "Acme", "Website", "Design"});
        add({"beta", at(1998, 3, 3, 9), at(1998, 3, 3, 11), "Beta", "", "Meeting"});
        add({"three", at(1998, 3, 4, 13, 30), at(1998, 3, 4, 14), "Acme", "", "Meeting"});
        add({"april", at(1998, 4, 1, 9), at(1998, 4, 1, 10), "Acme"});
        open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    }

    // Answers the next file dialog: records how it was opened, then accepts `path` typed into
    // its name field, or cancels when `path` is null. `then` runs first, while the dialog is
    // still open, so that it can arrange the answer to the dialog that follows.
    std::shared_ptr<ModalAnswer> answerFileDialog(const QString &path,
                                                  std::function<void()> then = {})
    {
        m_fileDialog = FileDialogSeen{};
        return OnNextModal([this, path, then](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog) {
                ADD_FAILURE() << "not a file dialog: " << w->metaObject()->className();
                w->close();
                return;
            }
            m_fileDialog.seen = true;
            m_fileDialog.acceptMode = dialog->acceptMode();
            m_fileDialog.fileMode = dialog->fileMode();
            m_fileDialog.nameFilters = dialog->nameFilters();
            m_fileDialog.defaultSuffix = dialog->defaultSuffix();
            m_fileDialog.offered = dialog->selectedFiles();
            m_fileDialog.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            if (then)
                then();
            if (path.isNull()) {
                dialog->reject();
                return;
            }
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                ADD_FAILURE() << "the file dialog has no name field";
                dialog->reject();
                return;
            }
            name->setText(path);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog's own: checks the name
        });
    }
    // Answers the export's name dialog with `name`; Cancel when it is null.
    std::shared_ptr<ModalAnswer> answerNameDialog(const QString &name)
    {
        return OnNextModal([name](QWidget *w) {
            if (name.isNull()) {
                hvuitest::Click(w, IDCANCEL);
                return;
            }
            hvuitest::TypeInto(w, IDC_EXPORT_NAME, name);
            hvuitest::Click(w, IDOK);
        });
    }
    // Runs a command whose file dialog gets `path`, then whose name dialog gets `name`.
    void runExport(int commandId, const QString &path, const QString &name)
    {
        std::shared_ptr<ModalAnswer> nameAnswer;
        auto fileAnswer = answerFileDialog(path, [&] { nameAnswer = answerNameDialog(name); });
        command(commandId);
        ASSERT_TRUE(fileAnswer->done);
        ASSERT_TRUE(nameAnswer && nameAnswer->done) << "no name dialog";
    }

    static QString remembered(const char *value)
    {
        return hvreg::Profile::GetProfileString(LoadString(IDS_DATA_SECTION), QLatin1String(value),
                                                QStringLiteral("<none>"));
    }
    static void remember(const char *value, const QString &path)
    {
        hvreg::Profile::WriteProfileString(LoadString(IDS_DATA_SECTION), QLatin1String(value),
                                           path);
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return "<cannot read " + path.toUtf8() + ">";
        return f.readAll();
    }
    // Beside the database, named after it.
    QString scratchPath() const { return m_path.left(m_path.lastIndexOf('.')) + ".ifx"; }
    void writeListFile(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kListFile);
    }

    FileDialogSeen m_fileDialog;
};

TEST_F(OverviewExchange, TimeslipsExportWritesTheListedEntriesAndRemembersThePath)
{
    setText(IDC_FILTER_CLIENT, QStringLiteral("Acme"));
    search();
    ASSERT_EQ(references(), QStringList({"one", "three"}));
    // Texts typed since the last Search do not count.
    setText(IDC_FILTER_CLIENT, QStringLiteral("Beta"));
    remember("TSTimeExportFile", QStringLiteral("%HV_EXCHANGE_DIR%/last.txt"));

    // A name without an extension gets ".txt".
    runExport(ID_TOOLS_TIMESLIPS_EXPORT, m_dir.file(QStringLiteral("march")),
              QStringLiteral("mlo"));
    EXPECT_EQ(m_fileDialog.offered, QStringList(m_dir.file(QStringLiteral("last.txt"))));
    const QString written = m_dir.file(QStringLiteral("march.txt"));
    EXPECT_EQ(bytes(written),
              QByteArray("03/02/1998\t09:00\t10:00\tmlo\tAcme Ltd\tWebsite\t"
                         "Design\tone\t\r\n"
                         "03/04/1998\t13:30\t14:00\tmlo\tAcme Ltd\t\tMeeting\t"
                         "three\t\r\n"));
    EXPECT_EQ(remembered("TSTimeExportFile"), written);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();

    // The next export offers the path just chosen.
    runExport(ID_TOOLS_TIMESLIPS_EXPORT, written, QStringLiteral("mlo"));
    EXPECT_EQ(m_fileDialog.offered, QStringList(written));
}

TEST_F(OverviewExchange, ImportAddsAndLinksItemsThenTheTimeExportUsesThem)
{
    const QString list = m_dir.file(QStringLiteral("lists.iif"));
    writeListFile(list);
    auto fileAnswer = answerFileDialog(list);
    command(ID_TOOLS_QB_READ_LIST);
    ASSERT_TRUE(fileAnswer->done);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), QStringLiteral("Imported 3 records."));
    EXPECT_EQ(remembered("IIFImportFile"), list);
    EXPECT_EQ(count("SELECT count(*) FROM tblClient WHERE ClientName = 'Gamma Corp'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblProject p JOIN tblClient c ON p.ClientId = "
                    "c.ClientId WHERE p.ProjectName = 'Phase 2' AND c.ClientName = 'Acme Ltd'"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM tblActivity WHERE ActivityName = 'Research'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblActivity WHERE ActivityName = 'Paper'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblQuickbooks"), 3);
    EXPECT_EQ(bytes(scratchPath()),
              QByteArray("!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\r\n"
                         "TIMERHDR\t5\t52\tOffice\tN\tY\r\n"));
    // The list is unchanged: the import renames and deletes nothing.
    EXPECT_EQ(references(), QStringList({"one", "beta", "three"}));

    // The time export of the listed entries starts from the scratch file and lists the items
    // under their QuickBooks names.
    m_boxes->clear();
    setText(IDC_FILTER_ACTIVITY, QStringLiteral("Meeting"));
    search();
    ASSERT_EQ(references(), QStringList({"beta", "three"}));
    const QString out = m_dir.file(QStringLiteral("timer.iif"));
    runExport(ID_TOOLS_QB_TIMER_EXPORT, out, QStringLiteral("Pat"));
    EXPECT_EQ(remembered("IIFExportFile"), out);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    const QByteArray iif = bytes(out);
    EXPECT_TRUE(iif.startsWith(bytes(scratchPath()))) << iif.left(200).toStdString();
    EXPECT_TRUE(iif.contains("\r\nINVITEM\tResearch\t23\t900023\tSERV\r\n"));
    EXPECT_TRUE(iif.contains("\r\nCUST\tAcme Ltd:Phase 2\t22\t900022\r\n"));
    const qsizetype times = iif.indexOf("!TIMEACT\t");
    ASSERT_GE(times, 0);
    EXPECT_EQ(iif.mid(times),
              QByteArray("!TIMEACT\tDATE\tJOB\tEMP\tITEM\tPITEM\tDURATION\tPROJ\tNOTE\t"
                         "XFERTOPAYROLL\tBILLINGSTATUS\r\n"
                         "TIMEACT\t03/03/98\tBeta's Bakery\tPat\tMeeting\t\t02:00\t\tbeta\tN\t1\r\n"
                         "TIMEACT\t03/04/98\tAcme Ltd\tPat\tMeeting\t\t00:30\t\tthree\tN\t1\r\n"));
}

// Each command's file dialog, cancelled: how it was opened, and that nothing follows.
struct CommandCase {
    int command;
    const char *value;
    QFileDialog::AcceptMode acceptMode;
    QFileDialog::FileMode fileMode;
    const char *filter;
    const char *suffix;
};

const CommandCase kCommands[] = {
    {ID_TOOLS_QB_READ_LIST, "IIFImportFile", QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
     "QuickBooks IIF (*.iif)", "iif"},
    {ID_TOOLS_QB_TIMER_EXPORT, "IIFExportFile", QFileDialog::AcceptSave, QFileDialog::AnyFile,
     "QuickBooks IIF (*.iif)", "iif"},
    {ID_TOOLS_TIMESLIPS_EXPORT, "TSTimeExportFile", QFileDialog::AcceptSave, QFileDialog::AnyFile,
     "Timeslips Export (*.txt)", "txt"},
};

TEST_F(OverviewExchange, CancellingTheFileDialogDoesNothing)
{
    const QString list = m_dir.file(QStringLiteral("lists.iif"));
    writeListFile(list);
    const QString old = m_dir.file(QStringLiteral("old.txt"));
    QFile::copy(list, old);
    for (const CommandCase &c : kCommands) {
        SCOPED_TRACE(c.value);
        remember(c.value, QStringLiteral("%HV_EXCHANGE_DIR%/old.txt"));
        std::shared_ptr<ModalAnswer> further;
        auto fileAnswer =
            answerFileDialog(QString(), [&] { further = hvuitest::RejectNextModal(300); });
        command(c.command);
        ASSERT_TRUE(fileAnswer->done);
        EXPECT_EQ(m_fileDialog.acceptMode, c.acceptMode);
        EXPECT_EQ(m_fileDialog.fileMode, c.fileMode);
        EXPECT_EQ(m_fileDialog.nameFilters, QStringList(QLatin1String(c.filter)));
        EXPECT_EQ(m_fileDialog.defaultSuffix, QLatin1String(c.suffix));
        EXPECT_FALSE(m_fileDialog.confirmsOverwrite && c.acceptMode == QFileDialog::AcceptSave);
        EXPECT_EQ(m_fileDialog.offered, QStringList(old));
        hvuitest::WaitUntil([&] { return further && further->done; }, 400);
        ASSERT_TRUE(further);
        EXPECT_FALSE(further->done)
            << "a dialog after Cancel: " << further->windowTitle.toStdString();
        EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
        EXPECT_EQ(remembered(c.value), QStringLiteral("%HV_EXCHANGE_DIR%/old.txt"));
    }
    EXPECT_EQ(bytes(old), QByteArray(kListFile));
    EXPECT_FALSE(QFile::exists(scratchPath()));
    EXPECT_EQ(count("SELECT count(*) FROM tblClient WHERE ClientName = 'Gamma Corp'"), 0);
}

TEST_F(OverviewExchange, AFileThatCannotBeCreatedIsReported)
{
    // A folder that is a file: refused to every user, root included.
    const QString notAFolder = m_dir.file(QStringLiteral("plain"));
    {
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int commandId : {ID_TOOLS_QB_TIMER_EXPORT, ID_TOOLS_TIMESLIPS_EXPORT}) {
        SCOPED_TRACE(commandId);
        m_boxes->clear();
        const QString target = notAFolder + QStringLiteral("/out.txt");
        runExport(commandId, target, QStringLiteral("mlo"));
        ASSERT_EQ(m_boxes->count(), 1u);
        EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_CANNOT_OPEN_FILE).replace("%1", target));
        EXPECT_EQ(m_boxes->boxes().back().type & MB_ICONSTOP, unsigned(MB_ICONSTOP));
    }
}

} // namespace
} // namespace timeview
