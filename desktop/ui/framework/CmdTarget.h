#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class CCmdUI;
class QObject;

// Codes of a command message: a command (menus, tool bar, accelerators, buttons), the update
// of its user-interface element, or a control notification.
enum : int {
    CN_COMMAND = 0,
    CN_UPDATE_COMMAND_UI = -1,
};

// Control notifications, as the controls send them with their control id.
enum : int {
    BN_CLICKED = 0,
    CBN_SELCHANGE = 1,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    CBN_DROPDOWN = 7,
    CBN_CLOSEUP = 8,
    EN_KILLFOCUS = 0x200,
    EN_CHANGE = 0x300,
};

// An object that receives commands by id. Each object keeps its own table of command and
// update handlers; OnCmdMsg looks there and subclasses route further (view → document →
// frame → application).
class CCmdTarget
{
public:
    CCmdTarget();
    virtual ~CCmdTarget();
    CCmdTarget(const CCmdTarget &) = delete;
    CCmdTarget &operator=(const CCmdTarget &) = delete;

    // Handles command nID with code nCode (CN_COMMAND, CN_UPDATE_COMMAND_UI or a control
    // notification). With bProbe, only answers whether a command handler exists on the
    // route, calling nothing. Returns true when handled.
    virtual bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false);

    // Sends a command now (through OnCmdMsg); exceptions from the handlers are reported and
    // not passed on. Returns true when something handled it.
    bool SendCommand(int nID, int nCode = CN_COMMAND);
    // Queues a command; it arrives after the caller has returned to the event loop, in the
    // order posted, and is dropped when this object is destroyed first.
    void PostCommand(int nID, int nCode = CN_COMMAND);

protected:
    // Handler tables, filled by subclasses in their constructors. A later entry for the same
    // id and code replaces an earlier one (a subclass's replaces its base's).
    void OnCommand(int nID, std::function<void()> handler);
    void OnCommandRange(int nFirst, int nLast, std::function<void(int)> handler);
    void OnUpdateCommandUI(int nID, std::function<void(CCmdUI *)> handler);
    void OnUpdateCommandUIRange(int nFirst, int nLast, std::function<void(CCmdUI *)> handler);
    void OnNotify(int nID, int nCode, std::function<void()> handler);

    // Looks only in this object's own tables.
    bool DispatchOwn(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe);
    // The end of a window's route: commands and their updates (not notifications) go on to
    // the application.
    bool RouteToApp(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe);

private:
    struct Entry {
        int first;
        int last;
        int code;
        std::function<void(int)> command;
        std::function<void(CCmdUI *)> update;
    };
    std::vector<Entry> m_entries;
    std::unique_ptr<QObject> m_pReceiver; // target of posted commands
};

// The application and the document on every route. The application object sets itself; the
// program sets the document's target while the document exists.
CCmdTarget *AfxGetAppTarget();
void AfxSetAppTarget(CCmdTarget *pApp);
CCmdTarget *AfxGetDocumentTarget();
void AfxSetDocumentTarget(CCmdTarget *pDoc);

// Shows an exception that escaped a handler (engine errors with their description) instead of
// letting it end the program.
void AfxReportException(const std::exception &e);
