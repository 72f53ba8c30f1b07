/*
 * Checks what a YAML node gives back and how it can be built and changed. The accessors return
 * optionals: a text node is converted on request, a number node answers for its own kind, and a
 * mismatch gives nothing instead of an error. The factories refuse a whole collection when one
 * element has no node form. Subscripts, set and update ignore a position or kind that does not
 * fit, so the tests check the node afterwards to see that it is unchanged.
 */
#include "yaml/YAML.h"

#include "QStringPrinter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace fw;

namespace {

YAML text(const QString& value)
{
    return YAML(value);
}

} // namespace

TEST(YAML, ReadsTextsAsNumbersAndBooleans)
{
    struct Row
    {
        QString text;
        // In these four fields nullopt means that the accessor must give no value for the text.
        std::optional<qint64> integer;
        std::optional<quint64> unsignedInteger;
        std::optional<double> real;
        std::optional<bool> flag;
    };
    // The whole text must be a number, with no blanks, separators or non-ASCII digits. Integers
    // are decimal, while doubles also take hexadecimal: 0x10 has no integer value but is 16.0, and
    // 0x1p3 is 1 times 2 to the power 3, or 8.0. 9223372036854775808 is one too large for qint64
    // but fits quint64, and 18446744073709551616 exceeds both and is left as a double. Booleans
    // are 1, 0 and whole words in any case, so y and f give nothing.
    const Row rows[] = {
        {"42", 42, 42u, 42.0, std::nullopt},
        {" 42", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"42 ", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"-5", -5, std::nullopt, -5.0, std::nullopt},
        {"+7", 7, 7u, 7.0, std::nullopt},
        {"-0", 0, 0u, -0.0, std::nullopt},
        {"-00", 0, 0u, -0.0, std::nullopt},
        {"9223372036854775807", std::numeric_limits<qint64>::max(), 9223372036854775807u,
         9223372036854775807.0, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808u, 9223372036854775808.0, std::nullopt},
        {"-9223372036854775808", std::numeric_limits<qint64>::min(), std::nullopt, -9223372036854775808.0,
         std::nullopt},
        {"18446744073709551616", std::nullopt, std::nullopt, 18446744073709551616.0, std::nullopt},
        {"1e3", std::nullopt, std::nullopt, 1000.0, std::nullopt},
        {"0x1p3", std::nullopt, std::nullopt, 8.0, std::nullopt},
        {"1_000", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, 16.0, std::nullopt},
        {"1.5", std::nullopt, std::nullopt, 1.5, std::nullopt},
        {"1,5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\t1", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"1", 1, 1u, 1.0, true},
        {"0", 0, 0u, 0.0, false},
        {"2", 2, 2u, 2.0, std::nullopt},
        {"Yes", std::nullopt, std::nullopt, std::nullopt, true},
        {"NO", std::nullopt, std::nullopt, std::nullopt, false},
        {"oFf", std::nullopt, std::nullopt, std::nullopt, false},
        {"TRUE", std::nullopt, std::nullopt, std::nullopt, true},
        {"y", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"f", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {" yes", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {QString::fromUtf8("４２"), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        const YAML node = text(row.text);
        EXPECT_EQ(node.intValue(), row.integer) << row.text.toStdString();
        EXPECT_EQ(node.uintValue(), row.unsignedInteger) << row.text.toStdString();
        // Negative and positive zero compare equal, so the sign in the -0 rows is not checked
        // here.
        EXPECT_EQ(node.doubleValue(), row.real) << row.text.toStdString();
        EXPECT_EQ(node.boolValue(), row.flag) << row.text.toStdString();
        // Converting a text does not alter it: "+7" is still "+7" when read as a string.
        EXPECT_EQ(node.stringValue(), row.text);
    }
    // Kept out of the table because NaN is unequal to itself, so a comparison with an expected
    // value would fail.
    EXPECT_TRUE(std::isinf(*text("inf").doubleValue()));
    EXPECT_TRUE(std::isnan(*text("nan").doubleValue()));
}

TEST(YAML, NumberNodesServeOnlyTheirOwnAccessors)
{
    // An integer node is not offered as a double or a text, and being negative it has no unsigned
    // value either. The same number held as text, as in the -5 row above, does give a double.
    const YAML integer(qint64(-1));
    EXPECT_EQ(integer.type, YAMLType::integer);
    EXPECT_EQ(integer.intValue(), -1);
    EXPECT_FALSE(integer.uintValue());
    EXPECT_FALSE(integer.doubleValue());
    EXPECT_FALSE(integer.stringValue());
    EXPECT_FALSE(integer.boolValue());
    // Of the integers, 0 and 1 are tried as Booleans, in line with the texts "0" and "1".
    EXPECT_EQ(YAML(0).boolValue(), false);
    EXPECT_EQ(YAML(1).boolValue(), true);
    EXPECT_EQ(YAML(1).uintValue(), 1u);
    const YAML real(2.5);
    EXPECT_EQ(real.type, YAMLType::double_);
    EXPECT_EQ(real.doubleValue(), 2.5);
    EXPECT_FALSE(real.intValue());
    EXPECT_FALSE(real.stringValue());
    EXPECT_FALSE(real.count());
    // A kind and a value that disagree give nothing.
    const YAML odd(0, YAMLType::string, std::nullopt, std::nullopt, qint64(5));
    EXPECT_FALSE(odd.stringValue());
    EXPECT_FALSE(odd.intValue());
    const YAML oddArray(0, YAMLType::array, std::nullopt, std::nullopt, QStringLiteral("x"));
    EXPECT_FALSE(oddArray.count());
    EXPECT_FALSE(oddArray.first());
    EXPECT_FALSE(oddArray[0]);
}

TEST(YAML, BuildsNodesFromValues)
{
    EXPECT_EQ(YAML::fromUnsigned(7)->intValue(), 7);
    EXPECT_EQ(YAML::fromUnsigned(quint64(std::numeric_limits<qint64>::max()))->intValue(),
              std::numeric_limits<qint64>::max());
    // Integers are stored signed, so the qint64 maximum is the largest unsigned value accepted;
    // one more gives no node instead of wrapping to a negative number.
    EXPECT_FALSE(YAML::fromUnsigned(quint64(std::numeric_limits<qint64>::max()) + 1));

    // A ready node may be mixed with plain values and is taken as an element. The unsigned 2
    // becomes an ordinary integer node.
    const auto array =
        YAML::fromArray({QStringLiteral("a"), 1, 2u, 2.5, QVariant::fromValue(YAML(QStringLiteral("n")))});
    ASSERT_TRUE(array);
    EXPECT_EQ(array->type, YAMLType::array);
    EXPECT_EQ(array->count(), 5);
    EXPECT_EQ((*array)[0]->stringValue(), QStringLiteral("a"));
    EXPECT_EQ((*array)[1]->type, YAMLType::integer);
    EXPECT_EQ((*array)[2]->intValue(), 2);
    EXPECT_EQ((*array)[3]->doubleValue(), 2.5);
    EXPECT_EQ(array->last()->stringValue(), QStringLiteral("n"));
    EXPECT_FALSE((*array)[0]->key);
    // The Boolean has no node form here, and it makes the whole array fail although the first
    // element is fine.
    EXPECT_FALSE(YAML::fromArray({QStringLiteral("a"), true}));
    // The inner list is wrapped in a QVariant so that it is one element of the outer list. Nested
    // plain lists are not converted; a nested array has to be passed as a YAML node.
    EXPECT_FALSE(YAML::fromArray(QVariantList{QVariant(QVariantList{1})}));
    EXPECT_FALSE(YAML::fromArray({std::numeric_limits<quint64>::max()}));

    YAML keyed(QStringLiteral("v"));
    // A key set before insertion is replaced by the one the entry is stored under, so entry and
    // key cannot disagree.
    keyed.key = QStringLiteral("other");
    const auto dictionary = YAML::fromDictionary({{"b", 1}, {"a", QVariant::fromValue(keyed)}});
    ASSERT_TRUE(dictionary);
    // Given as b, a and returned as a, b: the order of the initializer is not kept.
    EXPECT_EQ(dictionary->keys(), (QStringList{"a", "b"}));
    EXPECT_EQ((*dictionary)["a"]->key, QStringLiteral("a"));
    EXPECT_EQ((*dictionary)["b"]->key, QStringLiteral("b"));
    EXPECT_EQ((*dictionary)["b"]->indent, 0);
    EXPECT_FALSE((*dictionary)["c"]);
    EXPECT_FALSE(YAML::fromDictionary({{"a", false}}));
}

TEST(YAML, SubscriptsReadAndWriteWithinBounds)
{
    YAML array = *YAML::fromArray({1, 2});
    EXPECT_EQ(array.first()->intValue(), 1);
    EXPECT_FALSE(array[2]);
    EXPECT_FALSE(array[-1]);
    // Replaces an existing element. The next three calls change nothing: index 2 equals the count
    // and does not append, -1 does not count from the end, and nullopt does not remove.
    array.set(1, YAML(QStringLiteral("two")));
    EXPECT_EQ(array[1]->stringValue(), QStringLiteral("two"));
    array.set(2, YAML(3));
    array.set(-1, YAML(3));
    array.set(0, std::nullopt);
    EXPECT_EQ(array.count(), 2);
    EXPECT_EQ(array[0]->intValue(), 1);
    // The function receives the element by reference, so assigning to it changes the array in
    // place. For index 5 there is no element, and the array does not grow.
    array.update(0, [](YAML& element) { element = YAML(10); });
    EXPECT_EQ(array[0]->intValue(), 10);
    array.update(5, [](YAML& element) { element = YAML(99); });
    EXPECT_EQ(array.count(), 2);
    // An empty array is a valid node, so fromArray succeeds and it is first() that has nothing to
    // give.
    EXPECT_FALSE(YAML::fromArray({})->first());

    YAML dictionary = *YAML::fromDictionary({});
    EXPECT_EQ(dictionary.count(), 0);
    // Carries a key, an indentation and a tag of its own, to show what a set drops: the value
    // survives, the key becomes k, the indentation 0 and the tag is cleared.
    YAML written(QStringLiteral("x"));
    written.key = QStringLiteral("elsewhere");
    written.indent = 4;
    written.tag = QStringLiteral("!t");
    // Unlike an array index, a new key adds an entry.
    dictionary.set(QStringLiteral("k"), written);
    const YAML stored = *dictionary["k"];
    EXPECT_EQ(stored.key, QStringLiteral("k"));
    EXPECT_EQ(stored.indent, 0);
    EXPECT_FALSE(stored.tag);
    EXPECT_EQ(stored.stringValue(), QStringLiteral("x"));
    // Writing nullopt is no way to delete an entry; k is still there.
    dictionary.set(QStringLiteral("k"), std::nullopt);
    EXPECT_TRUE(dictionary["k"]);
    // Changes just the value inside the stored entry, without building a new node.
    dictionary.update(QStringLiteral("k"), [](YAML& entry) { entry.value = QStringLiteral("y"); });
    EXPECT_EQ(dictionary["k"]->stringValue(), QStringLiteral("y"));

    YAML scalar(QStringLiteral("s"));
    // A scalar is not turned into a collection by a keyed or an indexed set; both calls leave it
    // as it was.
    scalar.set(QStringLiteral("k"), YAML(1));
    scalar.set(0, YAML(1));
    EXPECT_EQ(scalar.stringValue(), QStringLiteral("s"));
    EXPECT_FALSE(scalar.count());
    EXPECT_FALSE(scalar.keys());
}

// Each listed kind must survive the way to its raw text and back.
TEST(YAML, KindsByTheirRawTexts)
{
    for (auto type : {YAMLType::pending, YAMLType::empty, YAMLType::string, YAMLType::integer,
                      YAMLType::double_, YAMLType::array, YAMLType::dictionary})
        EXPECT_EQ(yamlTypeFromRaw(toRaw(type)), type);
    // The enumerator has an underscore because double is a C++ keyword; the raw text does not.
    EXPECT_EQ(toRaw(YAMLType::double_), QStringLiteral("double"));
    EXPECT_FALSE(yamlTypeFromRaw(QStringLiteral("Double")));
    // There is no Boolean kind.
    EXPECT_FALSE(yamlTypeFromRaw(QStringLiteral("bool")));
}
