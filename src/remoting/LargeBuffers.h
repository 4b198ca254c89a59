#pragma once
// The data service's large buffers: a fetch's table stream on the back end, an answer as the
// client receives it, the packed values of a fetched table. Once the process keeps its large
// blocks on pages of their own, such a buffer goes back to the system as soon as it is freed,
// and its pages are asked for as huge pages, so that the next large buffer takes its pages
// again at the cost of few page faults.

#include <cstddef>
#include <string>

namespace vardell {

// From this size on a block is a large one.
inline constexpr size_t cLargeBuffer = size_t(4) * 1024 * 1024;

// Sets the process's allocator (glibc's; elsewhere nothing changes) to give every block of
// cLargeBuffer bytes or more pages of its own, unmapped when the block is freed, and to give
// back the free memory at the end of an arena past twice that size. Process-wide; calling it
// again changes nothing. Whether the allocator took the setting.
bool UseOwnPagesForLargeBlocks();

// Asks the system to back the room of ABuffer with huge pages where it can, when the process
// keeps its large blocks on pages of their own and the room is a large block. A hint only:
// neither the buffer nor its content changes.
void AdviseHugePages(const std::string& ABuffer);

} // namespace vardell
