/*
 * Keeps the entries in a vector, for their order, and a hash from each key to its position there.
 * Only insertion adds to the two, always together, and no member removes or reorders single
 * entries, so a stored position stays right.
 */
#include "yaml/YAMLDictionary.h"

#include "yaml/YAML.h"

namespace fw {

YAMLDictionary::YAMLDictionary() = default;
YAMLDictionary::~YAMLDictionary() = default;
// Memberwise copying is enough because the index holds positions, not pointers into the vector.
YAMLDictionary::YAMLDictionary(const YAMLDictionary& other) = default;
YAMLDictionary::YAMLDictionary(YAMLDictionary&& other) noexcept = default;
YAMLDictionary& YAMLDictionary::operator=(const YAMLDictionary& other) = default;
YAMLDictionary& YAMLDictionary::operator=(YAMLDictionary&& other) noexcept = default;

qsizetype YAMLDictionary::size() const
{
    return qsizetype(m_entries.size());
}

bool YAMLDictionary::isEmpty() const
{
    return m_entries.empty();
}

std::vector<YAMLDictionary::Entry>::const_iterator YAMLDictionary::begin() const
{
    return m_entries.begin();
}

std::vector<YAMLDictionary::Entry>::const_iterator YAMLDictionary::end() const
{
    return m_entries.end();
}

const YAML* YAMLDictionary::find(const QString& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : &m_entries[size_t(*it)].second;
}

// The pointer lasts only until a new key is inserted, which may reallocate the vector.
YAML* YAMLDictionary::find(const QString& key)
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : &m_entries[size_t(*it)].second;
}

void YAMLDictionary::insert(const QString& key, YAML node)
{
    if (YAML* existing = find(key)) {
        *existing = std::move(node);
        return;
    }
    // Must come before the append: with two entries, size() is 2, the position the new entry then
    // takes.
    m_index.insert(key, size());
    m_entries.emplace_back(key, std::move(node));
}

QStringList YAMLDictionary::keys() const
{
    QStringList result;
    result.reserve(size());
    for (const auto& entry : m_entries)
        result.append(entry.first);
    return result;
}

} // namespace fw
