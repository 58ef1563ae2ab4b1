#pragma once

#include "hvtable/RuntimeClass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hvtable {

// One category of a handheld database: its place (index 0-15), its id (one byte), its name
// (at most 15 bytes) and whether the name was changed on the handheld. Subclasses add
// values of their own through Serialize.
class CCategory : public CObject
{
public:
    static constexpr std::size_t kMaxNameLength = 15;

    CCategory() = default;
    CCategory(int index, int id, std::string name, bool nameChanged = false);
    const char *GetRuntimeClassName() const override { return "CCategory"; }

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id & 0xFF; }
    const std::string &GetName() const { return m_name; }
    // Names are cut to 15 bytes.
    void SetName(const std::string &name);
    bool IsNameChanged() const { return m_nameChanged; }
    void SetNameChanged(bool changed) { m_nameChanged = changed; }

    // A copy of the same class with the same values.
    virtual std::unique_ptr<CCategory> Clone() const;

private:
    int m_index = 0;
    int m_id = 0;
    std::string m_name;
    bool m_nameChanged = false;
};

} // namespace hvtable
