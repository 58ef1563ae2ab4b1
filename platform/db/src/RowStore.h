#pragma once

// Rows of values held compactly, for snapshots and the rows a forward-only set reads ahead:
// each row is one run of bytes (a tag per field, numbers in a few bytes, text as its UTF-8)
// in large blocks, found by one offset per row. A field reads back as the Value that
// columnValue() would have given for it. Internal.

#include "Keyset.h"

#include "hvdb/Value.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hvdb {

class RowStore
{
public:
    size_t size() const { return m_offsets.size(); }
    void clear();

    // Appends the current row of `st`: its first types.size() columns, each typed as
    // columnValue() types it.
    void append(sqlite3_stmt *st, const std::vector<int> &types);
    // Field `column` of row `row`. Reading the fields of a row in order costs one pass.
    Value value(size_t row, size_t column) const;

private:
    static constexpr size_t kBlockBytes = size_t(1) << 20;

    char *reserve(size_t bytes);
    const char *fieldStart(size_t row, size_t column) const;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_used = 0;                   // bytes used in the last block
    size_t m_capacity = 0;               // size of the last block
    BlockArray<std::uint64_t> m_offsets; // block << 32 | offset in the block
    std::string m_scratch;
    // Where the last field read ended, so that reading the next one needs no walk.
    mutable size_t m_cursorRow = SIZE_MAX;
    mutable size_t m_cursorColumn = 0;
    mutable const char *m_cursor = nullptr;
};

} // namespace hvdb
