#include "base/MemoryRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

void MemoryRelease::afterWorkOn(qsizetype bytes)
{
    if (bytes < kLargeWorkBytes)
        return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace fw
