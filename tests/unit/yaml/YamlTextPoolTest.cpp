#include "yaml/YamlTextPool.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>
#include <QStringDecoder>
#include <QStringList>

using namespace fw;

namespace {

QString expected(const QByteArray& utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

} // namespace

TEST(YamlTextPool, GivesTheTextsOfTheBytes)
{
    const QByteArray samples[] = {
        "",
        "name",
        "DOMAIN-SUFFIX,example.com,Proxy",
        "\xc3\xbc \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 mixed with ASCII after eight bytes",
        "\xef\xbb\xbf"
        "bom",
        "\xef\xbb\xbf\xef\xbb\xbf",
        QByteArray(3000, 'x'),
        // Not well-formed: overlong, surrogate, beyond U+10FFFF, cut short, stray continuation.
        "\xc0\xaf",
        "\xed\xa0\x80",
        "\xf4\x90\x80\x80",
        "ab\xe4\xb8",
        "\x80x",
    };
    YamlTextPool pool;
    for (const auto& sample : samples) {
        for (bool share : {false, true}) {
            const QString text = pool.text(sample, share);
            EXPECT_EQ(text, expected(sample)) << sample.toHex().toStdString();
            EXPECT_EQ(text.utf16()[text.size()], 0u) << "terminating null";
        }
    }
}

TEST(YamlTextPool, TextsStayIndependentAndOutliveThePool)
{
    QStringList texts;
    {
        YamlTextPool pool;
        // Enough to fill several blocks.
        for (int i = 0; i < 5000; ++i)
            texts << pool.text(QByteArray("text number ") + QByteArray::number(i), i % 2 == 0);
    }
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_EQ(texts[i], QStringLiteral("text number %1").arg(i));

    // Writing to one text leaves its neighbours in the block alone.
    texts[10].append(QStringLiteral(" and more"));
    texts[11][0] = u'T';
    texts[12].replace(0, 4, QStringLiteral("TEXT"));
    texts[13].data()[0] = u'X';
    EXPECT_EQ(texts[9], QStringLiteral("text number 9"));
    EXPECT_EQ(texts[10], QStringLiteral("text number 10 and more"));
    EXPECT_EQ(texts[11], QStringLiteral("Text number 11"));
    EXPECT_EQ(texts[12], QStringLiteral("TEXT number 12"));
    EXPECT_EQ(texts[13], QStringLiteral("Xext number 13"));
    EXPECT_EQ(texts[14], QStringLiteral("text number 14"));

    // The last text of a block may grow in place or elsewhere; either way it stays itself.
    QString survivor = texts[20];
    texts.clear();
    for (int i = 0; i < 100; ++i)
        survivor += QStringLiteral(" grown");
    EXPECT_TRUE(survivor.startsWith(QStringLiteral("text number 20 grown grown")));
    EXPECT_EQ(survivor.size(), 14 + 100 * 6);
}

TEST(YamlTextPool, SharesRepeatedShortTexts)
{
    YamlTextPool pool;
    const QString first = pool.text("server", true);
    const QString again = pool.text("server", true);
    // Texts of one block all share its data, so the characters themselves tell the copies apart.
    EXPECT_EQ(first.constData(), again.constData());
    EXPECT_NE(pool.text("server", false).constData(), first.constData());
    EXPECT_EQ(pool.text("servers", true), QStringLiteral("servers"));
}
