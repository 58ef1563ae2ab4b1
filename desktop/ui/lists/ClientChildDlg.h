#pragma once

#include "ui/lists/EmbeddedChildDlg.h"

class CCalcComboBox;
class QListWidget;

// The client list's pane (template 146): besides Name, Code, Private and Handheld the client's
// rate (a calculator box, "%.2f"; an empty box keeps the stored rate, a text that is not a number
// is refused), Inactive, the contact text built from the client's contact row, the client's
// projects, and "Contact  Info...", which opens the contact sheet (so does a press on the contact
// text).
class CClientChildDlg : public CEmbeddedChildDlg
{
    Q_OBJECT
public:
    explicit CClientChildDlg(CItemList *pView);

    void ClearFields() override;
    // The contact sheet for the shown client, with the pane's name as caption; OK redraws the
    // list's rows and loads the client again. Nothing without a record.
    void OnContactInfo();

protected:
    void LoadExtraFields() override;
    bool SaveExtraFields(CItemRecord::Fields &fields) override;
    void DoDataExchange(CDataExchange *pDX) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void LoadContactAndProjects(std::int32_t clientId);

    CCalcComboBox *m_pRate;
    QLabel *m_pContactText;
    QListWidget *m_pProjects;
    int m_bInactive = 0;
};
