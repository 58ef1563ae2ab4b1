/*
 * Adds a client and an Inactive box to the common item pane. Loading puts the record's client id
 * into both look-up edits, one showing the name and the other the code. Applying first resolves
 * text still typed there and then stores the id alone, taken from the name edit; a client entered
 * by code reaches the record through the pairing of the two edits.
 */
#include "ui/lists/ProjectChildDlg.h"

#include "core/ItemListQuery.h"
#include "resources/ControlIds.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/framework/DataExchange.h"

#include <QCheckBox>
#include <QLabel>

CProjectChildDlg::CProjectChildDlg(CItemList *pView)
    : CEmbeddedChildDlg(IDD_PROJECT_PANE, ItemLists::Projects.tableId, pView),
      m_pClientName(new CPopupEditCtrl(IDC_PROJECT_CLIENT_NAME, this)),
      m_pClientCode(new CPopupEditCtrl(IDC_PROJECT_CLIENT_CODE, this))
{
    BuildCommon({"Name", 18, "Code", 44, 145, 223, 234});

    m_pClientName->m_strQuery = QStringLiteral("qryGetClientsLike");
    m_pClientName->m_strParamName = QStringLiteral("[strLike]");
    m_pClientCode->m_strQuery = QStringLiteral("qryGetClientByCode");
    m_pClientCode->m_strParamName = QStringLiteral("strCode");
    CPopupEditCtrl::MakePair(m_pClientName, m_pClientCode);
    Place(m_pClientName, 7, 74, 78, 12);
    AddLabel(tr("Client (leave blank if global)"), 7, 62, 145, m_pClientName);
    QLabel *open = AddLabel(QStringLiteral("["), 90, 76, 6);
    Place(m_pClientCode, 99, 74, 49, 12);
    QLabel *close = AddLabel(QStringLiteral("]"), 150, 76, 4);
    m_pClientCode->setAccessibleName(tr("Client code"));
    for (QLabel *bracket : {open, close})
        bracket->setAccessibleName(QString());
    QCheckBox *inactive = AddCheckBox(IDC_PANE_INACTIVE, tr("Inactive"));
    Place(inactive, 17, 244, 45, 10);

    for (int id : {IDC_PROJECT_CLIENT_NAME, IDC_PROJECT_CLIENT_CODE, IDC_PANE_INACTIVE})
        WatchField(id);
}

void CProjectChildDlg::DoDataExchange(CDataExchange *pDX)
{
    CEmbeddedChildDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PANE_INACTIVE, m_bInactive);
}

void CProjectChildDlg::LoadExtraFields()
{
    // A null ClientId marks a global project. Both edits then carry kNoId, which SaveExtraFields
    // turns back into NULL, so loading and storing such a project leaves it global.
    const hvdb::Value clientId = m_record.Field(QStringLiteral("ClientId"));
    const std::int32_t id = clientId.isNull() ? hvdb::kNoId : clientId.toLong();
    m_pClientName->SetItem(m_record.Field(QStringLiteral("ClientName")).toString(), id);
    m_pClientCode->SetItem(m_record.Field(QStringLiteral("ClientCode")).toString(), id);
    m_bInactive = m_record.Field(QStringLiteral("Inactive")).toBool() ? 1 : 0;
}

// Has to run before the client id is read for storing: text typed but not yet looked up has not
// changed the id that SaveExtraFields takes.
void CProjectChildDlg::BeforeApply()
{
    // Enter and F2 leave the focus where it is: a client typed there is looked up now (a field
    // whose text was looked up already keeps its client).
    for (CPopupEditCtrl *edit : {m_pClientName, m_pClientCode})
        edit->ResolveText();
}

bool CProjectChildDlg::SaveExtraFields(CItemRecord::Fields &fields)
{
    fields.emplace_back(QStringLiteral("Inactive"), hvdb::Value(m_bInactive != 0));
    // A project without a client is global: NULL.
    hvdb::Value clientId;
    // Only the name edit is asked. With kNoId the value stays default-constructed, and the field
    // is still written, so emptying the client clears one stored earlier.
    if (m_pClientName->GetEntryId() != hvdb::kNoId)
        clientId = hvdb::Value(m_pClientName->GetEntryId());
    fields.emplace_back(QStringLiteral("ClientId"), clientId);
    // Neither field can be refused here, so this step never stops an Apply.
    return true;
}

void CProjectChildDlg::ClearFields()
{
    m_bInactive = 0;
    m_pClientName->SetItem(QString(), hvdb::kNoId);
    m_pClientCode->SetItem(QString(), hvdb::kNoId);
    CEmbeddedChildDlg::ClearFields();
}
