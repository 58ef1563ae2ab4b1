#pragma once

#include "FrameWnd.h"
#include "View.h"

class CView;
class QComboBox;
class QMenu;

// The main window: title, menus, the tool bar's user list and the right-hand view, which is
// the empty form while no database is open. The selection tree and the overviews grow into
// it; until then the view with an open database is a blank one.
class CMainFrame : public CFrameWnd
{
    Q_OBJECT
public:
    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Start-up steps, after the document has opened its database and logged the user on.
    void FillUserCombo();
    void UpdateTitle();
    void ApplyTermsToMenus();
    // Shows the view that fits the document's state: the empty form without a database.
    void ShowCurrentView();

    // A second start asked for this window: restore it when minimised and bring it and its
    // last active pop-up forward.
    void ActivateFromSecondStart();

    CView *CurrentView() const { return m_pView; }
    QComboBox *UserCombo() const { return m_pUserCombo; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateMenus();
    void ReplaceView(CView *view);

    CView *m_pView = nullptr;
    QComboBox *m_pUserCombo = nullptr;
};
