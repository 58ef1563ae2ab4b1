/*
 * Keeps each object's table of command handlers and carries commands to them, at once or through
 * Qt's event queue. SendCommand enters the virtual OnCmdMsg, whose base version looks only in the
 * object's own table through DispatchOwn; overrides can go on to RouteToApp. PostCommand goes
 * through a private receiver object that ends in the same SendCommand, so handler exceptions are
 * reported on both paths. The application and document pointers are plain globals that own
 * nothing.
 */
#include "ui/framework/CmdTarget.h"

#include "ui/framework/CmdUI.h"
#include "ui/framework/CommandEvent.h"

#include "core/DaoErrorText.h"
#include "core/MessageBox.h"

#include <QCoreApplication>
#include <QObject>

namespace {

CCmdTarget *g_pAppTarget = nullptr;
CCmdTarget *g_pDocTarget = nullptr;

// Receives the commands posted to one target; Qt drops its pending events with it.
class CommandReceiver : public QObject
{
public:
    explicit CommandReceiver(CCmdTarget *target) : m_target(target) {}

    bool event(QEvent *e) override
    {
        if (e->type() != CCommandEvent::eventType())
            return QObject::event(e);
        const auto *ce = static_cast<CCommandEvent *>(e);
        m_target->SendCommand(ce->m_nID, ce->m_nCode);
        return true;
    }

private:
    CCmdTarget *m_target;
};

} // namespace

CCmdTarget::CCmdTarget() : m_pReceiver(std::make_unique<CommandReceiver>(this)) {}

CCmdTarget::~CCmdTarget()
{
    // A destroyed target takes itself off the globals, so the getters do not hand out a dead
    // object; another object's registration stays.
    if (g_pAppTarget == this)
        g_pAppTarget = nullptr;
    if (g_pDocTarget == this)
        g_pDocTarget = nullptr;
}

bool CCmdTarget::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    return DispatchOwn(nID, nCode, pCmdUI, bProbe);
}

bool CCmdTarget::RouteToApp(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    // BN_CLICKED shares the value 0 with CN_COMMAND, so button clicks pass too, while
    // LBN_SELCHANGE (1) stops here.
    if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI)
        return false;
    // The self check keeps the application from calling its own OnCmdMsg without end when its
    // route finishes here.
    if (CCmdTarget *app = AfxGetAppTarget(); app && app != this)
        return app->OnCmdMsg(nID, nCode, pCmdUI, bProbe);
    return false;
}

bool CCmdTarget::DispatchOwn(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    // Newest first: a subclass's entry, made after its base's, replaces it.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const Entry &e = *it;
        // Both ends of a range count: an entry for 100 to 109 matches 100, 105 and 109 if the code
        // is equal.
        if (nID < e.first || nID > e.last || e.code != nCode)
            continue;
        if (nCode == CN_UPDATE_COMMAND_UI) {
            if (!pCmdUI)
                return false;
            if (!bProbe)
                e.update(pCmdUI);
            return true;
        }
        // The handler runs through a reference into m_entries, so it must not add entries to this
        // object.
        if (!bProbe)
            e.command(nID);
        return true;
    }
    return false;
}

bool CCmdTarget::SendCommand(int nID, int nCode)
{
    try {
        return OnCmdMsg(nID, nCode, nullptr, false);
    } catch (const std::exception &e) {
        AfxReportException(e);
        // Something on the route took the command and failed, so it counts as handled.
        return true;
    }
}

void CCmdTarget::PostCommand(int nID, int nCode)
{
    // Qt owns the event from here and deletes it after delivery.
    QCoreApplication::postEvent(m_pReceiver.get(), new CCommandEvent(nID, nCode));
}

void CCmdTarget::OnCommand(int nID, std::function<void()> handler)
{
    // The wrapper drops the id, so single and range handlers share one signature in the table.
    m_entries.push_back({nID, nID, CN_COMMAND, [h = std::move(handler)](int) { h(); }, {}});
}

void CCmdTarget::OnCommandRange(int nFirst, int nLast, std::function<void(int)> handler)
{
    m_entries.push_back({nFirst, nLast, CN_COMMAND, std::move(handler), {}});
}

void CCmdTarget::OnUpdateCommandUI(int nID, std::function<void(CCmdUI *)> handler)
{
    m_entries.push_back({nID, nID, CN_UPDATE_COMMAND_UI, {}, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUIRange(int nFirst, int nLast,
                                        std::function<void(CCmdUI *)> handler)
{
    m_entries.push_back({nFirst, nLast, CN_UPDATE_COMMAND_UI, {}, std::move(handler)});
}

void CCmdTarget::OnNotify(int nID, int nCode, std::function<void()> handler)
{
    m_entries.push_back({nID, nID, nCode, [h = std::move(handler)](int) { h(); }, {}});
}

CCmdTarget *AfxGetAppTarget()
{
    return g_pAppTarget;
}

void AfxSetAppTarget(CCmdTarget *pApp)
{
    g_pAppTarget = pApp;
}

CCmdTarget *AfxGetDocumentTarget()
{
    return g_pDocTarget;
}

void AfxSetDocumentTarget(CCmdTarget *pDoc)
{
    g_pDocTarget = pDoc;
}

void AfxReportException(const std::exception &e)
{
    AfxMessageBox(ExceptionText(e), MB_OK);
}
