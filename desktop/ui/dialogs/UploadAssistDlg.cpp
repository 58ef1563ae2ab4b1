/*
 * Lets the user choose a date range and a master database, then runs the upload into it. Values
 * travel from the profile into m_upload and m_nDownloadLists, from there to the controls through
 * DoDataExchange, and back again when a handler calls UpdateData(true). Handlers that change a
 * member themselves first read the controls and afterwards write them, so that typed text
 * survives. OnOK saves the profile, runs CMasterUpload under a wait dialog, and closes only if no
 * database error comes out.
 */
#include "ui/dialogs/UploadAssistDlg.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/ShortDate.h"
#include "core/TestSeam.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "ui/controls/ControlSupport.h"
#include "ui/controls/DateComboBox.h"
#include "ui/dialogs/WaitDlg.h"
#include "ui/entry/MenuButton.h"
#include "ui/framework/CommandActions.h"
#include "ui/framework/DataExchange.h"

#include "hvreg/Profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const char kSection[] = "Data";

struct DatePreset {
    int command;
    const char *text;
};
// The rows appear in the menu in this order; each command id is later handed to
// SetDateRangeFromCommand.
const DatePreset kDatePresets[] = {
    {ID_DATE_TODAY, "Today"},
    {ID_DATE_TOMORROW, "Tommorrow"},
    {ID_DATE_YESTERDAY, "Yesterday"},
    {ID_DATE_THIS_WEEK, "This week"},
    {ID_DATE_THIS_MONTH, "This month"},
    {ID_DATE_THIS_YEAR, "This year"},
    {ID_DATE_ALL, "All"},
};

// The wait cursor for the length of a scope, exceptions included.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is barred because a copy would restore the cursor a second time, and Qt keeps
    // override cursors on a stack.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A profile date text read as a date; `fallback` when it is no date.
hvdb::OleDate profileDate(const QString &text, const QDate &fallback)
{
    QDate d;
    // An empty text takes this path too, which is how ReadProfile asks for the default date.
    return hvdb::OleDate::fromDate(ParseDateOnly(text, d) ? d : fallback);
}

} // namespace

// The upload works on the document's own database, so doc must be a valid pointer here.
CUploadAssistDlg::CUploadAssistDlg(CHoravantDoc *doc, QWidget *pParentWnd)
    : CDialog(IDD, pParentWnd), m_upload(&doc->m_db)
{
    setWindowTitle(QStringLiteral("Data Uploading Assistant"));
    QLayout *range = CreateRange();
    QWidget *master = CreateMasterBox();
    QCheckBox *download = AddCheckBox(
        IDC_UP_DOWNLOAD_LISTS,
        QStringLiteral("Download client, project, activity, expense type, etc. lists."));
    QPushButton *upload = AddButton(IDOK, QStringLiteral("&Upload"));
    QPushButton *cancel = AddButton(IDCANCEL, QStringLiteral("Cancel"), true);
    // Without this, Upload would become the default button whenever it had the focus, and Enter
    // would start a run instead of cancelling.
    upload->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addWidget(master);
    layout->addWidget(download);
    layout->addWidget(AddButtonBox({upload, cancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OnCommand(IDC_UP_BROWSE, [this] { OnBrowse(); });
    OnCommand(IDC_UP_ACCESS, [this] { OnSelectDBMS(); });
    OnCommand(IDC_UP_ODBC, [this] { OnSelectDBMS(); });
    OnCommand(IDC_UP_TEST, [this] { OnTest(); });
}

// From, To and the "Dates" button.
QLayout *CUploadAssistDlg::CreateRange()
{
    auto *from = new CDateComboBox(IDC_UP_BEGIN_DATE, this);
    auto *to = new CDateComboBox(IDC_UP_END_DATE, this);
    from->setAccessibleName(QStringLiteral("From"));
    to->setAccessibleName(QStringLiteral("To"));
    // Menu 199: its first submenu drops down; the chosen preset comes back as a command.
    auto *dates = new CMenuButton(IDC_UP_DATE_PRESETS, QStringLiteral("Dates"), this);
    // The outer menu is only a holder: its one submenu carries the presets and, being created by
    // addMenu, belongs to it. Moving the holder into AttachMenu therefore hands over both.
    auto menu = std::make_unique<QMenu>();
    QMenu *presets = menu->addMenu(QStringLiteral("_PopupDates_"));
    SetControlId(presets, IDR_DATES_MENU);
    for (const DatePreset &p : kDatePresets) {
        presets->addAction(CreateCommandAction(p.command, QLatin1String(p.text), presets));
        // The id is copied so that the stored handler holds its own value and no reference to the
        // loop variable.
        const int command = p.command;
        OnCommand(command, [this, command] { OnDatePreset(command); });
    }
    dates->AttachMenu(std::move(menu));

    auto *range = new QHBoxLayout;
    QLabel *fromLabel = AddStatic(QStringLiteral("&From:"));
    QLabel *toLabel = AddStatic(QStringLiteral("&To:"));
    SetBuddy(fromLabel, from);
    SetBuddy(toLabel, to);
    for (QWidget *w : std::initializer_list<QWidget *>{fromLabel, from, toLabel, to, dates})
        range->addWidget(w);
    return range;
}

// The two kinds of master with their fields, Browse and Test.
QWidget *CUploadAssistDlg::CreateMasterBox()
{
    // Both radio buttons name IDC_UP_ACCESS as their group, the id DoDataExchange gives to
    // DDX_Radio, so the pair is exchanged as one number.
    QRadioButton *access =
        AddRadio(IDC_UP_ACCESS, IDC_UP_ACCESS,
                 QStringLiteral("Horavant for Windows (Microsoft Access Database)"));
    QRadioButton *odbc =
        AddRadio(IDC_UP_ACCESS, IDC_UP_ODBC,
                 QStringLiteral("ODBC data source (e.g. Microsoft SQL Server, Oracle, etc.)"));
    QLineEdit *path = AddEdit(IDC_UP_ISAM_PATH);
    QLineEdit *password = AddEdit(IDC_UP_PASSWORD);
    password->setEchoMode(QLineEdit::Password);
    path->setMinimumWidth(MapDialogSize(160, 0).width());

    auto *master = new QGridLayout;
    master->addWidget(access, 0, 0, 1, 3);
    master->addWidget(AddStatic(QStringLiteral("Path:")), 1, 0);
    master->addWidget(path, 1, 1);
    master->addWidget(AddButton(IDC_UP_BROWSE, QStringLiteral("&Browse...")), 1, 2);
    master->addWidget(odbc, 2, 0, 1, 3);
    const std::pair<const char *, QLineEdit *> odbcEdits[] = {
        {"&Data source:", AddEdit(IDC_UP_DSN)},
        {"&Login:", AddEdit(IDC_UP_LOGIN)},
        {"&Password:", password}};
    // The three ODBC fields take rows 3, 4 and 5; the Test button below is placed in row 3 too,
    // beside the data source.
    int row = 3;
    for (const auto &[label, edit] : odbcEdits) {
        QLabel *l = AddStatic(QLatin1String(label));
        SetBuddy(l, edit);
        master->addWidget(l, row, 0);
        master->addWidget(edit, row++, 1);
    }
    master->addWidget(AddButton(IDC_UP_TEST, QStringLiteral("T&est")), 3, 2);
    auto *box = new QGroupBox(QStringLiteral("Master database"), this);
    box->setLayout(master);
    return box;
}

QString CUploadAssistDlg::DatabaseFileFilter()
{
    // "Name (*.mdb) | *.mdb||": the name and its pattern, in both letter cases on Linux.
    const QStringList parts = LoadString(IDS_DATABASE_FILTER).split(QLatin1Char('|'));
    const QString name = parts.value(0).section(QLatin1Char('('), 0, 0).trimmed();
    const QString pattern = parts.value(1).trimmed();
    return QStringLiteral("%1 (%2 %3)").arg(name, pattern, pattern.toUpper());
}

// Fills the members from the profile, with a default for each missing value; the password is not
// read, as it is never stored. This must run before the controls are filled.
void CUploadAssistDlg::ReadProfile()
{
    using hvreg::Profile;
    const QString section = QLatin1String(kSection);
    const int year = TestSeam::Now().date().year();
    const QString begin =
        Profile::GetProfileString(section, QStringLiteral("UpBeginDate"), QString());
    const QString end = Profile::GetProfileString(section, QStringLiteral("UpEndDate"), QString());
    m_upload.m_dtUpBegin = profileDate(begin.isEmpty() ? QString() : begin, QDate(year, 1, 1));
    // The stored end counts only when a begin is stored as well; otherwise both dates fall back
    // together. In 2024 the default range would be 1 January 2024 to 1 January 2025.
    m_upload.m_dtUpEnd = profileDate(begin.isEmpty() ? QString() : end, QDate(year + 1, 1, 1));
    m_upload.m_strDSN = Profile::GetProfileString(section, LoadString(IDS_UP_DSN_NAME), QString());
    m_upload.m_strLogin =
        Profile::GetProfileString(section, LoadString(IDS_UP_DSN_USER), QStringLiteral("sa"));
    m_upload.m_strISAMPath =
        Profile::GetProfileString(section, LoadString(IDS_UP_ISAM_PATH), QString());
    m_upload.m_nWhichDBMS = Profile::GetProfileInt(section, LoadString(IDS_UP_WHICH_DBMS), 0);
    m_nDownloadLists = Profile::GetProfileInt(section, LoadString(IDS_DOWNLOAD_MASTER_LISTS), 1);
}

// Everything but the password.
void CUploadAssistDlg::WriteProfile()
{
    using hvreg::Profile;
    const QString section = QLatin1String(kSection);
    // A null date is written as empty text. An empty begin makes the next ReadProfile use the
    // default for both dates, whatever end was saved.
    const auto text = [](const hvdb::OleDate &d) {
        return d.isNull() ? QString() : FormatShortDate(d.date());
    };
    Profile::WriteProfileString(section, QStringLiteral("UpBeginDate"), text(m_upload.m_dtUpBegin));
    Profile::WriteProfileString(section, QStringLiteral("UpEndDate"), text(m_upload.m_dtUpEnd));
    Profile::WriteProfileString(section, LoadString(IDS_UP_DSN_NAME), m_upload.m_strDSN);
    Profile::WriteProfileString(section, LoadString(IDS_UP_DSN_USER), m_upload.m_strLogin);
    Profile::WriteProfileString(section, LoadString(IDS_UP_ISAM_PATH), m_upload.m_strISAMPath);
    Profile::WriteProfileInt(section, LoadString(IDS_UP_WHICH_DBMS), m_upload.m_nWhichDBMS);
    Profile::WriteProfileInt(section, LoadString(IDS_DOWNLOAD_MASTER_LISTS), m_nDownloadLists);
}

// The profile is loaded first so that the members hold their values when the base class
// initialises the dialog. OnSelectDBMS comes last because it reads the state of the radio button.
bool CUploadAssistDlg::OnInitDialog()
{
    ReadProfile();
    CDialog::OnInitDialog();
    OnSelectDBMS();
    return true;
}

// Moves values both ways: m_bSaveAndValidate set means from the controls to the members, clear
// means from the members to the controls.
void CUploadAssistDlg::DoDataExchange(CDataExchange *pDX)
{
    const std::pair<int, hvdb::OleDate *> dates[] = {{IDC_UP_BEGIN_DATE, &m_upload.m_dtUpBegin},
                                                     {IDC_UP_END_DATE, &m_upload.m_dtUpEnd}};
    for (const auto &[id, date] : dates) {
        auto *combo = DlgItem<CDateComboBox>(id);
        if (!pDX->m_bSaveAndValidate) {
            // A null date is passed on as an invalid QDate rather than converted.
            combo->SetDate(date->isNull() ? QDate() : date->date());
            continue;
        }
        // A text that is no date is reported and leaves the date invalid.
        QDate d;
        if (combo->GetDate(d)) {
            *date = hvdb::OleDate::fromDate(d);
        } else {
            AfxMessageBox(LoadString(IDS_ENTER_VALID_DATE), MB_ICONEXCLAMATION);
            *date = hvdb::OleDate{0.0, true};
        }
    }
    DDX_Radio(pDX, IDC_UP_ACCESS, m_upload.m_nWhichDBMS);
    DDX_Text(pDX, IDC_UP_PASSWORD, m_upload.m_strPassword);
    DDX_Text(pDX, IDC_UP_LOGIN, m_upload.m_strLogin);
    DDX_Text(pDX, IDC_UP_DSN, m_upload.m_strDSN);
    DDX_Text(pDX, IDC_UP_ISAM_PATH, m_upload.m_strISAMPath);
    DDX_Check(pDX, IDC_UP_DOWNLOAD_LISTS, m_nDownloadLists);
}

// Enables only the fields of the chosen kind of master. Browse and Test stay enabled, so OnBrowse
// and OnTest check the kind themselves.
void CUploadAssistDlg::OnSelectDBMS()
{
    const bool access = DlgItem<QRadioButton>(IDC_UP_ACCESS)->isChecked();
    for (int id : {IDC_UP_PASSWORD, IDC_UP_LOGIN, IDC_UP_DSN})
        GetDlgItem(id)->setEnabled(!access);
    GetDlgItem(IDC_UP_ISAM_PATH)->setEnabled(access);
}

void CUploadAssistDlg::OnBrowse()
{
    // Reads everything typed so far, since the UpdateData(false) at the end rewrites all the
    // fields from the members.
    UpdateData(true);
    if (m_upload.m_nWhichDBMS != CMasterUpload::AccessMaster)
        return;
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(DatabaseFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    // Cancelling leaves the members, and so the path, as they were read.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_upload.m_strISAMPath = dialog.selectedFiles().first();
    UpdateData(false);
}

void CUploadAssistDlg::OnTest()
{
    UpdateData(true);
    // Only an ODBC master has a connection to test; with the Access choice the button does
    // nothing.
    if (m_upload.m_nWhichDBMS == CMasterUpload::AccessMaster)
        return;
    if (m_upload.m_strDSN.isEmpty()) {
        AfxMessageBox(QStringLiteral("No datasource given!"));
        return;
    }
    // The connect string is built afresh from the fields just read, before TestConnection is
    // called.
    m_upload.m_strConnect = m_upload.OdbcConnect();
    WaitCursor wait;
    if (m_upload.TestConnection())
        AfxMessageBox(QStringLiteral("Success!"));
}

void CUploadAssistDlg::OnDatePreset(int command)
{
    ApplyDatePreset(command);
}

void CUploadAssistDlg::ApplyDatePreset(int command)
{
    // The controls are read first so that the other fields keep their edits when the new range is
    // written back to the dialog.
    UpdateData(true);
    SetDateRangeFromCommand(m_upload.m_dtUpBegin, m_upload.m_dtUpEnd, command,
                            TestSeam::Now().toDateTime());
    UpdateData(false);
}

void CUploadAssistDlg::OnOK()
{
    UpdateData(true);
    // Saved before the run, so the settings are kept even when the upload fails.
    WriteProfile();
    try {
        UploadData();
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(e.description(), MB_ICONSTOP);
        // Returning without EndDialog leaves the dialog open with its values, so the user can
        // correct them and try again.
        return;
    }
    EndDialog(IDOK);
}

// The run, with the wait cursor and the wait dialog telling how far it is.
void CUploadAssistDlg::UploadData()
{
    // The user and the list choice are copied in just before each run, because the check box is
    // exchanged through m_nDownloadLists and not through m_upload.
    m_upload.m_lUserId = g_lUserId;
    m_upload.m_bDownloadLists = m_nDownloadLists != 0;
    WaitCursor cursor;
    CWaitDlg wait;
    wait.m_strMessage = LoadString(IDS_UPLOADING);
    wait.Create(this);
    // The callback holds a reference to the local wait dialog, so it must not outlive this
    // function.
    m_upload.m_progress = [&wait](const QString &part, int done, int total) {
        wait.m_strMessage = LoadString(IDS_UPLOADING_ENTRIES).arg(part).arg(done).arg(total);
        wait.UpdateData(false);
        wait.repaint();
        // The upload runs on this thread, so pending events are handled here to keep the windows
        // painted. Leaving out user input keeps clicks and keys from reaching the dialog in
        // mid-run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Undoes the set-up on every way out, exceptions included. Declared last, it is destroyed
    // first, while the wait dialog still exists: it drops the callback that refers to the dialog
    // and then takes the window down.
    struct Done {
        CWaitDlg &wait;
        CMasterUpload &upload;
        ~Done()
        {
            upload.m_progress = nullptr;
            wait.DestroyWindow();
        }
    } done{wait, m_upload};
    m_upload.UploadData();
}
