/*
 * Checks the JSON decoding helpers: strict scalars, the object reader, arrays and maps, error
 * paths and texts, the parser, and two date formats. Decoders return either a value or an error; a
 * nested failure carries the path of keys and indexes that leads to it. JsonObjectReader instead
 * collects its state over a series of reads and is tested once at the end. Most tests are tables
 * of JSON texts with the outcome expected for each.
 */
#include "models/JsonCoding.h"

#include "models/JsonObjectReader.h"
#include "ModelsTestSupport.h"

#include <QJsonArray>

using namespace fw;
using namespace fw::test;
using namespace Qt::StringLiterals;

namespace {

// One JSON value written as text, scalars included.
QJsonValue scalar(const char* text)
{
    // The text is wrapped in an array so that the top level is an array whatever the value is: -7
    // is parsed as [-7] and at(0) takes the number out again.
    return jsonValue((QByteArray("[") + text + "]").constData()).toArray().at(0);
}

} // namespace

TEST(JsonCoding, IntegersOnlyFromIntegralNumbersInRange)
{
    struct Row
    {
        const char* json;
        std::optional<qint64> expected;
    };
    // What counts is the value, not the spelling: 1.0 and 1E2 are integers, 1.5 is not.
    // 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold, so it would come
    // back changed if it passed through one. 9223372036854775808 is one above the largest qint64
    // and must be refused, not wrapped or clamped.
    const Row rows[] = {
        {"0", 0},
        {"-7", -7},
        {"1.0", 1},
        {"1E2", 100},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9007199254740993", 9007199254740993},
        {"1.5", std::nullopt},
        {"-0.25", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1e19", std::nullopt},
        {"-1e300", std::nullopt},
        {"1.7976931348623157e308", std::nullopt},
        {"'7'", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto decoded = json::decodeInteger(scalar(row.json));
        ASSERT_EQ(bool(decoded), row.expected.has_value()) << row.json;
        if (row.expected)
            EXPECT_EQ(*decoded, *row.expected) << row.json;
        else
            EXPECT_TRUE(decoded.error().reason().startsWith(u"expected an integer")) << row.json;
    }
}

// Nothing is converted to a boolean: numbers, the text 'true', null and arrays are all errors.
TEST(JsonCoding, BooleansOnlyFromTrueAndFalse)
{
    EXPECT_TRUE(*json::decodeBool(scalar("true")));
    EXPECT_FALSE(*json::decodeBool(scalar("false")));
    for (const char* text : {"1", "0", "'true'", "null", "[]"})
        EXPECT_FALSE(json::decodeBool(scalar(text))) << text;
}

TEST(JsonCoding, ReaderTellsMissingNullAndWrongKinds)
{
    struct Row
    {
        const char* json;
        const char* description;
    };
    // The first failure is the one kept. In the first two rows size is missing as well, yet only
    // name is reported. For an array the reader fails as a whole, so the description has no key in
    // front.
    const Row rows[] = {
        {"{}", "name: key not found"},
        {"{'name': null}", "name: expected a string, found null"},
        {"{'name': 5}", "name: expected a string, found the number 5"},
        {"{'name': 'x', 'size': 1.5}", "size: expected an integer, found the number 1.5"},
        {"{'name': 'x', 'size': 'big'}", "size: expected an integer, found the string \"big\""},
        {"[]", "expected an object, found an array"},
    };
    for (const auto& row : rows) {
        QString name;
        qint64 size = 0;
        JsonObjectReader reader(jsonValue(row.json));
        // Reads may follow one another without a check between them, because a failed reader stays
        // failed and keeps its first error.
        reader.read("name"_L1, name);
        reader.read("size"_L1, size);
        ASSERT_FALSE(reader) << row.json;
        EXPECT_EQ(reader.takeError().description(), QString::fromUtf8(row.description)) << row.json;
    }
}

TEST(JsonCoding, OptionalKeysAcceptMissingAndNullButNotWrongKinds)
{
    // The variable starts with a value to prove that a missing key clears it rather than leaving
    // it untouched.
    std::optional<QString> payload = QStringLiteral("stale");
    JsonObjectReader missing(jsonValue("{}"));
    missing.readOptional("payload"_L1, payload);
    EXPECT_TRUE(missing);
    EXPECT_FALSE(payload);

    JsonObjectReader null(jsonValue("{'payload': null}"));
    null.readOptional("payload"_L1, payload);
    EXPECT_TRUE(null);
    EXPECT_FALSE(payload);

    JsonObjectReader wrong(jsonValue("{'payload': false}"));
    wrong.readOptional("payload"_L1, payload);
    EXPECT_FALSE(wrong);
}

TEST(JsonCoding, ReaderFindsKeysInAnyOrderAndNoneBeyondTheMembers)
{
    // Read out of the members' order, with missing keys between: each member is found once.
    JsonObjectReader reader(jsonValue("{'udp': true, 'name': 'x', 'alive': false}"));
    // The variables start with values that differ from the expected ones, so a read that did
    // nothing would be noticed.
    std::optional<bool> hidden = true;
    std::optional<bool> alive;
    std::optional<QString> id = QStringLiteral("stale");
    QString name;
    bool udp = false;
    reader.readOptional("hidden"_L1, hidden);
    reader.read("name"_L1, name);
    reader.readOptional("id"_L1, id);
    reader.read("udp"_L1, udp);
    reader.readOptional("alive"_L1, alive);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(name, QStringLiteral("x"));
    EXPECT_FALSE(id);
    EXPECT_TRUE(udp);
    // An optional without a value does not equal false, so this shows that the key was found and
    // not merely skipped.
    EXPECT_EQ(alive, false);
    // Every member has been read: what is asked for now is missing.
    std::optional<QString> now = QStringLiteral("stale");
    reader.readOptional("now"_L1, now);
    EXPECT_TRUE(reader);
    EXPECT_FALSE(now);
    bool tfo = false;
    // Unlike readOptional just above, read turns a missing key into an error, even on a reader
    // that has succeeded so far.
    reader.read("tfo"_L1, tfo);
    ASSERT_FALSE(reader);
    EXPECT_EQ(reader.takeError().description(), QStringLiteral("tfo: key not found"));
}

TEST(JsonCoding, ErrorPathLeadsFromTheTopToTheFailingValue)
{
    // The decoders are nested, map around array around integer, and each level adds its part to
    // the path. The first entry decodes; in the second, index 1 holds a string. Its key contains a
    // space and quotes, so it is written in brackets with the quotes escaped.
    const auto decoded = json::decodeMap(
        jsonValue(R"({'plain': [1, 2], 'odd \"name\"': [3, 'x']})"),
        [](const QJsonValue& value) { return json::decodeArray(value, json::decodeInteger); });
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().codingPath(), uR"(["odd \"name\""][1])"_s);
}

// Error texts quote values and keys from the input, so both must be shortened or escaped before
// they reach a message.
TEST(JsonCoding, DescriptionsKeepOutsideTextShortAndOnOneLine)
{
    const auto decoded = json::decodeBool(QJsonValue(QString(500, u'a') + QStringLiteral("\nsecond line")));
    ASSERT_FALSE(decoded);
    const QString description = decoded.error().description();
    EXPECT_LT(description.size(), 100);
    EXPECT_FALSE(description.contains(u'\n'));

    // U+2028 is the Unicode line separator. It arrives here through a key, so the path needs the
    // same care as the quoted value.
    const auto keyed = json::decodeMap(jsonValue("{'line\\u2028break': 1}"), json::decodeString);
    ASSERT_FALSE(keyed);
    EXPECT_FALSE(keyed.error().codingPath().contains(QChar(0x2028)));
}

// Covers an empty body, an unclosed object, a broken literal and bytes that are not UTF-8. Only
// the prefix is compared; the rest of the message is left open.
TEST(JsonCoding, NotJsonSaysWhereTheParserStopped)
{
    for (const char* body : {"", "{", "{\"a\": tru}", "\xff\xfe"}) {
        const auto parsed = json::parse(QByteArray(body));
        ASSERT_FALSE(parsed) << body;
        EXPECT_TRUE(parsed.error().description().startsWith(u"not valid JSON: ")) << body;
    }
}

TEST(JsonCoding, DeepNestingIsRefusedByTheParserNotByTheStack)
{
    // 100000 open arrays must come back as an ordinary error instead of exhausting the stack.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    EXPECT_FALSE(json::parse(deep));
    // Each of the 500 braces becomes an object with the key a, the innermost holding 1. This depth
    // must still parse, so the limit may not be set too low.
    const QByteArray deepObject = QByteArray(500, '{').replace("{", "{\"a\":") + "1" + QByteArray(500, '}');
    EXPECT_TRUE(json::parse(deepObject));
}

TEST(JsonCoding, StoredDatesAreSecondsSince2001)
{
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(json::storedDateSeconds(reference), 0.0);
    EXPECT_EQ(*json::decodeStoredDate(scalar("0")), reference);
    // 1970 lies 11323 days before 2001, and 11323 times 86400 is 978307200, so the Unix epoch is
    // that many seconds below zero.
    EXPECT_EQ(*json::decodeStoredDate(scalar("-978307200")), json::unixEpoch());
    EXPECT_EQ(*json::decodeStoredDate(scalar("761832000.25")),
              QDateTime(QDate(2025, 2, 21), QTime(12, 0, 0, 250), Qt::UTC));

    // Round trip to the millisecond.
    const QDateTime date(QDate(2025, 2, 21), QTime(13, 6, 1, 123), Qt::UTC);
    // A fraction such as .123 has no exact binary form, so decoding must land on the nearest
    // millisecond for the dates to be equal.
    EXPECT_EQ(*json::decodeStoredDate(json::encodeStoredDate(date)), date);

    // Numbers too large for a date are errors, as are texts and other kinds.
    for (const char* text : {"'2025-02-21T13:06:01Z'", "null", "1e300", "-1e300", "true"})
        EXPECT_FALSE(json::decodeStoredDate(scalar(text))) << text;
}

TEST(JsonCoding, CoreDatesAreRfc3339Texts)
{
    // 13:06:01 at +08:00 is 05:06:01 in UTC, and the digits beyond the milliseconds are dropped.
    const auto decoded = json::decodeCoreDate(scalar("'2025-02-21T13:06:01.123456789+08:00'"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, QDateTime(QDate(2025, 2, 21), QTime(5, 6, 1, 123), Qt::UTC));
    EXPECT_EQ(*json::decodeCoreDate(json::encodeCoreDate(*decoded)), *decoded);
    // A space in place of the T, with no offset, is refused, and so is a number, which only the
    // stored format accepts.
    for (const char* text : {"''", "'yesterday'", "'2025-02-21 13:06:01'", "761832000", "null"})
        EXPECT_FALSE(json::decodeCoreDate(scalar(text))) << text;
}
