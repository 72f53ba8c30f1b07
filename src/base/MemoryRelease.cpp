#include "base/MemoryRelease.h"

#include <atomic>
#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

void MemoryRelease::afterWorkOn(qsizetype bytes, Release release)
{
    if (bytes < kLargeWorkBytes)
        return;
    // The walk over the heap takes tens of milliseconds after a large answer: not on the caller's
    // (the main) thread. Requests that come while it runs are counted, and it walks again for them.
    static std::atomic_int requests{0};
    if (requests.fetch_add(1) > 0)
        return;
    QThreadPool::globalInstance()->start([release] {
        int served = 0;
        do {
            served = requests.load();
            release();
        } while (requests.fetch_sub(served) != served);
    });
}

void MemoryRelease::trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void MemoryRelease::shareOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace fw
