#pragma once

#include "yaml/YAMLDictionary.h"
#include "yaml/YAMLType.h"

#include <concepts>
#include <functional>
#include <optional>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <variant>
#include <vector>

namespace fw {

// One node of a UniYAML tree: its kind, its indentation in the source text (-1 for a document root the
// reader made, 0 for nodes built here), its key when it is a mapping entry, a tag (never set by the
// library) and its value. The fields are plain and may disagree with each other; every accessor
// therefore checks both the kind and what the value really holds, and gives nothing when either is off.
// Texts become numbers and Booleans only in the accessors, always in the C locale.
class YAML final
{
public:
    using Array = std::vector<YAML>;
    using Dictionary = YAMLDictionary;
    // bool has no kind of its own; a node built member-wise may still carry one, and the writer writes it.
    using Value = std::variant<std::monostate, bool, QString, qint64, double, Array, Dictionary>;

    qint64 indent = 0;
    YAMLType type = YAMLType::empty;
    std::optional<QString> key;
    std::optional<QString> tag;
    Value value;

    YAML() = default;
    YAML(qint64 indent, YAMLType type, std::optional<QString> key, std::optional<QString> tag, Value value);
    explicit YAML(QString text);
    template<std::signed_integral T>
    explicit YAML(T number)
        : YAML(0, YAMLType::integer, std::nullopt, std::nullopt, Value(qint64(number)))
    {}
    template<std::floating_point T>
    explicit YAML(T number)
        : YAML(0, YAMLType::double_, std::nullopt, std::nullopt, Value(double(number)))
    {}
    // Nothing for a number above the largest signed 64-bit value: a node holds signed integers only.
    static std::optional<YAML> fromUnsigned(quint64 number);
    // Elements and entries may be texts, signed or unsigned integers, doubles or YAML nodes; any other
    // kind (a Boolean among them) gives nothing for the whole collection.
    static std::optional<YAML> fromArray(const QVariantList& elements);
    static std::optional<YAML> fromDictionary(const QVariantMap& entries);

    std::optional<qsizetype> count() const;
    std::optional<QStringList> keys() const;
    std::optional<QString> stringValue() const;
    std::optional<qint64> intValue() const;
    std::optional<quint64> uintValue() const;
    std::optional<double> doubleValue() const;
    std::optional<bool> boolValue() const;
    std::optional<Array> arrayValue() const;
    std::optional<Dictionary> dictionaryValue() const;
    std::optional<YAML> first() const;
    std::optional<YAML> last() const;

    // Reading: the element at `index` of an array node (nothing outside the array), or the entry under
    // `key` of a dictionary node.
    std::optional<YAML> operator[](qsizetype index) const;
    std::optional<YAML> operator[](const QString& key) const;
    // Writing: replaces the element at `index` of an array node; stores under `key` of a dictionary node
    // a copy with indent 0, the node's type and value, `key` as its key and no tag. Writing nothing, an
    // index outside the array, or into a node of another kind changes nothing.
    void set(qsizetype index, std::optional<YAML> node);
    void set(const QString& key, std::optional<YAML> node);
    // Changes an element or entry in place: read, changed by `change`, written back as above. Nothing
    // happens when there is nothing to read.
    void update(qsizetype index, const std::function<void(YAML&)>& change);
    void update(const QString& key, const std::function<void(YAML&)>& change);

    // The text readers behind the accessors.
    static std::optional<qint64> readInteger(QStringView text);
    static std::optional<quint64> readUnsigned(QStringView text);
    static std::optional<double> readDouble(QStringView text);
    static std::optional<bool> readBool(QStringView text);

private:
    // The value when the node is of `kind` and its value really holds a T; none otherwise.
    template<typename T> const T* held(YAMLType kind) const
    {
        return type == kind ? std::get_if<T>(&value) : nullptr;
    }

    static std::optional<YAML> fromElement(const QVariant& element);
    const Array* array() const;
    const Dictionary* dictionary() const;
};

} // namespace fw

Q_DECLARE_METATYPE(fw::YAML)
