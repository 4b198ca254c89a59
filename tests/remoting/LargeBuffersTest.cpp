// Large blocks on pages of their own: a large block is mapped by itself and unmapped when it
// is freed, also after a larger one was freed, while a smaller block comes from an arena; the
// huge-page advice reaches the pages of a large buffer's room and no arena.
#include "remoting/LargeBuffers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vardell {
namespace {

// The address of the last block made, so that the compiler keeps every block it is asked for.
const char* volatile GLastBlock = nullptr;

std::string Block(size_t ABytes) {
    std::string block;
    block.reserve(ABytes);
    GLastBlock = block.data();
    return block;
}

#if defined(__GLIBC__)
size_t MappedBlocks() {
    return mallinfo2().hblks;
}
#endif

// The "VmFlags" line of the mapping of this process that holds AAddress, or "" when none does.
std::string MappingFlags(const void* AAddress) {
    const auto address = reinterpret_cast<uintptr_t>(AAddress);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool holds = false;
    while (std::getline(smaps, line)) {
        uintptr_t from = 0;
        uintptr_t to = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &from, &to) == 2)
            holds = from <= address && address < to;
        else if (holds && line.starts_with("VmFlags:"))
            return line + " ";
    }
    return {};
}

TEST(LargeBuffers, ALargeBlockHasPagesOfItsOwnAlsoAfterALargerOneWasFreed) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator is not glibc's";
#else
    if (!UseOwnPagesForLargeBlocks())
        GTEST_SKIP() << "the allocator takes no such setting";
    // Left to itself, glibc would take the blocks up to this one's size from an arena from now on.
    Block(3 * cLargeBuffer);
    const size_t mapped = MappedBlocks();
    {
        const std::string large = Block(cLargeBuffer);
        EXPECT_EQ(MappedBlocks(), mapped + 1);
        const std::string smaller = Block(cLargeBuffer / 4);
        EXPECT_EQ(MappedBlocks(), mapped + 1);
    }
    EXPECT_EQ(MappedBlocks(), mapped);
#endif
}

TEST(LargeBuffers, TheHugePageAdviceReachesTheRoomOfALargeBufferOnly) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator is not glibc's";
#else
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "the system has no transparent huge pages";
    if (!UseOwnPagesForLargeBlocks())
        GTEST_SKIP() << "the allocator takes no such setting";
    const std::string large = Block(4 * cLargeBuffer);
    const std::string smaller = Block(cLargeBuffer / 2);
    AdviseHugePages(large);
    AdviseHugePages(smaller);
    EXPECT_THAT(MappingFlags(large.data() + large.capacity() / 2), ::testing::HasSubstr(" hg "));
    const std::string arena = MappingFlags(smaller.data());
    ASSERT_FALSE(arena.empty());
    EXPECT_THAT(arena, ::testing::Not(::testing::HasSubstr(" hg ")));
#endif
}

} // namespace
} // namespace vardell
