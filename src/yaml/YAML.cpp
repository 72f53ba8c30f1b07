/*
 * Builds nodes from Qt variants, hands their contents out as optionals, and turns text into
 * numbers and Booleans. The collection factories pass each element through one conversion and give
 * up at the first it refuses. The number and Boolean accessors also take string nodes, through the
 * static text readers. What the public accessors return is a copy, so a change reaches the tree
 * only through the setters, or through the update calls that read, modify and store again.
 */
#include "yaml/YAML.h"

#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace fw {

namespace {

// Digits after an optional sign, accumulated without overflow; nothing for anything else.
struct DecimalDigits
{
    // Kept apart from the magnitude, which can then hold 9223372036854775808, the size of the
    // smallest signed value.
    bool negative = false;
    quint64 magnitude = 0;
};

std::optional<DecimalDigits> readDecimal(QStringView text)
{
    qsizetype i = 0;
    DecimalDigits result;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        result.negative = text[0] == u'-';
        i = 1;
    }
    // Ends empty text and a lone sign, so at least one character follows.
    if (i == text.size())
        return std::nullopt;
    constexpr quint64 kMaximum = std::numeric_limits<quint64>::max();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = c - u'0';
        // Tested before multiplying, because the unsigned product would wrap silently. With
        // 1844674407370955161 gathered so far, a next digit 5 fits and gives the maximum
        // 18446744073709551615, while 6 lowers the bound to 1844674407370955160 and is refused.
        if (result.magnitude > (kMaximum - digit) / 10)
            return std::nullopt;
        result.magnitude = result.magnitude * 10 + digit;
    }
    return result;
}

locale_t cLocale()
{
    // Created on first use and kept for the life of the process, so "1.5" reads the same even
    // where the process locale has a decimal comma.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

YAML::YAML(qint64 indent, YAMLType type, std::optional<QString> key, std::optional<QString> tag, Value value)
    : indent(indent)
    , type(type)
    , key(std::move(key))
    , tag(std::move(tag))
    , value(std::move(value))
{}

YAML::YAML(QString text)
    : YAML(0, YAMLType::string, std::nullopt, std::nullopt, Value(std::move(text)))
{}

std::optional<YAML> YAML::fromUnsigned(quint64 number)
{
    if (number > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return YAML(qint64(number));
}

std::optional<YAML> YAML::fromElement(const QVariant& element)
{
    switch (element.metaType().id()) {
    case QMetaType::QString:
        return YAML(element.toString());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return YAML(element.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return fromUnsigned(element.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return YAML(element.toDouble());
    default:
        // A registered type gets its id at run time, so it cannot be a case label above. Booleans
        // and invalid variants end up here too and give nothing.
        if (element.metaType() == QMetaType::fromType<YAML>())
            return element.value<YAML>();
        return std::nullopt;
    }
}

std::optional<YAML> YAML::fromArray(const QVariantList& elements)
{
    Array array;
    array.reserve(size_t(elements.size()));
    for (const QVariant& element : elements) {
        auto node = fromElement(element);
        if (!node)
            return std::nullopt;
        array.push_back(std::move(*node));
    }
    return YAML(0, YAMLType::array, std::nullopt, std::nullopt, Value(std::move(array)));
}

std::optional<YAML> YAML::fromDictionary(const QVariantMap& entries)
{
    Dictionary dictionary;
    // The map iterates in ascending key order, which becomes the dictionary's order: entries added
    // as b, a are stored as a, b.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        auto node = fromElement(it.value());
        if (!node)
            return std::nullopt;
        // Replaces whatever key a YAML element brought along, so that node and entry agree.
        node->key = it.key();
        dictionary.insert(it.key(), std::move(*node));
    }
    return YAML(0, YAMLType::dictionary, std::nullopt, std::nullopt, Value(std::move(dictionary)));
}

const YAML::Array* YAML::array() const
{
    return held<Array>(YAMLType::array);
}

const YAML::Dictionary* YAML::dictionary() const
{
    return held<Dictionary>(YAMLType::dictionary);
}

std::optional<qsizetype> YAML::count() const
{
    if (const Array* a = array())
        return qsizetype(a->size());
    if (const Dictionary* d = dictionary())
        return d->size();
    return std::nullopt;
}

std::optional<QStringList> YAML::keys() const
{
    if (const Dictionary* d = dictionary())
        return d->keys();
    return std::nullopt;
}

std::optional<QString> YAML::stringValue() const
{
    if (const auto* text = held<QString>(YAMLType::string))
        return *text;
    return std::nullopt;
}

std::optional<qint64> YAML::intValue() const
{
    // A string node "42" gives 42 through the text reader, while a double node gives nothing
    // instead of being rounded.
    if (type == YAMLType::integer) {
        const auto* number = held<qint64>(YAMLType::integer);
        return number ? std::optional(*number) : std::nullopt;
    }
    const auto* text = held<QString>(YAMLType::string);
    return text ? readInteger(*text) : std::nullopt;
}

std::optional<quint64> YAML::uintValue() const
{
    if (type == YAMLType::integer) {
        const auto* number = held<qint64>(YAMLType::integer);
        return number && *number >= 0 ? std::optional(quint64(*number)) : std::nullopt;
    }
    const auto* text = held<QString>(YAMLType::string);
    return text ? readUnsigned(*text) : std::nullopt;
}

std::optional<double> YAML::doubleValue() const
{
    if (type == YAMLType::double_) {
        const auto* number = held<double>(YAMLType::double_);
        return number ? std::optional(*number) : std::nullopt;
    }
    const auto* text = held<QString>(YAMLType::string);
    return text ? readDouble(*text) : std::nullopt;
}

std::optional<bool> YAML::boolValue() const
{
    // Goes through the text reader so that numbers and texts share one rule: 0 is false, 1 is
    // true, and 2 gives nothing.
    if (const auto* number = held<qint64>(YAMLType::integer))
        return readBool(QString::number(*number));
    const auto* text = held<QString>(YAMLType::string);
    return text ? readBool(*text) : std::nullopt;
}

std::optional<YAML::Array> YAML::arrayValue() const
{
    if (const Array* a = array())
        return *a;
    return std::nullopt;
}

std::optional<YAML::Dictionary> YAML::dictionaryValue() const
{
    if (const Dictionary* d = dictionary())
        return *d;
    return std::nullopt;
}

std::optional<YAML> YAML::first() const
{
    const Array* a = array();
    if (!a || a->empty())
        return std::nullopt;
    return a->front();
}

std::optional<YAML> YAML::last() const
{
    const Array* a = array();
    if (!a || a->empty())
        return std::nullopt;
    return a->back();
}

std::optional<YAML> YAML::operator[](qsizetype index) const
{
    const Array* a = array();
    if (!a || index < 0 || index >= qsizetype(a->size()))
        return std::nullopt;
    return (*a)[size_t(index)];
}

std::optional<YAML> YAML::operator[](const QString& entryKey) const
{
    const Dictionary* d = dictionary();
    if (!d)
        return std::nullopt;
    if (const YAML* entry = d->find(entryKey))
        return *entry;
    return std::nullopt;
}

void YAML::set(qsizetype index, std::optional<YAML> node)
{
    auto* a = type == YAMLType::array ? std::get_if<Array>(&value) : nullptr;
    if (!node || !a || index < 0 || index >= qsizetype(a->size()))
        return;
    (*a)[size_t(index)] = std::move(*node);
}

void YAML::set(const QString& entryKey, std::optional<YAML> node)
{
    auto* d = type == YAMLType::dictionary ? std::get_if<Dictionary>(&value) : nullptr;
    if (!node || !d)
        return;
    // Rebuilds the outer node only; nodes nested in the value keep their own indent and tag. A key
    // already present keeps its place in the order.
    d->insert(entryKey, YAML(0, node->type, entryKey, std::nullopt, std::move(node->value)));
}

// `change` works on a copy, so the stored element stays as it was until the write-back, even if
// `change` throws. The element returns whole, with its key, tag and indent.
void YAML::update(qsizetype index, const std::function<void(YAML&)>& change)
{
    auto element = (*this)[index];
    if (!element)
        return;
    change(*element);
    set(index, std::move(element));
}

// Unlike the index form, the write-back keeps only type and value, so what `change` does to the
// entry's own key, tag or indent is lost.
void YAML::update(const QString& entryKey, const std::function<void(YAML&)>& change)
{
    auto entry = (*this)[entryKey];
    if (!entry)
        return;
    change(*entry);
    set(entryKey, std::move(entry));
}

std::optional<qint64> YAML::readInteger(QStringView text)
{
    const auto digits = readDecimal(text);
    if (!digits)
        return std::nullopt;
    constexpr quint64 kLargest = quint64(std::numeric_limits<qint64>::max());
    if (digits->negative) {
        // "-9223372036854775808" has the magnitude kLargest + 1 and is accepted; one further is
        // refused.
        if (digits->magnitude > kLargest + 1)
            return std::nullopt;
        // Negating in unsigned arithmetic reaches the smallest value without signed overflow.
        return qint64(0 - digits->magnitude);
    }
    if (digits->magnitude > kLargest)
        return std::nullopt;
    return qint64(digits->magnitude);
}

std::optional<quint64> YAML::readUnsigned(QStringView text)
{
    const auto digits = readDecimal(text);
    // "-0" passes as 0, while "-1" gives nothing.
    if (!digits || (digits->negative && digits->magnitude != 0))
        return std::nullopt;
    return digits->magnitude;
}

std::optional<double> YAML::readDouble(QStringView text)
{
    // On empty text strtod_l would consume nothing and still leave `end` at the end, so the check
    // below would take it as 0.
    if (text.isEmpty())
        return std::nullopt;
    // strtod_l skips leading white space itself, so " 1" would pass without this test.
    switch (text[0].unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\0':
        return std::nullopt;
    default:
        break;
    }
    // Characters beyond Latin-1 turn into '?', which the conversion never takes.
    const QByteArray bytes = text.toLatin1();
    char* end = nullptr;
    const double number = strtod_l(bytes.constData(), &end, cLocale());
    // The whole text must be consumed: "1.5x" stops at the x and gives nothing, as does a trailing
    // space.
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return number;
}

std::optional<bool> YAML::readBool(QStringView text)
{
    const QString lower = text.toString().toLower();
    if (lower == u"0" || lower == u"off" || lower == u"false" || lower == u"no")
        return false;
    if (lower == u"1" || lower == u"on" || lower == u"true" || lower == u"yes")
        return true;
    return std::nullopt;
}

} // namespace fw
