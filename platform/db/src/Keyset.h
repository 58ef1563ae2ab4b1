#pragma once

// The rows a recordset has reached: a stable serial per row (its bookmark) and either the
// keys of its base tables (dynaset) or its values (snapshot). Rows reached by the reading
// statement come first, rows added through the set follow them. Internal.

#include "hvdb/Value.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace hvdb {

class Keyset
{
public:
    static constexpr std::int64_t kNullKey = std::numeric_limits<std::int64_t>::min();

    void reset(int keyWidth, int cellWidth)
    {
        m_keyWidth = size_t(keyWidth);
        m_cellWidth = size_t(cellWidth);
        m_read = {};
        m_added = {};
    }

    size_t size() const { return m_read.serials.size() + m_added.serials.size(); }
    size_t readCount() const { return m_read.serials.size(); }
    size_t keyWidth() const { return m_keyWidth; }

    std::int64_t serial(size_t pos) const { return part(pos).serials[local(pos)]; }
    const std::int64_t *keys(size_t pos) const
    {
        return part(pos).keys.data() + local(pos) * m_keyWidth;
    }
    std::int64_t *keys(size_t pos) { return part(pos).keys.data() + local(pos) * m_keyWidth; }
    const Value *cells(size_t pos) const
    {
        return part(pos).cells.data() + local(pos) * m_cellWidth;
    }
    Value *cells(size_t pos) { return part(pos).cells.data() + local(pos) * m_cellWidth; }

    // Appends a row reached by reading; the pointers hold keyWidth keys and cellWidth cells.
    void appendRead(std::int64_t serial, const std::int64_t *keys, Value *cells)
    {
        append(m_read, serial, keys, cells);
    }
    void appendAdded(std::int64_t serial, const std::int64_t *keys, Value *cells)
    {
        append(m_added, serial, keys, cells);
    }

    void erase(size_t pos)
    {
        Part &p = part(pos);
        const size_t i = local(pos);
        p.serials.erase(p.serials.begin() + long(i));
        if (m_keyWidth)
            p.keys.erase(p.keys.begin() + long(i * m_keyWidth),
                         p.keys.begin() + long((i + 1) * m_keyWidth));
        if (m_cellWidth)
            p.cells.erase(p.cells.begin() + long(i * m_cellWidth),
                          p.cells.begin() + long((i + 1) * m_cellWidth));
    }

    std::optional<size_t> find(std::int64_t serial) const
    {
        const auto &s = m_read.serials;
        const auto it = std::lower_bound(s.begin(), s.end(), serial);
        if (it != s.end() && *it == serial)
            return size_t(it - s.begin());
        const auto &a = m_added.serials;
        const auto at = std::find(a.begin(), a.end(), serial);
        if (at != a.end())
            return s.size() + size_t(at - a.begin());
        return std::nullopt;
    }

    // Whether a row added through the set has this key in column `keyIndex`; the reading
    // statement meets such rows again and must not list them twice.
    bool addedHasKey(size_t keyIndex, std::int64_t key) const
    {
        for (size_t i = 0; i < m_added.serials.size(); ++i)
            if (m_added.keys[i * m_keyWidth + keyIndex] == key)
                return true;
        return false;
    }
    bool hasAdded() const { return !m_added.serials.empty(); }

private:
    struct Part {
        std::vector<std::int64_t> serials;
        std::vector<std::int64_t> keys;
        std::vector<Value> cells;
    };

    void append(Part &p, std::int64_t serial, const std::int64_t *keys, Value *cells)
    {
        p.serials.push_back(serial);
        if (m_keyWidth)
            p.keys.insert(p.keys.end(), keys, keys + m_keyWidth);
        for (size_t i = 0; i < m_cellWidth; ++i)
            p.cells.push_back(std::move(cells[i]));
    }
    const Part &part(size_t pos) const { return pos < m_read.serials.size() ? m_read : m_added; }
    Part &part(size_t pos) { return pos < m_read.serials.size() ? m_read : m_added; }
    size_t local(size_t pos) const
    {
        return pos < m_read.serials.size() ? pos : pos - m_read.serials.size();
    }

    size_t m_keyWidth = 0;
    size_t m_cellWidth = 0;
    Part m_read;
    Part m_added;
};

} // namespace hvdb
