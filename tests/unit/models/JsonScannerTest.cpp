/*
 * Holds the in-place JSON reader to the results of Qt's parser and of the general decoders. Each
 * table row carries a text and whether the fast way should take it, so a reader that declines too
 * much fails as surely as one that takes too much. Where the fast way gives a result, the same
 * text also goes through the whole-document parser and the two results are compared as JSON. The
 * tests climb from raw members and scalars to a proxy, then to a provider whose nodes may come
 * from a table of known records.
 */
#include "models/JsonScanner.h"

#include "models/ClashProvider.h"
#include "models/ClashProxy.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

using namespace fw;
using json::JsonScanner;

namespace {

// The members as the scanner gives them, parsed one by one, last of repeated names kept; none when it
// refuses the text.
std::optional<QJsonObject> scannedObject(const QByteArray& text)
{
    QJsonObject object;
    const bool read = JsonScanner::forEachMember(text, [&object](QByteArrayView name, QByteArrayView value) {
        // Inserting under an existing key replaces its value, so {"a":1,"a":2} ends as a = 2,
        // which is also what the parser keeps.
        object.insert(QString::fromUtf8(name), JsonScanner::parsed(value));
        return true;
    });
    // Members read before the faulty spot may already be in the object, so a refused text has to
    // give nothing rather than a partial object.
    if (!read)
        return std::nullopt;
    return object;
}

// Builds a proxy text around the given members. The fixed part ends in a comma, so the argument
// must not be empty, and it has no history, so callers supply one. A member repeated in the
// argument comes after the fixed one and therefore wins.
QByteArray proxyText(const QByteArray& members)
{
    return R"({"type":"Shadowsocks","name":"HK 01","udp":true,"xudp":false,"tfo":false,)" + members + "}";
}

// Text that is not a JSON object comes out as an empty object here, without an error, so a decoder
// given it sees missing members.
QJsonValue parsedObject(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

// What the scanner accepts, the parser accepts too, with the same members; what it refuses goes to the
// parser, so refusing valid text costs time, never a different result.
TEST(JsonScanner, AcceptsOnlyWhatTheParserReadsTheSameWay)
{
    struct Row
    {
        const char* what;
        QByteArray text;
        // False does not mean invalid JSON: the escaped surrogates, the escaped name and the 100
        // balanced brackets are all well formed and still left to the parser.
        bool accepted;
    };
    const Row rows[] = {
        {"plain", R"({"a":1,"b":"x","c":[true,false,null],"d":{"e":[]},"f":-0.5e+3})", true},
        {"white space", " {\n\"a\" :\t[ 1 , {} ]\r\n} ", true},
        {"empty", "{}", true},
        {"repeated names", R"({"a":1,"a":2})", true},
        {"escapes in texts", R"({"a":"\"\\\/\b\f\n\r\t\u00e9"})", true},
        {"UTF-8 texts", "{\"a\":\"\xF0\x9F\x87\xAD\xF0\x9F\x87\xB0 \xE9\xA6\x99\xE6\xB8\xAF\"}", true},
        {"escaped surrogates are the parser's", R"({"a":"\ud83c\udded"})", false},
        {"an escaped name is the parser's", R"({"\u0061":1})", false},
        {"not UTF-8", "{\"a\":\"\xC3\x28\"}", false},
        {"an overlong form", "{\"a\":\"\xC0\xAF\"}", false},
        {"a raw control character", "{\"a\":\"x\ty\"}", false},
        {"an unknown escape", R"({"a":"\x41"})", false},
        {"a short \\u escape", R"({"a":"\u12"})", false},
        {"trailing comma", R"({"a":1,})", false},
        {"missing colon", R"({"a" 1})", false},
        {"leading zero", R"({"a":01})", false},
        {"bare fraction", R"({"a":1.})", false},
        {"bare exponent", R"({"a":1e})", false},
        {"plus sign", R"({"a":+1})", false},
        {"misspelt word", R"({"a":tru})", false},
        {"a word run on", R"({"a":truex})", false},
        {"single quotes", "{'a':1}", false},
        {"unclosed", R"({"a":[1,2})", false},
        {"text after", R"({"a":1}x)", false},
        {"not an object", "[1]", false},
        {"nested deeper than the core ever does",
         "{\"a\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto scanned = scannedObject(row.text);
        EXPECT_EQ(scanned.has_value(), row.accepted);
        // Nothing is asked of the parser for a refused row, because it may accept or reject such a
        // text.
        if (!scanned)
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(row.text, &error);
        // Checked before the comparison because a failed parse also gives an empty object, which
        // would match the "empty" row by accident.
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(*scanned, document.object());
    }
}

// Each reader takes the raw text of one value, with the quotes still on a string, and gives
// nothing for a value of another kind instead of converting it.
TEST(JsonScanner, ReadsScalarsOnlyOfTheirOwnKind)
{
    EXPECT_EQ(JsonScanner::string(R"("a\"b")"), QStringLiteral("a\"b"));
    EXPECT_EQ(JsonScanner::string("\"\xE9\xA6\x99\""), QString::fromUtf8("\xE9\xA6\x99"));
    EXPECT_EQ(JsonScanner::string("1"), std::nullopt);
    // An optional compares equal to false only when it holds a value, so this tells a false that
    // was read from nothing read.
    EXPECT_EQ(JsonScanner::boolean("false"), false);
    EXPECT_EQ(JsonScanner::boolean("null"), std::nullopt);
    // Eighteen digits always fit in 64 signed bits. Nineteen may not: 1234567890123456789 would
    // fit but 9999999999999999999 would not, so the limit goes by length.
    EXPECT_EQ(JsonScanner::integer("-123456789012345678"), -123456789012345678);
    // Fractions, exponents and numbers past 18 digits are for the parser's own rules.
    for (const char* number : {"1.0", "1e3", "1234567890123456789", "\"1\""})
        EXPECT_EQ(JsonScanner::integer(number), std::nullopt) << number;
    EXPECT_EQ(JsonScanner::stringList(R"(["a","b"])"), QStringList({"a", "b"}));
    // One item of another kind voids the whole list; it is not skipped to give just "a".
    EXPECT_EQ(JsonScanner::stringList(R"(["a",1])"), std::nullopt);
}

// A proxy read in place is the record the general decoder makes of the parsed object; a form the
// scanner does not read plainly is left to the general decoder, whatever it decides.
TEST(ClashProxyText, IsTheRecordTheGeneralDecoderMakes)
{
    // The two entries differ on purpose: nanoseconds with a zone offset against whole seconds in
    // UTC, and without and with the optional meanDelay.
    const QByteArray history = R"("history":[{"time":"2025-02-21T13:06:01.123456789+08:00","delay":120},)"
                               R"({"time":"2025-02-21T13:07:01Z","delay":0,"meanDelay":80}])";
    struct Row
    {
        const char* what;
        QByteArray text;
        // False says only that decodeText gives up. The general decoder may still succeed, as it
        // does in the provider test below for a delay of 5.0.
        bool readInPlace;
    };
    // In the repeated-members row udp is true from proxyText and then false from the argument, so
    // the record must say false. In the escaped-name row the doubled backslash leaves a JSON
    // escape in the text, so the name reads "A < B".
    const Row rows[] = {
        {"a node", proxyText(history), true},
        {"a group", proxyText(R"("history":[],"all":["a","b"],"now":"a","hidden":false,"alive":true)"), true},
        {"optional members null", proxyText(R"("history":[],"all":null,"now":null,"id":null,"alive":null)"),
         true},
        {"unknown members and kinds", proxyText(R"("history":[],"extra":{"x":[1,{}]},"routing-mark":0)"),
         true},
        {"type in any case",
         R"({"type":"sElEcToR","name":"G","udp":true,"xudp":true,"tfo":true,"history":[]})", true},
        {"an escaped name", proxyText(R"("history":[],"id":"a\u0026b")").replace("HK 01", "A \\u003c B"),
         true},
        {"the last of repeated members", proxyText(R"("history":[],"udp":false)"), true},
        {"a fractional delay", proxyText(R"("history":[{"time":"2025-02-21T13:06:01Z","delay":1.0}])"),
         false},
        {"a history entry without a date",
         proxyText(R"("history":[{"time":"yesterday","delay":1},{"time":"2025-02-21T13:06:01Z","delay":2}])"),
         false},
        {"a required member missing", R"({"type":"Vmess","name":"n","udp":true,"xudp":true,"history":[]})",
         false},
        {"a member of the wrong kind", proxyText(R"("history":[],"alive":"yes")"), false},
        {"an escaped member name", proxyText(R"("history":[],"\u006eow":"a")"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto inPlace = ClashProxy::decodeText(row.text);
        EXPECT_EQ(inPlace.has_value(), row.readInPlace);
        const auto general = ClashProxy::decode(parsedObject(row.text));
        if (inPlace) {
            ASSERT_TRUE(general);
            // The records are separate objects behind pointers, so they are compared by their JSON
            // form rather than by address.
            EXPECT_EQ((*inPlace)->toJson(), general.value()->toJson());
        }
    }
}

// Known nodes are copies of the known records; unknown ones are read, and a node of another form takes
// the general way on its own without costing the rest of the list.
TEST(ClashProviderText, IsTheProviderTheGeneralDecoderMakes)
{
    const QByteArray known = proxyText(R"("history":[],"id":"k1")");
    const QByteArray unknown = proxyText(R"("history":[],"id":"u1")").replace("HK 01", "HK 02");
    // The delay 5.0 is a form the in-place reader leaves alone, so this node alone needs the
    // general decoder while the provider around it is still read in place.
    const QByteArray otherForm =
        proxyText(R"("history":[{"time":"2025-02-21T13:06:01Z","delay":5.0}])").replace("HK 01", "HK 03");
    const QByteArray provider = R"({"name":"sub","type":"Proxy","vehicleType":"HTTP",)"
                                R"("updatedAt":"2025-02-21T13:00:00Z","subscriptionInfo":{"Upload":1,)"
                                R"("Download":2,"Total":3,"Expire":4},"proxies":[)" +
                                known + "," + unknown + "," + otherForm + "]}";
    auto record = ClashProxy::decode(parsedObject(known)).take();
    // The text calls this node "HK 01". The different name in the known record shows later which
    // of the two the provider's node was made from.
    record->name = QStringLiteral("as the core's list has it");
    const ClashProxy::Known byId{{QStringLiteral("k1"), record}};

    const auto inPlace = ClashProvider::decodeText(provider, &byId);
    const auto general = ClashProvider::decode(parsedObject(provider), &byId);
    ASSERT_TRUE(inPlace);
    ASSERT_TRUE(general);
    EXPECT_EQ((*inPlace)->toJson(), general.value()->toJson());
    ASSERT_EQ((*inPlace)->proxies.size(), 3);
    EXPECT_EQ((*inPlace)->proxies[0]->name, record->name);
    // The provider must hold its own copy: sharing the pointer would let a change to the
    // provider's node reach the known record as well.
    EXPECT_NE((*inPlace)->proxies[0], record);

    // A node that does not decode fails the provider either way: the general decoder says why.
    const QByteArray broken = QByteArray(provider).replace(R"("udp":true)", R"("udp":1)");
    // The replacement changes udp in all three nodes, the known one included, so no node in this
    // text is well formed.
    EXPECT_FALSE(ClashProvider::decodeText(broken, &byId));
    EXPECT_FALSE(ClashProvider::decode(parsedObject(broken), &byId));
}
