/*
 * Tracks free ports as a bitmap of the taken ones plus a running count, and hands them out lowest
 * first.
 */
#include "core/FreePortSet.h"

#include <algorithm>

namespace fw {

FreePortSet::FreePortSet()
{
    // Port 0 is never in the set.
    m_taken.set(0);
}

bool FreePortSet::contains(qint64 port) const
{
    return port > 0 && port <= kHighest && !m_taken.test(size_t(port));
}

void FreePortSet::remove(qint64 port)
{
    // Keeps the count right: removing the same port twice lowers it once.
    if (!contains(port))
        return;
    m_taken.set(size_t(port));
    --m_size;
}

std::optional<qint64> FreePortSet::takeFirstFrom(qint64 port)
{
    // A start of 0 or below is raised to 1; one above kHighest skips the loop and gives none.
    for (qint64 candidate = std::max<qint64>(port, 1); candidate <= kHighest; ++candidate) {
        if (!m_taken.test(size_t(candidate))) {
            remove(candidate);
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace fw
