#pragma once

#include "ui/grids/ItemCUGDataSource.h"

// The client list's data source: a client's contact row goes with it.
class CClientCUGDataSource : public CItemCUGDataSource
{
public:
    CClientCUGDataSource();

    // Deletes the client's tblClientInfo row; false (nothing said) when that fails.
    bool DeleteDependentRows(std::int32_t itemId) override;
};
