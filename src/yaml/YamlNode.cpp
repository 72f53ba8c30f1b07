/*
 * Gives access to the collections inside a node, where reading leaves the node alone and the
 * mutable forms may replace its value.
 */
#include "yaml/YamlNode.h"

namespace fw {

namespace {
// Shared empties, so that the const accessors can return a reference for a node of another kind.
const YamlNode::Sequence kNoItems;
const YamlNode::Mapping kNoEntries;

// A linear scan in document order; the template compares either key type directly.
template<typename Key> const YamlNode* findIn(const YamlNode::Mapping& entries, const Key& key)
{
    for (const auto& [k, v] : entries) {
        if (k == key)
            return &v;
    }
    return nullptr;
}
} // namespace

const YamlNode::Sequence& YamlNode::items() const
{
    const auto* v = std::get_if<Sequence>(&m_value);
    return v ? *v : kNoItems;
}

const YamlNode::Mapping& YamlNode::entries() const
{
    const auto* v = std::get_if<Mapping>(&m_value);
    return v ? *v : kNoEntries;
}

// Converting discards the old value: an integer node 5 becomes an empty sequence.
YamlNode::Sequence& YamlNode::items()
{
    if (!isSequence())
        m_value = Sequence();
    return std::get<Sequence>(m_value);
}

YamlNode::Mapping& YamlNode::entries()
{
    if (!isMapping())
        m_value = Mapping();
    return std::get<Mapping>(m_value);
}

const YamlNode* YamlNode::find(const QString& key) const
{
    return findIn(entries(), key);
}

const YamlNode* YamlNode::find(QLatin1String key) const
{
    return findIn(entries(), key);
}

void YamlNode::set(const QString& key, YamlNode value)
{
    auto& map = entries();
    for (auto& [k, v] : map) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    map.emplace_back(key, std::move(value));
}

} // namespace fw
