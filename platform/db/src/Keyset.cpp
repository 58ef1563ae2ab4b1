#include "Keyset.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace hvdb {

void *allocateLargeChunk()
{
#if defined(__linux__)
    // Twice the size, trimmed to an aligned range: only an aligned range can be a huge page.
    const size_t span = 2 * kLargeChunkBytes;
    void *p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kLargeChunkBytes - 1) & ~(kLargeChunkBytes - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    if (const std::uintptr_t end = aligned + kLargeChunkBytes; end < start + span)
        munmap(reinterpret_cast<void *>(end), start + span - end);
    auto *chunk = reinterpret_cast<void *>(aligned);
    madvise(chunk, kLargeChunkBytes, MADV_HUGEPAGE); // a hint: small pages do as well
    return chunk;
#else
    return ::operator new(kLargeChunkBytes, std::align_val_t(kLargeChunkBytes));
#endif
}

void freeLargeChunk(void *chunk)
{
#if defined(__linux__)
    munmap(chunk, kLargeChunkBytes);
#else
    ::operator delete(chunk, std::align_val_t(kLargeChunkBytes));
#endif
}

} // namespace hvdb
