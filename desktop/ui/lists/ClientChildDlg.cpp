/*
 * Extends the common item pane with a client's rate, projects, contact text and inactive flag.
 * LoadExtraFields fills these from m_record, SaveExtraFields adds the rate and the flag to the
 * values to be written, and ClearFields empties them all. The contact text and project names are
 * read by client id and only displayed here. Contact details are changed in a separate sheet,
 * after which the pane is loaded again from its kept record.
 */
#include "ui/lists/ClientChildDlg.h"

#include "core/ClientDetails.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/ItemListQuery.h"
#include "core/MessageBox.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/CalcComboBox.h"
#include "ui/framework/DataExchange.h"
#include "ui/lists/ClientAddressPage.h"
#include "ui/lists/ClientPropSheet.h"
#include "ui/lists/ItemList.h"
#include "ui/lists/RateText.h"

#include <QCheckBox>
#include <QCollator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Project names sorted without regard to case, as the list box sorts them.
class ProjectItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem &other) const override
    {
        // Built at the first comparison and shared by all later ones, as sorting calls this often.
        // With it "alpha" comes before "Beta", which a comparison by character code would reverse.
        static const QCollator collator = [] {
            QCollator c;
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        return collator.compare(text(), other.text()) < 0;
    }
};

} // namespace

CClientChildDlg::CClientChildDlg(CItemList *pView)
    : CEmbeddedChildDlg(IDD_CLIENT_PANE, ItemLists::Clients.tableId, pView)
{
    BuildCommon({"Name", 18, "Code", 47, 145, 223, 234});

    m_pRate = new CCalcComboBox(IDC_CLIENT_RATE, this);
    // Keeps Enter from adding the typed rate to the drop-down list.
    m_pRate->setInsertPolicy(QComboBox::NoInsert);
    Place(m_pRate, 41, 66, 59, 12);
    AddLabel(tr("Rate"), 7, 68, 30, m_pRate);
    m_pProjects = AddListBox(IDC_CLIENT_PROJECTS);
    m_pProjects->setSelectionMode(QAbstractItemView::NoSelection);
    m_pProjects->setSortingEnabled(true);
    Place(m_pProjects, 41, 85, 111, 32);
    AddLabel(tr("Projects"), 7, 85, 32, m_pProjects);
    QPushButton *contact = AddButton(IDC_CLIENT_CONTACT_INFO, tr("Contact  Info..."));
    // Otherwise Enter pressed in another field could trigger this button.
    contact->setAutoDefault(false);
    Place(contact, 7, 122, 66, 14);
    m_pContactText = AddStatic(QString(), IDC_CLIENT_CONTACT_TEXT);
    m_pContactText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pContactText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pContactText->setWordWrap(false);
    m_pContactText->setAccessibleName(tr("Contact information"));
    Place(m_pContactText, 7, 142, 145, 75);
    QCheckBox *inactive = AddCheckBox(IDC_PANE_INACTIVE, tr("Inactive"));
    Place(inactive, 17, 244, 45, 10);

    WatchField(IDC_PANE_INACTIVE);
    // This signal also comes when code sets the text, as LoadExtraFields and ClearFields do, so
    // OnFieldChanged is reached then too.
    connect(m_pRate, &QComboBox::editTextChanged, this, [this] { OnFieldChanged(); });
    OnCommand(IDC_CLIENT_CONTACT_INFO, [this] { OnContactInfo(); });
}

void CClientChildDlg::DoDataExchange(CDataExchange *pDX)
{
    CEmbeddedChildDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PANE_INACTIVE, m_bInactive);
}

void CClientChildDlg::LoadContactAndProjects(std::int32_t clientId)
{
    m_pContactText->setText(ClientContactText(&g_pDoc->m_db, clientId));
    m_pProjects->clear();
    for (const QString &name : ClientProjectNames(&g_pDoc->m_db, clientId))
        m_pProjects->addItem(new ProjectItem(name));
}

void CClientChildDlg::LoadExtraFields()
{
    // Caught here so that a failed query for the contact or the projects does not keep the rate
    // and the flag from loading.
    try {
        LoadContactAndProjects(m_record.Field(QStringLiteral("EntryId")).toLong());
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
    }
    const hvdb::Value rate = m_record.Field(QStringLiteral("Rate"));
    if (!rate.isNull()) {
        // kNoSingle stands for no rate and shows as an empty edit; 12.5 shows as "12.50".
        const float value = rate.toSingle();
        m_pRate->setEditText(value == hvdb::kNoSingle ? QString() : CrtFormat("%.2f", value));
    }
    // Only the member is set here; the check box receives it through DoDataExchange.
    m_bInactive = m_record.Field(QStringLiteral("Inactive")).toBool() ? 1 : 0;
}

bool CClientChildDlg::SaveExtraFields(CItemRecord::Fields &fields)
{
    fields.emplace_back(QStringLiteral("Inactive"), hvdb::Value(m_bInactive != 0));
    const QString text = m_pRate->currentText();
    if (text.trimmed().isEmpty())
        return true; // the stored rate stays
    double rate = 0;
    // Text that is not a number is refused with a message, and false goes back to the caller with
    // the focus on the rate. By then the fields already hold Inactive, but no Rate.
    if (!ParseRateText(text, rate)) {
        AfxMessageBox(LoadString(IDS_RATE_NOT_A_NUMBER), MB_ICONEXCLAMATION);
        m_pRate->setFocus();
        return false;
    }
    fields.emplace_back(QStringLiteral("Rate"), hvdb::Value(float(rate)));
    return true;
}

void CClientChildDlg::ClearFields()
{
    m_pContactText->clear();
    m_pRate->clear();
    m_pRate->setEditText(QString());
    m_pProjects->clear();
    m_bInactive = 0;
    CEmbeddedChildDlg::ClearFields();
}

void CClientChildDlg::mousePressEvent(QMouseEvent *event)
{
    const int y = int(event->position().y());
    const QRect text = m_pContactText->geometry();
    // Only the height is compared, so a left click beside the contact text opens the sheet as
    // well.
    if (event->button() == Qt::LeftButton && y >= text.top() && y <= text.bottom()) {
        event->accept();
        OnContactInfo();
        return;
    }
    CEmbeddedChildDlg::mousePressEvent(event);
}

void CClientChildDlg::OnContactInfo()
{
    if (!HasRecord())
        return;
    std::int32_t clientId = 0;
    try {
        // The recordset is shared with the grid and may stand on another row. Without this step
        // the id read next could belong to a different client.
        m_record.GoToKept();
        clientId = m_record.Field(QStringLiteral("EntryId")).toLong();
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
        return;
    }
    CClientPropSheet sheet(m_pNameEdit->text(), this);
    auto *page = new CClientAddressPage;
    // Has to be set before DoModal, because the page opens its query with this id when it is
    // initialised.
    page->m_lClientId = clientId;
    sheet.AddPage(page);
    if (sheet.DoModal() != IDOK)
        return;
    if (m_pView)
        m_pView->RedrawSelectedRows();
    // The grid's paints moved the shared recordset while the sheet was open.
    try {
        m_record.GoToKept();
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
        return;
    }
    // Reads the contact text anew, so that the pane shows what the sheet has stored.
    LoadFromRecord();
}
