#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace fw {

class YAML;

// The mapping inside a UniYAML dictionary node: text keys to nodes, kept in the order in which the keys
// first arrived. Storing under a key that is already there replaces that entry in its place. Lookups go
// through an index, so a reader filling a mapping of many keys stays linear. The members that touch the
// entries are defined where `YAML` is complete.
class YAMLDictionary final
{
public:
    using Entry = std::pair<QString, YAML>;

    YAMLDictionary();
    ~YAMLDictionary();
    YAMLDictionary(const YAMLDictionary& other);
    YAMLDictionary(YAMLDictionary&& other) noexcept;
    YAMLDictionary& operator=(const YAMLDictionary& other);
    YAMLDictionary& operator=(YAMLDictionary&& other) noexcept;

    qsizetype size() const;
    bool isEmpty() const;

    const YAML* find(const QString& key) const;
    YAML* find(const QString& key);
    void insert(const QString& key, YAML node);
    QStringList keys() const;

    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

private:
    std::vector<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};

} // namespace fw
