/*
 * Edits the users of the open document's database, one at a time. The list rows carry user ids,
 * m_lUserId names the user whose values are in the fields, and SaveUser writes the fields back to
 * that id. A change of row therefore has to save before it loads. While m_lUserId is the no-id
 * value SaveUser does nothing, which protects the times when no user is shown.
 */
#include "ui/dialogs/UsersDialog.h"

#include "resources/StringTable.h"
#include "ui/framework/DataExchange.h"
#include "ui/framework/FrameworkIds.h"

#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/UserList.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using hvdb::CDaoException;

namespace {

// The format receives the error's number and text, in that order, through DaoErrorText.
void reportStop(const char *format, const CDaoException &e)
{
    AfxMessageBox(DaoErrorText(format, e), MB_ICONSTOP);
}

// The users of the document's database.
CUserList users()
{
    // Builds a new object for each call from the global document, which must be open.
    return CUserList(&g_pDoc->m_db);
}

} // namespace

CUsersDialog::CUsersDialog(QWidget *pParentWnd) : CDialog(IDD, pParentWnd), m_lUserId(hvdb::kNoId)
{
    setWindowTitle(QStringLiteral("User Configuration"));
    QListWidget *list = AddListBox(IDC_USER_LIST);
    list->setAccessibleName(QStringLiteral("Users"));
    list->setMinimumSize(MapDialogSize(90, 110));
    QLabel *listLabel = AddStatic(QStringLiteral("&Users:"));
    listLabel->setBuddy(list);

    QLineEdit *fullName = AddEdit(IDC_FULL_NAME);
    QLineEdit *device = AddEdit(IDC_DEVICE_NAME);
    QLineEdit *logon = AddEdit(IDC_LOGON_NAME);
    fullName->setMinimumWidth(MapDialogSize(130, 0).width());
    QLabel *fullLabel = AddStatic(QStringLiteral("&Full name:"));
    QLabel *deviceLabel = AddStatic(QStringLiteral("&Handheld user name:"));
    QLabel *logonLabel = AddStatic(QStringLiteral("&Login name:"));
    SetBuddy(fullLabel, fullName);
    SetBuddy(deviceLabel, device);
    SetBuddy(logonLabel, logon);

    QPushButton *newButton = AddButton(IDC_NEW_USER, QStringLiteral("&New"));
    QPushButton *deleteButton = AddButton(IDC_DELETE, QStringLiteral("&Delete"));

    auto *left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(list, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(newButton);
    listButtons->addWidget(deleteButton);
    listButtons->addStretch(1);
    left->addLayout(listButtons);

    auto *form = new QFormLayout;
    form->addRow(fullLabel, fullName);
    form->addRow(deviceLabel, device);
    form->addRow(logonLabel, logon);
    auto *right = new QVBoxLayout;
    // Leaves the height of the list's label free, so that the fields start level with the list
    // itself.
    right->addSpacing(listLabel->sizeHint().height());
    right->addLayout(form);
    right->addStretch(1);

    auto *body = new QHBoxLayout;
    body->setSpacing(16);
    body->addLayout(left);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel")),
                                    AddButton(ID_HELP, QStringLiteral("Help"))}));

    OnNotify(IDC_USER_LIST, LBN_SELCHANGE, [this] { OnUserListSelChange(); });
    OnCommand(IDC_NEW_USER, [this] { OnNew(); });
    OnCommand(IDC_DELETE, [this] { OnDelete(); });
}

bool CUsersDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    OnSelchangeUserlist(0);
    return true;
}

void CUsersDialog::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_FULL_NAME, m_strFullName);
    DDX_Text(pDX, IDC_DEVICE_NAME, m_strDeviceName);
    DDX_Text(pDX, IDC_LOGON_NAME, m_strLogonName);
}

// Rebuilds the list from the database and shows its first user. If reading fails, the error is
// reported and the rows added so far remain.
void CUsersDialog::FillList()
{
    auto *list = DlgItem<QListWidget>(IDC_USER_LIST);
    {
        // With signals blocked, emptying the list cannot reach OnUserListSelChange, which would
        // save the fields in the middle of the refill.
        const QSignalBlocker blocker(list);
        list->clear();
    }
    m_lUserId = hvdb::kNoId;
    try {
        for (const CUserList::Entry &user : users().ByLogonName()) {
            auto *item =
                new QListWidgetItem(user.text.isEmpty() ? LoadString(IDS_EMPTY) : user.text);
            // The id travels with the row, so later steps need neither the text nor the position
            // to find the user.
            item->setData(Qt::UserRole, user.userId);
            const QSignalBlocker blocker(list);
            list->addItem(item);
        }
    } catch (const CDaoException &e) {
        reportStop("CUsersDialog::FillList() %d: %s\n", e);
    }
    SetCurSel(IDC_USER_LIST, 0);
    OnSelchangeUserlist(0);
}

void CUsersDialog::OnSelchangeUserlist(int index)
{
    auto *list = DlgItem<QListWidget>(IDC_USER_LIST);
    QListWidgetItem *item = list->item(index);
    // An index outside the list, such as 0 in an empty one, gives no item and leaves the shown
    // user unchanged.
    if (!item)
        return;
    m_lUserId = item->data(Qt::UserRole).toInt();
    try {
        if (const auto fields = users().Load(m_lUserId)) {
            m_strFullName = fields->fullName;
            m_strDeviceName = fields->deviceName;
            m_strLogonName = fields->logonName;
            UpdateData(false);
        }
    } catch (const CDaoException &e) {
        reportStop("CUsersDialog::OnSelchangeUserlist() %d: %s\n", e);
    }
}

void CUsersDialog::SaveUser()
{
    if (m_lUserId == hvdb::kNoId)
        return;
    UpdateData(true);
    // Engine errors here reach the framework's report, and the action that asked stops.
    users().Save(m_lUserId, {m_strFullName, m_strDeviceName, m_strLogonName});
}

void CUsersDialog::OnUserListSelChange()
{
    // The fields still hold the previous user and m_lUserId still names it, so the save has to
    // come before the new row is loaded.
    SaveUser();
    const int row = DlgItem<QListWidget>(IDC_USER_LIST)->currentRow();
    if (row >= 0)
        OnSelchangeUserlist(row);
}

void CUsersDialog::OnOK()
{
    // If the save throws, EndDialog is not reached and the dialog stays open.
    SaveUser();
    EndDialog(IDOK);
}

void CUsersDialog::OnNew()
{
    users().AddNew();
    // The refill makes the new record appear and goes back to the first row, which need not be the
    // new user.
    FillList();
}

bool CUsersDialog::IsLoggedOnUser(std::int32_t userId)
{
    if (!g_pDoc || g_pDoc->m_strUserName.isEmpty())
        return false;
    // The id settles the usual case without a query. The name comparison below also catches
    // another row with the same log-on name, ignoring case: for a session of "Anna", a row "ANNA"
    // counts as well.
    if (userId == g_pDoc->m_lLogonUserId)
        return true;
    const std::optional<QString> name = users().LogonName(userId);
    return name && name->compare(g_pDoc->m_strUserName, Qt::CaseInsensitive) == 0;
}

void CUsersDialog::OnDelete()
{
    auto *list = DlgItem<QListWidget>(IDC_USER_LIST);
    const int row = list->currentRow();
    QListWidgetItem *item = list->item(row);
    // Ctrl+click deselects the current entry and leaves it current: nothing is selected then.
    if (!item || !item->isSelected())
        return;
    const std::int32_t userId = item->data(Qt::UserRole).toInt();
    try {
        // The session keeps its own user row: entries and the preferences saved at exit
        // depend on it.
        if (IsLoggedOnUser(userId)) {
            AfxMessageBox(QStringLiteral("You cannot delete the user you are logged on as."),
                          MB_ICONEXCLAMATION);
            return;
        }
        users().Delete(userId);
        {
            const QSignalBlocker blocker(list);
            // takeItem hands the item over to the caller, hence the delete. Removing the current
            // row makes Qt choose another; the blocked signals keep that from running
            // OnUserListSelChange, which would save the fields under the id just deleted.
            delete list->takeItem(row);
            list->setCurrentRow(-1);
            list->clearSelection();
        }
        m_strFullName.clear();
        m_strDeviceName.clear();
        m_strLogonName.clear();
        UpdateData(false);
    } catch (const CDaoException &e) {
        reportStop("User record could not be deleted. %d: %s\n", e);
    }
    // No user is shown after a deletion, so a following OK or change of row does not write to the
    // removed record. The refusal above returns earlier and keeps the current user.
    m_lUserId = hvdb::kNoId;
}
