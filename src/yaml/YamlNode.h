#pragma once

#include <memory>
#include <optional>
#include <QString>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

// A plain YAML value as the libyaml layer reads and writes it: null, Boolean, integer, double, text,
// sequence, or mapping with text keys in document order. Scalars are typed by the YAML 1.2 core schema,
// so a quoted "7890" is text and a plain 7890 an integer.
class YamlNode final
{
public:
    using Sequence = std::vector<YamlNode>;
    using Mapping = std::vector<std::pair<QString, YamlNode>>;

    YamlNode() = default;
    static YamlNode null() { return YamlNode(); }
    static YamlNode boolean(bool v) { return YamlNode(Value(v)); }
    static YamlNode integer(qint64 v) { return YamlNode(Value(v)); }
    static YamlNode real(double v) { return YamlNode(Value(v)); }
    static YamlNode text(QString v) { return YamlNode(Value(std::move(v))); }
    static YamlNode sequence(Sequence v = {}) { return YamlNode(Value(std::move(v))); }
    static YamlNode mapping(Mapping v = {}) { return YamlNode(Value(std::move(v))); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isDouble() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isSequence() const { return std::holds_alternative<Sequence>(m_value); }
    bool isMapping() const { return std::holds_alternative<Mapping>(m_value); }

    std::optional<bool> toBool() const { return get<bool>(); }
    std::optional<qint64> toInteger() const { return get<qint64>(); }
    std::optional<double> toDouble() const { return get<double>(); }
    std::optional<QString> toText() const { return get<QString>(); }

    // Empty when the node is not a sequence or mapping. The mutable forms first turn any other node
    // into an empty sequence or mapping.
    const Sequence& items() const;
    const Mapping& entries() const;
    Sequence& items();
    Mapping& entries();

    // The value of `key` in a mapping (the first, should a key repeat); none for other nodes.
    const YamlNode* find(const QString& key) const;
    // The same for a key the program names itself, without making a QString of it first.
    const YamlNode* find(QLatin1String key) const;
    // Replaces the value of `key`, or appends it, turning a non-mapping into an empty mapping first.
    void set(const QString& key, YamlNode value);

    bool operator==(const YamlNode& other) const = default;

private:
    using Value = std::variant<std::monostate, bool, qint64, double, QString, Sequence, Mapping>;
    explicit YamlNode(Value value)
        : m_value(std::move(value))
    {}

    template<typename T> std::optional<T> get() const
    {
        if (const T* v = std::get_if<T>(&m_value))
            return *v;
        return std::nullopt;
    }

    Value m_value;
};

} // namespace fw
