#include "base/MemoryRelease.h"

#include <atomic>
#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

void MemoryRelease::afterWorkOn(qsizetype bytes)
{
    if (bytes < kLargeWorkBytes)
        return;
#if defined(__GLIBC__)
    // The walk over the heap takes tens of milliseconds after a large answer: not on the caller's
    // (the main) thread, and one at a time.
    static std::atomic_bool pending{false};
    if (pending.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        malloc_trim(0);
        pending = false;
    });
#endif
}

void MemoryRelease::shareOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace fw
