#pragma once

#include <bitset>
#include <optional>
#include <QtGlobal>

namespace fw {

// The ports a start configuration may still take: 1 up to kHighest at first, less the ones in use and
// the ones already taken. A bit per port rather than a tree of 65,533 nodes: it is made at every start.
class FreePortSet final
{
public:
    static constexpr qint64 kHighest = 65533;

    // Every port from 1 to kHighest.
    FreePortSet();

    bool contains(qint64 port) const;
    qsizetype size() const { return m_size; }
    // Takes `port` out; a port outside the set is ignored.
    void remove(qint64 port);
    // Takes out and gives the smallest port of the set at or above `port`; none when there is none.
    std::optional<qint64> takeFirstFrom(qint64 port);

private:
    std::bitset<kHighest + 1> m_taken;
    qsizetype m_size = kHighest;
};

} // namespace fw
