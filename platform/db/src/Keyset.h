#pragma once

// The rows a recordset has reached: a stable serial per row (its bookmark) and the keys of its
// base tables (dynaset). Rows reached by the reading statement come first, rows added through
// the set follow them. A dense keyset (snapshot, forward-only) holds no keys, nor serials:
// its rows carry consecutive serials and are never added or removed. Internal.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace hvdb {

// Raw memory for the later blocks of a large keyset: 2 MiB, aligned so that the kernel may
// back it with one huge page instead of faulting in 512 small ones as the scan first writes it.
void *allocateLargeChunk();
void freeLargeChunk(void *chunk);
constexpr size_t kLargeChunkBytes = size_t(2) << 20;

// A growing array in fixed blocks: appending never moves what is stored, so that reading a
// million rows costs no copying of the keys read so far.
template<typename T> class BlockArray
{
    static_assert(std::is_trivially_copyable_v<T>, "blocks of large chunks are raw memory");

public:
    static constexpr size_t kShift = 13; // 64 KiB blocks of keys: below malloc's mmap threshold
    static constexpr size_t kBlock = size_t(1) << kShift;
    // A small set lives in heap blocks; only a large one takes whole chunks.
    static constexpr size_t kHeapBlocks = 8;
    static constexpr size_t kChunkBlocks = kLargeChunkBytes / (kBlock * sizeof(T));
    static_assert(kChunkBlocks > 0 && kLargeChunkBytes % (kBlock * sizeof(T)) == 0);

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T &operator[](size_t i) { return m_blocks[i >> kShift][i & (kBlock - 1)]; }
    const T &operator[](size_t i) const { return m_blocks[i >> kShift][i & (kBlock - 1)]; }
    void push_back(T v)
    {
        if (m_tail == m_blockEnd)
            addBlock();
        *m_tail++ = std::move(v);
        ++m_size;
    }
    // Appends `stride` elements, the first n from src and the rest `fill`; the stride divides
    // the block size, so that the row lies in one block.
    void pushRow(const T *src, size_t n, size_t stride, const T &fill)
    {
        if (m_tail == m_blockEnd)
            addBlock();
        for (size_t i = 0; i < stride; ++i)
            m_tail[i] = i < n ? src[i] : fill;
        m_tail += stride;
        m_size += stride;
    }
    // Removes `count` elements at `at`, moving the later ones up.
    void erase(size_t at, size_t count)
    {
        for (size_t i = at; i + count < m_size; ++i)
            (*this)[i] = std::move((*this)[i + count]);
        m_size -= count;
        // Blocks given up keep their memory for the next appends.
        while (m_blocks.size() > (m_size + kBlock - 1) / kBlock)
            m_blocks.pop_back();
        if (m_size & (kBlock - 1)) {
            m_tail = &(*this)[m_size];
            m_blockEnd = m_blocks.back() + kBlock;
        } else {
            m_tail = m_blockEnd = nullptr;
        }
    }

private:
    struct ChunkFree {
        void operator()(T *chunk) const { freeLargeChunk(chunk); }
    };

    void addBlock()
    {
        const size_t k = m_blocks.size();
        T *block = nullptr;
        if (k < kHeapBlocks) {
            if (m_heap.size() <= k)
                m_heap.emplace_back(new T[kBlock]);
            block = m_heap[k].get();
        } else {
            const size_t c = (k - kHeapBlocks) / kChunkBlocks;
            if (m_chunks.size() <= c)
                m_chunks.emplace_back(static_cast<T *>(allocateLargeChunk()));
            block = m_chunks[c].get() + (k - kHeapBlocks) % kChunkBlocks * kBlock;
        }
        m_blocks.push_back(block);
        m_tail = block;
        m_blockEnd = block + kBlock;
    }

    std::vector<T *> m_blocks; // in use, in order; owned by m_heap and m_chunks
    std::vector<std::unique_ptr<T[]>> m_heap;
    std::vector<std::unique_ptr<T, ChunkFree>> m_chunks;
    T *m_tail = nullptr; // the next free slot of the last block
    T *m_blockEnd = nullptr;
    size_t m_size = 0;
};

class Keyset
{
public:
    static constexpr std::int64_t kNullKey = std::numeric_limits<std::int64_t>::min();

    void reset(int keyWidth, bool dense = false)
    {
        m_keyWidth = size_t(keyWidth);
        // A power of two, so that a row's keys never span two blocks.
        m_keyStride = m_keyWidth ? std::bit_ceil(m_keyWidth) : 0;
        m_dense = dense;
        m_denseCount = 0;
        m_firstSerial = 0;
        m_read = {};
        m_added = {};
    }

    size_t size() const { return readCount() + m_added.serials.size(); }
    size_t readCount() const { return m_dense ? m_denseCount : m_read.serials.size(); }
    size_t keyWidth() const { return m_keyWidth; }

    std::int64_t serial(size_t pos) const
    {
        return m_dense ? m_firstSerial + std::int64_t(pos) : part(pos).serials[local(pos)];
    }
    // The keyWidth keys of a row, one per base table.
    const std::int64_t *keys(size_t pos) const { return &part(pos).keys[local(pos) * m_keyStride]; }
    std::int64_t *keys(size_t pos) { return &part(pos).keys[local(pos) * m_keyStride]; }

    // Appends a row reached by reading; `keys` holds keyWidth keys. A dense keyset takes
    // the serials one after another.
    void appendRead(std::int64_t serial, const std::int64_t *keys)
    {
        if (m_dense) {
            if (m_denseCount++ == 0)
                m_firstSerial = serial;
            return;
        }
        append(m_read, serial, keys);
    }
    void appendAdded(std::int64_t serial, const std::int64_t *keys)
    {
        append(m_added, serial, keys);
    }

    void erase(size_t pos)
    {
        Part &p = part(pos);
        const size_t i = local(pos);
        p.serials.erase(i, 1);
        if (m_keyWidth)
            p.keys.erase(i * m_keyStride, m_keyStride);
    }

    std::optional<size_t> find(std::int64_t serial) const
    {
        if (m_dense) {
            if (m_denseCount > 0 && serial >= m_firstSerial
                && serial < m_firstSerial + std::int64_t(m_denseCount))
                return size_t(serial - m_firstSerial);
            return std::nullopt;
        }
        // Rows read carry increasing serials.
        const auto &s = m_read.serials;
        size_t lo = 0, hi = s.size();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (s[mid] < serial)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo < s.size() && s[lo] == serial)
            return lo;
        const auto &a = m_added.serials;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] == serial)
                return s.size() + i;
        return std::nullopt;
    }

    // Whether a row added through the set has this key in column `keyIndex`; the reading
    // statement meets such rows again and must not list them twice.
    bool addedHasKey(size_t keyIndex, std::int64_t key) const
    {
        for (size_t i = 0; i < m_added.serials.size(); ++i)
            if (m_added.keys[i * m_keyStride + keyIndex] == key)
                return true;
        return false;
    }
    bool hasAdded() const { return !m_added.serials.empty(); }

private:
    struct Part {
        BlockArray<std::int64_t> serials;
        BlockArray<std::int64_t> keys; // keyStride per row
    };

    void append(Part &p, std::int64_t serial, const std::int64_t *keys)
    {
        p.serials.push_back(serial);
        if (m_keyStride)
            p.keys.pushRow(keys, m_keyWidth, m_keyStride, kNullKey);
    }
    const Part &part(size_t pos) const { return pos < readCount() ? m_read : m_added; }
    Part &part(size_t pos) { return pos < readCount() ? m_read : m_added; }
    size_t local(size_t pos) const { return pos < readCount() ? pos : pos - readCount(); }

    size_t m_keyWidth = 0;
    size_t m_keyStride = 0;
    bool m_dense = false;
    size_t m_denseCount = 0;
    std::int64_t m_firstSerial = 0;
    Part m_read;
    Part m_added;
};

} // namespace hvdb
