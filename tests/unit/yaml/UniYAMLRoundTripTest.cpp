// The writer against independent readers: random JSON trees written as YAML must come back from libyaml
// with the same texts and the same structure (no text turned into a number, Boolean or null, no key
// lost or added), as JSON from Qt's parser, and, for the shapes it reads, from our own reader.
#include "QStringPrinter.h"
#include "YamlTreeText.h"
#include "yaml/LibYaml.h"
#include "yaml/UniYAML.h"
#include "yaml/YamlScalarSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace fw;

namespace {

// Pieces that texts and keys are made of: YAML structure, quoting and escape characters, control
// characters, line breaks of every kind, words that read as nulls, Booleans and numbers.
const QStringList& pieces()
{
    static const QStringList list = [] {
        QStringList p{"a", "Z", "0", "9", " ", "-", "?", ":", "#", ",", "[", "]", "{", "}", "&", "*", "!", "|",
                      ">", "<", "=", "'", "\"", "%", "@", "`", "\\", "\t", "\n", "\r", "\r\n", "~", ".", "+", "e",
                      "_", "x", "ü", "中", "😀", "true", "yes", "No", "on", "null", "123456", "0x1F", "0o17", "1e3",
                      ".inf", ".NaN", "---", "...", "<<", "- ", ": ", " #", "1_000", "12:30", "-.5", "\\x41",
                      "\\n", "\\\"", "''"};
        for (char16_t c : {u'\x01', u'\x1f', u'\x7f', u'\x85', u'\x9f', u'\xa0', u'\u2028', u'\u2029', u'\ufeff'})
            p << QString(QChar(c));
        p << QString(QChar(0));
        return p;
    }();
    return list;
}

class RandomTree
{
public:
    explicit RandomTree(unsigned seed)
        : m_random(seed)
    {
    }

    QString text()
    {
        const auto& all = pieces();
        QString result;
        const int count = below(5);
        for (int i = 0; i < count; ++i)
            result += all[below(int(all.size()))];
        return result;
    }

    QJsonObject object(int depth, bool flatArrays)
    {
        QJsonObject result;
        const int count = below(depth > 0 ? 5 : 3);
        for (int i = 0; i < count; ++i)
            result.insert(text(), value(depth - 1, flatArrays));
        return result;
    }

private:
    QJsonValue value(int depth, bool flatArrays)
    {
        switch (below(depth > 0 ? 7 : 4)) {
        case 0:
            return below(2) == 0;
        case 1:
            return integer();
        case 2:
            return real();
        case 3:
            return text();
        case 4:
        case 5: {
            QJsonArray array;
            const int count = below(4);
            for (int i = 0; i < count; ++i)
                array.append(flatArrays ? value(0, true) : value(depth - 1, false));
            return array;
        }
        default:
            return object(depth - 1, flatArrays);
        }
    }

    qint64 integer()
    {
        const qint64 chosen[] = {0, 1, -1, 7890, -42, std::numeric_limits<qint64>::max(),
                                 std::numeric_limits<qint64>::min()};
        if (below(2) == 0)
            return chosen[below(std::size(chosen))];
        return qint64(m_random());
    }

    double real()
    {
        const double chosen[] = {0.5, -0.25, 0.1, 1e300, -1e-300, 5e-324, 1e16, 123456.789, 1e19, -9.3e18};
        if (below(2) == 0)
            return chosen[below(std::size(chosen))];
        double value = std::bit_cast<double>(m_random());
        return std::isfinite(value) ? value : 2.5;
    }

    int below(size_t bound) { return int(m_random() % bound); }

    std::mt19937_64 m_random;
};

// What a JSON value must read back as, from the JSON type alone: integers and integral doubles that fit
// 64 bits are integers, other numbers doubles.
YamlNode expectedNode(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return YamlNode::boolean(value.toBool());
    case QJsonValue::Double: {
        if (value.toVariant().metaType().id() == QMetaType::LongLong)
            return YamlNode::integer(value.toVariant().toLongLong());
        const double d = value.toDouble();
        if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return YamlNode::integer(qint64(d));
        return YamlNode::real(d);
    }
    case QJsonValue::String:
        return YamlNode::text(value.toString());
    case QJsonValue::Array: {
        YamlNode::Sequence items;
        for (const auto& item : value.toArray())
            items.push_back(expectedNode(item));
        return YamlNode::sequence(std::move(items));
    }
    case QJsonValue::Object: {
        YamlNode::Mapping entries;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            entries.emplace_back(it.key(), expectedNode(it.value()));
        return YamlNode::mapping(std::move(entries));
    }
    default:
        return YamlNode::null();
    }
}

// The same tree as our reader's picture of it: every scalar as the text the writer gives it.
QString expectedPicture(const QJsonValue& value)
{
    const YamlNode node = expectedNode(value);
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("\"true\"") : QStringLiteral("\"false\"");
    case QJsonValue::Double:
        return u'"' + (node.isInteger() ? QString::number(*node.toInteger()) : YamlScalarSchema::realText(*node.toDouble())) + u'"';
    case QJsonValue::String:
        return u'"' + value.toString() + u'"';
    case QJsonValue::Array: {
        QStringList parts;
        for (const auto& item : value.toArray())
            parts << expectedPicture(item);
        return u'[' + parts.join(u',') + u']';
    }
    case QJsonValue::Object: {
        QStringList parts;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            parts << it.key() + u'=' + expectedPicture(it.value());
        return u'{' + parts.join(u',') + u'}';
    }
    default:
        return {};
    }
}

// QJsonObject orders keys with surrogates differently depending on how it was built; the JSON
// comparison therefore ignores entry order.
YamlNode sortedByKey(YamlNode node)
{
    if (node.isSequence()) {
        for (auto& item : node.items())
            item = sortedByKey(std::move(item));
    }
    if (!node.isMapping())
        return node;
    auto& entries = node.entries();
    for (auto& entry : entries)
        entry.second = sortedByKey(std::move(entry.second));
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return node;
}

constexpr unsigned kTrees = 400;

} // namespace

TEST(UniYAMLRoundTrip, LibYamlReadsTheWrittenTreeBack)
{
    for (unsigned seed = 1; seed <= kTrees; ++seed) {
        const QJsonObject tree = RandomTree(seed).object(4, false);
        const auto written = UniYAML::encode(QVariant(tree), UniYAMLNotation::yaml);
        ASSERT_TRUE(written) << seed;
        const auto read = LibYaml::parse(written.text->toUtf8());
        ASSERT_TRUE(read) << "seed " << seed << ": " << read.error.describe().toStdString() << "\n"
                          << written.text->toStdString();
        EXPECT_TRUE(*read.node == expectedNode(tree)) << "seed " << seed << "\n" << written.text->toStdString();
    }
}

TEST(UniYAMLRoundTrip, QtReadsTheWrittenJsonBack)
{
    for (unsigned seed = 1; seed <= kTrees; ++seed) {
        const QJsonObject tree = RandomTree(seed).object(4, false);
        const auto written = UniYAML::encode(QVariant(tree), UniYAMLNotation::json);
        ASSERT_TRUE(written) << seed;
        QJsonParseError error;
        const auto document = QJsonDocument::fromJson(written.text->toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << seed << ": " << written.text->toStdString();
        EXPECT_TRUE(sortedByKey(expectedNode(document.object())) == sortedByKey(expectedNode(tree))) << seed;
    }
}

TEST(UniYAMLRoundTrip, OurReaderReadsTheWrittenTreeBack)
{
    // Our reader takes a dash line's rest as one text, so arrays here hold scalars only.
    for (unsigned seed = 1; seed <= kTrees; ++seed) {
        const QJsonObject tree = RandomTree(seed).object(4, true);
        if (tree.isEmpty())
            continue;
        const auto written = UniYAML::encode(QVariant(tree), UniYAMLNotation::yaml);
        ASSERT_TRUE(written) << seed;
        const auto read = UniYAML::decode(*written.text);
        ASSERT_TRUE(read) << "seed " << seed << ": " << read.error.detail.toStdString() << "\n"
                          << written.text->toStdString();
        EXPECT_EQ(test::describeTree(*read.node), expectedPicture(tree))
            << "seed " << seed << "\n" << written.text->toStdString();
    }
}
