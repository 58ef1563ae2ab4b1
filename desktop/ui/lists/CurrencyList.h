#pragma once

#include "ui/lists/ItemList.h"

// The currency list (tree node 108): tblCurrency, table id 8, pane template 149; the symbol is the
// Code.
class CCurrencyList : public CItemList
{
    Q_OBJECT
public:
    CCurrencyList();

    void OnInitialUpdate() override;
    int CreateDataSourceAndPane() override;
};
