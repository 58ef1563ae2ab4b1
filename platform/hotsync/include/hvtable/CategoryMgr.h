#pragma once

#include "hvtable/Category.h"
#include "hvtable/RuntimeClass.h"

#include <memory>
#include <string>
#include <vector>

namespace hvtable {

// The categories of one database, kept in index order.
class CCategoryMgr : public CObject
{
public:
    static constexpr int kMaxCategories = 16;

    CCategoryMgr() = default;
    CCategoryMgr(const CCategoryMgr &other);
    CCategoryMgr &operator=(const CCategoryMgr &other);
    const char *GetRuntimeClassName() const override { return "CCategoryMgr"; }

    // Takes the category: 0, or kTblCategoryRefused (the category is destroyed) for an index
    // outside 0-15, an index already held, or a manager that holds 16. An empty name is
    // accepted.
    int Add(std::unique_ptr<CCategory> category);
    CCategory *FindByIndex(int index) const;
    CCategory *FindById(int id) const;
    // Names compare ignoring letter case (Windows-1252 letters).
    CCategory *FindByName(const std::string &name) const;
    // Removes the category at an index: 0, or kTblNotFound.
    int Remove(int index);
    void RemoveAll() { m_categories.clear(); }

    int GetCount() const { return int(m_categories.size()); }
    // The category at a position of the index order (0 .. count-1); null outside.
    CCategory *GetAt(int position) const;

    // The lowest index from 1 to 15 that holds no category (0 is the handheld's "Unfiled");
    // -1 when there is none.
    int GetFreeIndex() const;
    // The id to give a new category: the lowest one from 128 to 255 not in use (the handheld
    // hands out ids below 128 itself), else the lowest free one from 1 to 127; -1 when none.
    int GetNewId() const;

private:
    std::vector<std::unique_ptr<CCategory>> m_categories;
};

// Windows-1252 text equal ignoring letter case.
bool equalsNoCase1252(const std::string &a, const std::string &b);

} // namespace hvtable
