/*
 * Keeps an owned list of categories and looks them up by index, id, name or position. Add inserts
 * in index order and refuses an index already held. The pointers handed out still belong to the
 * manager and die with Remove or an assignment to it.
 */
#include "hvtable/CategoryMgr.h"

#include "hvtable/TableErrors.h"

#include <algorithm>

namespace hvtable {

namespace {

// Maps a Windows-1252 capital to its small letter: 0xC4 becomes 0xE4 and 0x8A becomes 0x9A. 0xD7
// is the multiplication sign and stays; the small form of 0x9F lies apart at 0xFF.
unsigned char fold1252(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C || c == 0x8E)
        return c == 0x8A || c == 0x8C || c == 0x8E ? c + 16 : c + 32;
    return c == 0x9F ? 0xFF : c;
}

} // namespace

bool equalsNoCase1252(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold1252(static_cast<unsigned char>(a[i]))
            != fold1252(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

CCategoryMgr::CCategoryMgr(const CCategoryMgr &other) : CObject()
{
    *this = other;
}

CCategoryMgr &CCategoryMgr::operator=(const CCategoryMgr &other)
{
    // Without this test, clear() would destroy the source of a self-assignment.
    if (this == &other)
        return *this;
    m_categories.clear();
    for (const auto &c : other.m_categories)
        m_categories.push_back(c->Clone());
    return *this;
}

int CCategoryMgr::Add(std::unique_ptr<CCategory> category)
{
    // A refused category is destroyed on return, because the caller has given up ownership.
    if (!category || category->GetIndex() < 0 || category->GetIndex() >= kMaxCategories
        || GetCount() >= kMaxCategories || FindByIndex(category->GetIndex()))
        return kTblCategoryRefused;
    // Finds the first larger index to insert before: with 0, 2 and 5 held, 3 goes before 5.
    const auto at = std::find_if(m_categories.begin(), m_categories.end(), [&](const auto &c) {
        return c->GetIndex() > category->GetIndex();
    });
    m_categories.insert(at, std::move(category));
    return kTblOk;
}

CCategory *CCategoryMgr::FindByIndex(int index) const
{
    for (const auto &c : m_categories) {
        if (c->GetIndex() == index)
            return c.get();
    }
    return nullptr;
}

CCategory *CCategoryMgr::FindById(int id) const
{
    for (const auto &c : m_categories) {
        if (c->GetId() == id)
            return c.get();
    }
    return nullptr;
}

CCategory *CCategoryMgr::FindByName(const std::string &name) const
{
    for (const auto &c : m_categories) {
        if (equalsNoCase1252(c->GetName(), name))
            return c.get();
    }
    return nullptr;
}

int CCategoryMgr::Remove(int index)
{
    const auto it = std::find_if(m_categories.begin(), m_categories.end(),
                                 [&](const auto &c) { return c->GetIndex() == index; });
    if (it == m_categories.end())
        return kTblNotFound;
    m_categories.erase(it);
    return kTblOk;
}

CCategory *CCategoryMgr::GetAt(int position) const
{
    // position counts entries, not indexes: with indexes 0, 2 and 5 held, position 1 is index 2.
    if (position < 0 || position >= GetCount())
        return nullptr;
    return m_categories[std::size_t(position)].get();
}

int CCategoryMgr::GetFreeIndex() const
{
    // Index 0 is never offered as free, even when no category holds it.
    for (int index = 1; index < kMaxCategories; ++index) {
        if (!FindByIndex(index))
            return index;
    }
    return -1;
}

int CCategoryMgr::GetNewId() const
{
    // Tries 128 to 255 before 1 to 127 and never gives 0: with 128 and 129 taken, the result is
    // 130.
    for (int id = 128; id <= 255; ++id) {
        if (!FindById(id))
            return id;
    }
    for (int id = 1; id < 128; ++id) {
        if (!FindById(id))
            return id;
    }
    return -1;
}

} // namespace hvtable
