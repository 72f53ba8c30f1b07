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

    // What hands the free memory back; tests put their own in its place.
    using Release = void (*)();
    // Hands back the heap's free memory (`release`), on a worker thread, when `bytes` (the size of the
    // input just worked on) is large. One release runs at a time; work that ends while one runs has it
    // run once more afterwards, since what that work freed may have come after the walk passed by.
    static void afterWorkOn(qsizetype bytes, Release release = trimHeap);
    // The C library's walk over the heap, where there is one.
    static void trimHeap();

    // Lets every thread allocate from one heap. The C library gives busy threads heaps of their own,
    // and what a worker freed after decoding a large answer then stays resident beside what the other
    // threads hold; a tray application's few threads gain nothing from separate heaps to make up for
    // it. Call before the first thread starts.
    static void shareOneHeap();
};

} // namespace fw
