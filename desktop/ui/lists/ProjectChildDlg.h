#pragma once

#include "ui/lists/EmbeddedChildDlg.h"

class CPopupEditCtrl;

// The project list's pane (template 147): besides Name, Code, Private and Handheld the project's
// client, as a name and code pair of look-up edits (empty for a global project), and Inactive.
// Apply first looks up a client name or code typed and not yet looked up, so that Enter or F2 in
// a client field stores the client typed.
class CProjectChildDlg : public CEmbeddedChildDlg
{
    Q_OBJECT
public:
    explicit CProjectChildDlg(CItemList *pView);

    void ClearFields() override;

    CPopupEditCtrl *ClientNameEdit() const { return m_pClientName; }
    CPopupEditCtrl *ClientCodeEdit() const { return m_pClientCode; }

protected:
    void LoadExtraFields() override;
    bool SaveExtraFields(CItemRecord::Fields &fields) override;
    void BeforeApply() override;
    void DoDataExchange(CDataExchange *pDX) override;

private:
    CPopupEditCtrl *m_pClientName;
    CPopupEditCtrl *m_pClientCode;
    int m_bInactive = 0;
};
