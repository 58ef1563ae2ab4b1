#pragma once

#include "ui/lists/ItemList.h"

class CPopupEditCtrl;
class QCheckBox;
class QLabel;

// The project list (tree node 103, tblProject, table id 20, pane template 147) on its own form
// (template 2003) with a client filter: with Filter ticked and no client chosen only the projects
// without a client, with a client chosen that client's projects and those without a client; with
// Filter not ticked every project. It starts on "All". A client chosen in the filter's pick list
// takes effect at once, a typed one at the next requery (Filter, Find, a letter tab). The label
// before the client box carries the user's term for clients.
class CProjectList : public CItemList
{
    Q_OBJECT
public:
    CProjectList();

    void OnInitialUpdate() override;
    int CreateDataSourceAndPane() override;
    bool OpenQuery() override;
    void SelectInitialTab() override;

    CPopupEditCtrl *ClientFilter() const { return m_pClient; }
    QCheckBox *FilterBox() const { return m_pFilter; }

private:
    void SetClientLabel();

    CPopupEditCtrl *m_pClient;
    QLabel *m_pClientLabel;
    QCheckBox *m_pFilter;
};
