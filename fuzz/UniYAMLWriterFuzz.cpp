// Trees of plain values built from the fuzzer's bytes, written by the UniYAML writer: libyaml must read
// the YAML as the same values (no text turned into a number, Boolean or null, no key lost or added), and
// Qt must read the JSON.
#include "yaml/LibYaml.h"
#include "yaml/UniYAML.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What texts are made of: characters and words that mean something in YAML, then plain ASCII, then any
// UTF-16 unit (surrogates always in pairs).
const char* const kPieces[] = {
    " ",
    "-",
    "?",
    ":",
    "#",
    ",",
    "[",
    "]",
    "{",
    "}",
    "&",
    "*",
    "!",
    "|",
    ">",
    "<",
    "=",
    "'",
    "\"",
    "%",
    "@",
    "`",
    "\\",
    "\t",
    "\n",
    "\r",
    "~",
    ".",
    "+",
    "_",
    "e",
    "0",
    "1",
    "x",
    "o",
    "true",
    "yes",
    "No",
    "null",
    "0x1F",
    "0o17",
    "1e3",
    ".inf",
    "---",
    "...",
    "<<",
    "- ",
    ": ",
    " #",
    "12:30",
    "\\x41",
    "\\n",
    "\xc2\x85",
    "\xe2\x80\xa8",
    "\xef\xbb\xbf",
    "\x01",
    "\x7f",
    "\xc2\x9f",
    "\xc2\xa0",
    "\xf0\x9f\x98\x80",
    "2001-12-14",
    "2001-12-14 21:59:43.10 -5",
    "2001-02-30",
    "=",
    "1e-05",
    "0b_",
    "geosite:cn",
    "http://h",
};

// Texts (keys among them) about as long as an implicit key may be, so that their written forms fall on
// either side of the limit.
constexpr uint8_t kFirstLongShape = 248;
// The prefix is 1008 to 1031 units long (1008 plus 0 to 23), and the shapes that get one, 248 to
// 255, add 8 to 15 pieces to it because 248 % 24 is 8. The sums land on both sides of YAML's limit
// of 1024 characters for an implicit key.
constexpr int kLongPrefixUnits = 1008;
constexpr int kLongPrefixSpread = 24;

// A reading position over the fuzzer's input, which it does not own. Past the end it yields zeros
// instead of failing, so the builders below need no length checks and any input, even an empty
// one, gives a complete tree.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {}

    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint64_t next64()
    {
        // The first byte ends up highest, and missing bytes count as zeros at the low end: a lone
        // last byte 0x80 gives 0x8000000000000000, which value() turns into the smallest qint64.
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | next();
        return value;
    }
    // Ends the list and map loops of value() early; otherwise they would pad a container with the
    // `false` that zero bytes decode to.
    bool done() const { return m_at >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

QString text(Bytes& bytes)
{
    QString result;
    const uint8_t shape = bytes.next();
    if (shape >= kFirstLongShape)
        result = QString(kLongPrefixUnits + bytes.next() % kLongPrefixSpread, u'k');
    // Up to 23 pieces, after the long prefix too. Shape 0, which is also what used-up input gives,
    // makes the empty text.
    const int units = shape % 24;
    for (int i = 0; i < units; ++i) {
        const uint8_t b = bytes.next();
        if (b < std::size(kPieces)) {
            result += QString::fromUtf8(kPieces[b]);
        } else if (b < 128) {
            result += QChar(b);
        } else {
            // The first byte is at least 0x80 here, so the unit lies between 0x8000 and 0xFFFF.
            // One from the surrogate range, such as 0xD800, is half a character, so a whole pair
            // takes its place.
            const char16_t unit = char16_t(b << 8 | bytes.next());
            if (QChar::isSurrogate(unit))
                result += QString::fromUtf8("\xf0\x9f\x98\x80");
            else
                result += QChar(unit);
        }
    }
    return result;
}

QVariant value(Bytes& bytes, int depth)
{
    // From depth 40 on, the remainder by 4 leaves only the scalar cases, which bounds the
    // recursion.
    switch (bytes.next() % (depth < 40 ? 6 : 4)) {
    case 0:
        // The exact type matters here and in the cases below: expected() chooses by it, and a
        // plain int, for instance, would fall into its default case and be taken for a map.
        return bool(bytes.next() & 1);
    case 1:
        return qint64(bytes.next64());
    case 2: {
        const double d = std::bit_cast<double>(bytes.next64());
        // JSON has no form for infinities and NaN, so bits such as 0x7FF0000000000000 become 0.5.
        return std::isfinite(d) ? d : 0.5;
    }
    case 3:
        return text(bytes);
    case 4: {
        QVariantList list;
        for (int n = bytes.next() % 5; n > 0 && !bytes.done(); --n)
            list.append(value(bytes, depth + 1));
        return list;
    }
    default: {
        QVariantMap map;
        for (int n = bytes.next() % 5; n > 0 && !bytes.done(); --n) {
            // Read in a statement of its own: the order in which arguments are evaluated is
            // unspecified, so reading both inside insert() could build different trees from the
            // same input.
            const QString key = text(bytes);
            map.insert(key, value(bytes, depth + 1));
        }
        return map;
    }
    }
}

fw::YamlNode expected(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return fw::YamlNode::boolean(v.toBool());
    case QMetaType::LongLong:
        return fw::YamlNode::integer(v.toLongLong());
    case QMetaType::Double:
        return fw::YamlNode::real(v.toDouble());
    case QMetaType::QString:
        return fw::YamlNode::text(v.toString());
    case QMetaType::QVariantList: {
        fw::YamlNode::Sequence items;
        for (const auto& item : v.toList())
            items.push_back(expected(item));
        return fw::YamlNode::sequence(std::move(items));
    }
    default: {
        fw::YamlNode::Mapping entries;
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries.emplace_back(it.key(), expected(it.value()));
        return fw::YamlNode::mapping(std::move(entries));
    }
    }
}

// Does not return. The callers count on that, as they dereference the result they have just
// checked.
void fail(const char* what, const QByteArray& text)
{
    std::fprintf(stderr, "%s:\n%s\n", what, text.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes bytes(data, size);
    const QVariant tree = value(bytes, 0);
    const auto yaml = fw::UniYAML::encode(tree, fw::UniYAMLNotation::yaml);
    if (!yaml)
        fail("the writer refused a tree of plain values", {});
    const QByteArray yamlBytes = yaml.text->toUtf8();
    const auto back = fw::LibYaml::parse(yamlBytes);
    if (!back)
        fail(qPrintable(QStringLiteral("libyaml could not read the YAML: ") + back.error.describe()),
             yamlBytes);
    if (!(*back.node == expected(tree)))
        fail("libyaml read the YAML as another tree", yamlBytes);

    const auto json = fw::UniYAML::encode(tree, fw::UniYAMLNotation::json);
    if (!json)
        fail("the writer refused a tree of plain values as JSON", {});
    // Only containers are checked, since QJsonDocument stands for an object or an array. The test
    // covers syntax alone; the values are compared only for the YAML.
    if (tree.metaType().id() == QMetaType::QVariantMap || tree.metaType().id() == QMetaType::QVariantList) {
        QJsonParseError error;
        QJsonDocument::fromJson(json.text->toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            fail("Qt could not read the JSON", json.text->toUtf8());
    }
    return 0;
}
