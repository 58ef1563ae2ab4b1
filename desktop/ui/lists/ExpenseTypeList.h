#pragma once

#include "ui/lists/ItemList.h"

// The expense type list (tree node 106): tblExpenseType, table id 13, pane template 150.
class CExpenseTypeList : public CItemList
{
    Q_OBJECT
public:
    CExpenseTypeList();

    void OnInitialUpdate() override;
    int CreateDataSourceAndPane() override;
};
