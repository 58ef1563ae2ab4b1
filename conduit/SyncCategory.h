#pragma once

#include "hvtable/Category.h"

// The engine's own category objects: those it reads from a handheld database's application
// information.
class CSyncCategory : public hvtable::CCategory
{
public:
    using CCategory::CCategory;
    ~CSyncCategory() override = default;
    const char *GetRuntimeClassName() const override { return "CSyncCategory"; }
    std::unique_ptr<hvtable::CCategory> Clone() const override
    {
        return std::make_unique<CSyncCategory>(*this);
    }
};
