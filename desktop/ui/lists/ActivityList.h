#pragma once

#include "ui/lists/ItemList.h"

// The activity list (tree node 104): tblActivity, table id 1, pane template 148.
class CActivityList : public CItemList
{
    Q_OBJECT
public:
    CActivityList();

    void OnInitialUpdate() override;
    int CreateDataSourceAndPane() override;
};
