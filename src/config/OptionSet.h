#pragma once

#include <initializer_list>
#include <QtGlobal>

namespace fw {

// A set of flags over an unsigned 32-bit raw value, with the set operations of an option set. `Derived`
// is the concrete set type (CRTP), so operations return that type and sets of different kinds do not mix.
template<typename Derived> class OptionSet
{
public:
    constexpr OptionSet() = default;
    constexpr explicit OptionSet(quint32 rawValue)
        : m_rawValue(rawValue)
    {}
    // The union of all members.
    constexpr OptionSet(std::initializer_list<Derived> members)
    {
        for (const Derived& member : members)
            m_rawValue |= member.rawValue();
    }

    constexpr quint32 rawValue() const { return m_rawValue; }
    constexpr bool isEmpty() const { return m_rawValue == 0; }

    constexpr Derived unite(Derived other) const { return Derived(m_rawValue | other.rawValue()); }
    constexpr Derived intersection(Derived other) const { return Derived(m_rawValue & other.rawValue()); }
    constexpr Derived symmetricDifference(Derived other) const
    {
        return Derived(m_rawValue ^ other.rawValue());
    }
    constexpr void insert(Derived member) { m_rawValue |= member.rawValue(); }
    constexpr void remove(Derived member) { m_rawValue &= ~member.rawValue(); }

    // Whether every bit of `member` is in the set.
    constexpr bool contains(Derived member) const
    {
        return (m_rawValue & member.rawValue()) == member.rawValue();
    }
    constexpr bool isSubset(Derived other) const { return (m_rawValue & ~other.rawValue()) == 0; }
    constexpr bool isSuperset(Derived other) const { return other.isSubset(Derived(m_rawValue)); }

    constexpr Derived operator|(Derived other) const { return unite(other); }
    constexpr Derived operator&(Derived other) const { return intersection(other); }
    constexpr Derived operator^(Derived other) const { return symmetricDifference(other); }
    constexpr bool operator==(const OptionSet&) const = default;

private:
    quint32 m_rawValue = 0;
};

} // namespace fw
