#include "remoting/LargeBuffers.h"

#include <atomic>
#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vardell {

namespace {

constexpr size_t cArenaKeepsUpTo = 2 * cLargeBuffer;
constexpr uintptr_t cHugePage = uintptr_t(2) * 1024 * 1024;

// Whether the blocks of cLargeBuffer bytes or more have pages of their own (and nothing else
// lies on their pages).
std::atomic<bool> GOwnPages{false};

} // namespace

bool UseOwnPagesForLargeBlocks() {
#if defined(__GLIBC__)
    // Left to itself glibc raises the size from which a block gets pages of its own to the
    // largest such block freed so far (up to 32 MiB), and lets an arena keep twice that much
    // free memory at its end. After one large fetch the buffers of the next one come from the
    // arenas and stay there once freed, tens of megabytes of them; and malloc_trim does not
    // shrink the arena of a thread other than the main one, where the back end builds its
    // answers. Fixed sizes keep that from happening; the smaller blocks are reused from the
    // arenas as before.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(cLargeBuffer)) == 1 &&
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(cArenaKeepsUpTo)) == 1)
        GOwnPages = true;
#endif
    return GOwnPages;
}

void AdviseHugePages(const std::string& ABuffer) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!GOwnPages || ABuffer.capacity() < cLargeBuffer)
        return;
    // The whole huge pages within the room; the advice is a hint, so its failure is no error.
    const auto start = reinterpret_cast<uintptr_t>(ABuffer.data());
    const uintptr_t begin = (start + cHugePage - 1) & ~(cHugePage - 1);
    const uintptr_t end = (start + ABuffer.capacity()) & ~(cHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)ABuffer;
#endif
}

} // namespace vardell
