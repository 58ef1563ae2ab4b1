/*
 * Keeps entries in a list ordered by use, with a hash from key to list position, so lookup and
 * reordering need no search.
 */
#include "TranslationCache.h"

namespace hvdb {

TranslationCache::Entry *TranslationCache::find(const QString &key)
{
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        return nullptr;
    // Splicing moves the node itself, so the iterator held in m_index stays valid.
    m_items.splice(m_items.begin(), m_items, *it);
    return &m_items.front().second;
}

TranslationCache::Entry &TranslationCache::insert(const QString &key, Entry entry)
{
    if (const auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_items.erase(*it);
        m_index.erase(it);
    }
    m_items.emplace_front(key, std::move(entry));
    m_index.insert(key, m_items.begin());
    while (m_index.size() > m_capacity) {
        // The key is read from the last item, so this must precede pop_back.
        m_index.remove(m_items.back().first);
        m_items.pop_back();
    }
    return m_items.front().second;
}

void TranslationCache::clear()
{
    m_index.clear();
    m_items.clear();
}

} // namespace hvdb
