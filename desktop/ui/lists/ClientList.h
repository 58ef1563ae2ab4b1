#pragma once

#include "ui/lists/ItemList.h"

// The client list (tree node 102): tblClient, table id 5, pane template 146; a client's contact row
// goes with it.
class CClientList : public CItemList
{
    Q_OBJECT
public:
    CClientList();

    int CreateDataSourceAndPane() override;
};
