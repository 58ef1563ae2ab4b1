/*
 * Routes the document's commands to its methods and registers itself as the current document
 * target until destroyed; m_pDoc must stay valid while commands can arrive.
 */
#include "app/DocumentTarget.h"

#include "core/HoravantDoc.h"
#include "resources/CommandIds.h"
#include "ui/framework/CmdUI.h"

CDocumentTarget::CDocumentTarget(CHoravantDoc *pDoc) : m_pDoc(pDoc)
{
    OnCommand(ID_FILE_CONFIGURE_DATABASE_PATH, [this] { m_pDoc->OnFileConfigureDatabasePath(); });
    OnCommand(ID_FILE_CONFIGURE_USERS, [this] { m_pDoc->OnFileConfigureUsers(); });
    OnCommand(ID_TOOLS_REPAIR_DATABASE, [this] { m_pDoc->OnToolsRepairDatabase(); });
    OnUpdateCommandUI(ID_TOOLS_REPAIR_DATABASE, [this](CCmdUI *pCmdUI) {
        pCmdUI->Enable(m_pDoc->OnUpdateToolsRepairDatabase());
    });
    AfxSetDocumentTarget(this);
}

CDocumentTarget::~CDocumentTarget()
{
    // Clears the registration only if no later target has taken it over.
    if (AfxGetDocumentTarget() == this)
        AfxSetDocumentTarget(nullptr);
}
