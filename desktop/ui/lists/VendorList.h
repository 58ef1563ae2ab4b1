#pragma once

#include "ui/lists/ItemList.h"

// The payee list (tree node 105): tblVendor, table id 32, pane template 156.
class CVendorList : public CItemList
{
    Q_OBJECT
public:
    CVendorList();

    void OnInitialUpdate() override;
    int CreateDataSourceAndPane() override;
};
