// The writers against independent readers: random JSON trees written as YAML must come back from a
// standard YAML 1.1 reader and from libyaml with the same texts, numbers and structure (no text turned
// into a number, Boolean, null or date, no key lost or added), as JSON from Qt's and Python's parsers,
// and, for the shapes it reads, from our own reader.
#include "QStringPrinter.h"
#include "StandardYamlReader.h"
#include "yaml/LibYaml.h"
#include "yaml/UniYAML.h"
#include "yaml/YamlScalarSchema.h"
#include "YamlTreeText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <random>

using namespace fw;

namespace {

// Pieces that texts and keys are made of: YAML structure, quoting and escape characters, control
// characters, line breaks of every kind, words that read as nulls, Booleans, numbers and dates, and the
// texts with colons and leading hyphens that configurations use as keys.
const QStringList& pieces()
{
    static const QStringList list = [] {
        QStringList p{"a",          "Z",
                      "0",          "9",
                      " ",          "-",
                      "?",          ":",
                      "#",          ",",
                      "[",          "]",
                      "{",          "}",
                      "&",          "*",
                      "!",          "|",
                      ">",          "<",
                      "=",          "'",
                      "\"",         "%",
                      "@",          "`",
                      "\\",         "\t",
                      "\n",         "\r",
                      "\r\n",       "~",
                      ".",          "+",
                      "e",          "_",
                      "x",          "ü",
                      "中",         "😀",
                      "true",       "yes",
                      "No",         "on",
                      "null",       "123456",
                      "0x1F",       "0o17",
                      "1e3",        ".inf",
                      ".NaN",       "---",
                      "...",        "<<",
                      "- ",         ": ",
                      " #",         "1_000",
                      "12:30",      "-.5",
                      "\\x41",      "\\n",
                      "\\\"",       "''",
                      "2001-12-14", "2001-12-14 21:59:43.10 -5",
                      "2001-02-30", "2001-12-14t21:59:43.10-05:00",
                      "1e-05",      "5e-324",
                      "1e+308",     "0b_",
                      "0x_",        "geosite:cn",
                      "http://h",   "-x"};
        for (char16_t c :
             {u'\x01', u'\x1f', u'\x7f', u'\x85', u'\x9f', u'\xa0', u'\u2028', u'\u2029', u'\ufeff'})
            p << QString(QChar(c));
        p << QString(QChar(0));
        return p;
    }();
    return list;
}

// What a tree may hold: anything, or only what our reader reads back from block YAML. It takes the rest
// of a dash line as one text, so arrays hold scalars only; and it reads no explicit keys, so keys stay
// short.
enum class Shapes
{
    all,
    blockReadable
};

class RandomTree
{
public:
    RandomTree(unsigned seed, Shapes shapes)
        : m_random(seed)
        , m_shapes(shapes)
    {}

    QString text()
    {
        const auto& all = pieces();
        QString result;
        const int count = below(5);
        for (int i = 0; i < count; ++i)
            result += all[below(int(all.size()))];
        return result;
    }

    QJsonObject object(int depth)
    {
        QJsonObject result;
        const int count = below(depth > 0 ? 5 : 3);
        for (int i = 0; i < count; ++i)
            result.insert(key(), value(depth - 1));
        return result;
    }

private:
    // Now and then a key about as long as an implicit key may be: its written form, quotes and escapes
    // counted, ends up on either side of the limit.
    QString key()
    {
        if (m_shapes == Shapes::blockReadable || below(10) != 0)
            return text();
        constexpr int kAround = 1024;
        constexpr int kSpread = 12;
        QString prefix = text();
        return prefix + QString(kAround - kSpread / 2 - prefix.size() + below(kSpread), u'k');
    }

    QJsonValue value(int depth)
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
                array.append(m_shapes == Shapes::blockReadable ? value(0) : value(depth - 1));
            return array;
        }
        default:
            return object(depth - 1);
        }
    }

    qint64 integer()
    {
        const qint64 chosen[] = {
            0, 1, -1, 7890, -42, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
        if (below(2) == 0)
            return chosen[below(std::size(chosen))];
        return qint64(m_random());
    }

    double real()
    {
        const double chosen[] = {
            0.5,        -0.25, 0.1,     1e300, -1e-300, 5e-324,   1e16,
            123456.789, 1e19,  -9.3e18, 1e-05, 1e308,   -2.5e-07, 1.7976931348623157e308};
        if (below(2) == 0)
            return chosen[below(std::size(chosen))];
        double value = std::bit_cast<double>(m_random());
        return std::isfinite(value) ? value : 2.5;
    }

    int below(size_t bound) { return int(m_random() % bound); }

    std::mt19937_64 m_random;
    const Shapes m_shapes;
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
        return u'"' +
               (node.isInteger() ? QString::number(*node.toInteger())
                                 : YamlScalarSchema::realText(*node.toDouble())) +
               u'"';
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
        const QJsonObject tree = RandomTree(seed, Shapes::all).object(4);
        const auto written = UniYAML::encode(QVariant(tree), UniYAMLNotation::yaml);
        ASSERT_TRUE(written) << seed;
        const auto read = LibYaml::parse(written.text->toUtf8());
        ASSERT_TRUE(read) << "seed " << seed << ": " << read.error.describe().toStdString() << "\n"
                          << written.text->toStdString();
        EXPECT_TRUE(*read.node == expectedNode(tree)) << "seed " << seed << "\n"
                                                      << written.text->toStdString();
    }
}

TEST(UniYAMLRoundTrip, QtReadsTheWrittenJsonBack)
{
    for (unsigned seed = 1; seed <= kTrees; ++seed) {
        const QJsonObject tree = RandomTree(seed, Shapes::all).object(4);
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
        const QJsonObject tree = RandomTree(seed, Shapes::blockReadable).object(4);
        if (tree.isEmpty())
            continue;
        const auto written = UniYAML::encode(QVariant(tree), UniYAMLNotation::yaml);
        ASSERT_TRUE(written) << seed;
        const auto read = UniYAML::decode(*written.text);
        ASSERT_TRUE(read) << "seed " << seed << ": " << read.error.detail.toStdString() << "\n"
                          << written.text->toStdString();
        EXPECT_EQ(test::describeTree(*read.node), expectedPicture(tree)) << "seed " << seed << "\n"
                                                                         << written.text->toStdString();
    }
}

namespace {

using test::StandardYamlReader;

// A few thousand trees, every other one of the shapes our reader reads from block YAML, each written by
// both writers in YAML and by ours in JSON.
constexpr unsigned kBatchTrees = 3000;
constexpr int kBatchDepth = 3;

struct Written
{
    Shapes shapes = Shapes::all;
    QJsonObject tree;
    YamlNode node;
    QString uniYaml;
    QString uniJson;
    QString libYaml;
};

Written writeTree(unsigned seed)
{
    Written written;
    written.shapes = seed % 2 ? Shapes::all : Shapes::blockReadable;
    written.tree = RandomTree(seed, written.shapes).object(kBatchDepth);
    written.node = expectedNode(written.tree);
    const auto uniYaml = UniYAML::encode(QVariant(written.tree), UniYAMLNotation::yaml);
    const auto uniJson = UniYAML::encode(QVariant(written.tree), UniYAMLNotation::json);
    const auto libYaml = LibYaml::emit(written.node);
    EXPECT_TRUE(uniYaml && uniJson && libYaml) << "seed " << seed;
    written.uniYaml = uniYaml.text.value_or(QString());
    written.uniJson = uniJson.text.value_or(QString());
    written.libYaml = QString::fromUtf8(libYaml.value_or(QByteArray()));
    return written;
}

// One run of the standard reader over all documents; each must give its expected picture. Skips the
// test where Debian's interpreter or its yaml module is missing.
void expectStandardPictures(const QList<StandardYamlReader::Document>& documents, const QStringList& expected)
{
    const auto batch = StandardYamlReader::read(documents);
    if (batch.status == StandardYamlReader::Batch::Status::unavailable)
        GTEST_SKIP() << "no standard YAML reader: " << batch.message.toStdString();
    ASSERT_EQ(batch.status, StandardYamlReader::Batch::Status::read) << batch.message.toStdString();
    ASSERT_EQ(batch.pictures.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(batch.pictures[i].toStdString(), expected[i].toStdString())
            << "document " << i << ":\n"
            << documents[i].text.toStdString();
}

QString ourReading(const QString& text)
{
    const auto read = UniYAML::decode(text);
    return read ? test::describeTree(*read.node) : QStringLiteral("error: ") + read.error.detail;
}

} // namespace

TEST(UniYAMLRoundTrip, StandardReaderReadsBothWritersBack)
{
    QList<StandardYamlReader::Document> documents;
    QStringList expected;
    for (unsigned seed = 1; seed <= kBatchTrees; ++seed) {
        const Written written = writeTree(seed);
        const QString picture = StandardYamlReader::picture(written.node);
        documents << StandardYamlReader::Document{StandardYamlReader::Notation::yaml, written.uniYaml}
                  << StandardYamlReader::Document{StandardYamlReader::Notation::yaml, written.libYaml}
                  << StandardYamlReader::Document{StandardYamlReader::Notation::json, written.uniJson};
        expected << picture << picture << picture;
    }
    expectStandardPictures(documents, expected);
}

TEST(UniYAMLRoundTrip, OurReadersReadBothWritersBack)
{
    for (unsigned seed = 1; seed <= kBatchTrees; ++seed) {
        const Written written = writeTree(seed);
        const QString picture = StandardYamlReader::picture(written.node);
        for (const QString& text : {written.uniYaml, written.libYaml}) {
            const auto read = LibYaml::parse(text.toUtf8());
            ASSERT_TRUE(read) << "seed " << seed << ": " << read.error.describe().toStdString() << "\n"
                              << text.toStdString();
            EXPECT_EQ(StandardYamlReader::picture(*read.node), picture) << "seed " << seed << "\n"
                                                                        << text.toStdString();
        }
        const QString ours = expectedPicture(written.tree);
        EXPECT_EQ(ourReading(written.uniJson), ours) << "seed " << seed << "\n"
                                                     << written.uniJson.toStdString();
        if (written.shapes == Shapes::blockReadable) {
            EXPECT_EQ(ourReading(written.uniYaml), ours) << "seed " << seed << "\n"
                                                         << written.uniYaml.toStdString();
        }
    }
}

TEST(UniYAMLRoundTrip, HostileFormsReadBackEverywhere)
{
    const QString emoji = QString::fromUtf8("😀");
    struct Row
    {
        QString key;
        YamlNode value;
        // The entry as each writer writes it; an empty text for the libyaml layer is not compared.
        QString uniYaml;
        QString libYaml;
    };
    const QString longKey(1025, u'a');
    const QString longestKey(1024, u'a');
    const QString longQuotedKey = QString(1022, u'a') + u'#';
    const Row rows[] = {
        // Dates and timestamps of YAML 1.1, the invalid one among them, and its value key.
        {"k", YamlNode::text("2001-12-14"), "k: \"2001-12-14\"\n", "k: \"2001-12-14\"\n"},
        {"k", YamlNode::text("2001-12-14 21:59:43.10 -5"), "k: \"2001-12-14 21:59:43.10 -5\"\n",
         "k: \"2001-12-14 21:59:43.10 -5\"\n"},
        {"k", YamlNode::text("2001-12-14t21:59:43.10-05:00"), "k: \"2001-12-14t21:59:43.10-05:00\"\n",
         "k: \"2001-12-14t21:59:43.10-05:00\"\n"},
        {"k", YamlNode::text("2002-1-2 3:04:05Z"), "k: \"2002-1-2 3:04:05Z\"\n",
         "k: \"2002-1-2 3:04:05Z\"\n"},
        {"k", YamlNode::text("2001-02-30"), "k: \"2001-02-30\"\n", "k: \"2001-02-30\"\n"},
        {"k", YamlNode::text("="), "k: \"=\"\n", "k: \"=\"\n"},
        {"k", YamlNode::text("2001-1-2"), "k: 2001-1-2\n", "k: 2001-1-2\n"},
        // Texts that read as numbers somewhere, or fail to.
        {"k", YamlNode::text("1e-05"), "k: \"1e-05\"\n", "k: \"1e-05\"\n"},
        {"k", YamlNode::text("0b_"), "k: \"0b_\"\n", "k: \"0b_\"\n"},
        {"k", YamlNode::text("0x_"), "k: \"0x_\"\n", "k: \"0x_\"\n"},
        // Doubles in exponent form carry a point; so do the integral ones.
        {"k", YamlNode::real(1e-05), "k: 1.0e-05\n", "k: 1.0e-05\n"},
        {"k", YamlNode::real(5e-324), "k: 5.0e-324\n", "k: 5.0e-324\n"},
        {"k", YamlNode::real(1e308), "k: 1.0e+308\n", "k: 1.0e+308\n"},
        {"k", YamlNode::real(-2.5e-07), "k: -2.5e-07\n", "k: -2.5e-07\n"},
        {"k", YamlNode::real(2.0), "k: 2.0\n", "k: 2.0\n"},
        {"k", YamlNode::real(-0.0), "k: -0.0\n", "k: -0.0\n"},
        {"k", YamlNode::real(std::nan("")), "k: .nan\n", "k: .nan\n"},
        {"k", YamlNode::real(-HUGE_VAL), "k: -.inf\n", "k: -.inf\n"},
        // Keys that configurations use, and keys about as long as an implicit key may be.
        {"geosite:cn", YamlNode::text("x"), "\"geosite:cn\": x\n", {}},
        {"-x", YamlNode::text("v"), "\"-x\": v\n", {}},
        {"2001-12-14", YamlNode::text("v"), "\"2001-12-14\": v\n", "\"2001-12-14\": v\n"},
        {longestKey, YamlNode::text("v"), longestKey + ": v\n", {}},
        {longKey, YamlNode::text("v"), "? " + longKey + "\n: v\n", {}},
        {longQuotedKey, YamlNode::text("v"), "? \"" + longQuotedKey + "\"\n: v\n", {}},
        {emoji.repeated(1024), YamlNode::text("v"), emoji.repeated(1024) + ": v\n", {}},
        {emoji.repeated(1025), YamlNode::text("v"), "? " + emoji.repeated(1025) + "\n: v\n", {}},
    };
    QList<StandardYamlReader::Document> documents;
    QStringList expected;
    for (const auto& row : rows) {
        YamlNode entry = YamlNode::mapping();
        entry.set(row.key, row.value);
        YAML::Dictionary dictionary;
        dictionary.insert(row.key,
                          row.value.isText() ? YAML(*row.value.toText()) : YAML(*row.value.toDouble()));
        const auto uniYaml = UniYAML::encode(
            YAML(0, YAMLType::dictionary, std::nullopt, std::nullopt, dictionary), UniYAMLNotation::yaml);
        const auto libYaml = LibYaml::emit(entry);
        ASSERT_TRUE(uniYaml && libYaml) << row.key.toStdString();
        EXPECT_EQ(*uniYaml.text, row.uniYaml);
        if (!row.libYaml.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(*libYaml), row.libYaml);
        }

        const QString picture = StandardYamlReader::picture(entry);
        for (const QString& text : {*uniYaml.text, QString::fromUtf8(*libYaml)}) {
            const auto read = LibYaml::parse(text.toUtf8());
            ASSERT_TRUE(read) << text.toStdString() << ": " << read.error.describe().toStdString();
            EXPECT_EQ(StandardYamlReader::picture(*read.node), picture) << text.toStdString();
        }
        // Our reader reads no explicit keys.
        if (!uniYaml.text->startsWith(u'?')) {
            const QString scalar =
                row.value.isText() ? *row.value.toText() : YamlScalarSchema::realText(*row.value.toDouble());
            EXPECT_EQ(ourReading(*uniYaml.text),
                      u'{' + row.key + QStringLiteral("=\"") + scalar + QStringLiteral("\"}"))
                << uniYaml.text->toStdString();
        }
        documents << StandardYamlReader::Document{StandardYamlReader::Notation::yaml, *uniYaml.text}
                  << StandardYamlReader::Document{StandardYamlReader::Notation::yaml,
                                                  QString::fromUtf8(*libYaml)};
        expected << picture << picture;
    }
    expectStandardPictures(documents, expected);
}
