#pragma once

#include <QtGlobal>

namespace fw {

// Hands back to the system what the heap keeps after a large piece of work. The C library keeps freed
// small blocks for later use; after the answers of a core with thousands of nodes have been decoded,
// they add up to many megabytes that the process does not need again.
class MemoryRelease final
{
public:
    // Work on less than this leaves too little behind to be worth a walk over the heap.
    static constexpr qsizetype kLargeWorkBytes = 512 * 1024;

    // Hands back the heap's free memory, on a worker thread, when `bytes` (the size of the input just
    // worked on) is large.
    static void afterWorkOn(qsizetype bytes);

    // Lets every thread allocate from one heap. The C library gives busy threads heaps of their own,
    // and what a worker freed after decoding a large answer then stays resident beside what the other
    // threads hold; a tray application's few threads gain nothing from separate heaps to make up for
    // it. Call before the first thread starts.
    static void shareOneHeap();
};

} // namespace fw
