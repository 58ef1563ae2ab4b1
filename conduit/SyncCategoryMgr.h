#pragma once

#include "hvtable/CategoryMgr.h"

// The engine's category manager: the categories of the handheld database being synchronised.
class CSyncCategoryMgr : public hvtable::CCategoryMgr
{
public:
    ~CSyncCategoryMgr() override = default;
    const char *GetRuntimeClassName() const override { return "CSyncCategoryMgr"; }
};
