#pragma once

#include "hvtable/Category.h"

#include <cstdint>

// A category that also knows the desktop's id of the category it stands for (the no-id value
// 1246576928 until one is known). The desktop id is kept in the local table file.
class CConduitCategory : public hvtable::CCategory
{
public:
    static constexpr std::int32_t kNoDesktopId = 1246576928;

    CConduitCategory() = default;
    CConduitCategory(int index, int id, std::string name, bool nameChanged = false)
        : CCategory(index, id, std::move(name), nameChanged)
    {}
    const char *GetRuntimeClassName() const override { return "CConduitCategory"; }
    std::unique_ptr<hvtable::CCategory> Clone() const override
    {
        return std::make_unique<CConduitCategory>(*this);
    }
    void Serialize(hvtable::CArchive &archive) override;

    std::int32_t GetDesktopId() const { return m_desktopId; }
    void SetDesktopId(std::int32_t id) { m_desktopId = id; }

private:
    std::int32_t m_desktopId = kNoDesktopId;
};
