#pragma once

#include "ui/lists/ItemList.h"

// The paid-by account list (tree node 107): tblPaidBy, table id 19, pane template 156.
class CPaidByList : public CItemList
{
    Q_OBJECT
public:
    CPaidByList();

    void OnInitialUpdate() override;
    int CreateDataSourceAndPane() override;
};
