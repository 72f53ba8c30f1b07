#include "backend/DnsTxtMessage.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// An answer for "_api.fernwick.example" TXT with four records: one sent as three character-strings,
// one as a single string, one that is not UTF-8 and one empty string.
const QByteArray kChunkedAnswer =
    QByteArray::fromHex("000085800001000400000000045f617069086665726e7769636b076578616d706c650000100001c00c00"
                        "1000010000003c001d0a6874"
                        "7470733a2f2f612e096665726e7769636b2e076578616d706c65c00c001000010000003c001b1a687474"
                        "70733a2f2f622e6665726e77"
                        "69636b2e6578616d706c65c00c001000010000003c000302fffec00c001000010000003c000100");
// NXDOMAIN for the same question.
const QByteArray kNxDomain =
    QByteArray::fromHex("000085830001000000000000045f617069086665726e7769636b076578616d706c650000100001");

} // namespace

TEST(DnsTxtMessage, QueryAsksRecursivelyForTxtWithIdZero)
{
    const auto query = DnsTxtMessage::query("_api.fernwick.example");
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->left(2), QByteArray::fromHex("0000"));
    EXPECT_TRUE(quint8(query->at(2)) & 0x01); // RD
    EXPECT_EQ(query->mid(4, 2), QByteArray::fromHex("0001"));
    EXPECT_EQ(query->right(4), QByteArray::fromHex("00100001")); // TXT, IN
    EXPECT_TRUE(query->contains("\x08"
                                "fernwick"));
}

TEST(DnsTxtMessage, StringsOfOneRecordAreJoined)
{
    const auto texts = DnsTxtMessage::answerTexts(kChunkedAnswer);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(*texts, (QStringList{"https://a.fernwick.example", "https://b.fernwick.example", ""}));
}

TEST(DnsTxtMessage, EmptyAndBrokenAnswers)
{
    EXPECT_EQ(DnsTxtMessage::answerTexts(kNxDomain), QStringList());
    EXPECT_FALSE(DnsTxtMessage::answerTexts(kChunkedAnswer.left(40)).has_value());
    EXPECT_FALSE(DnsTxtMessage::answerTexts(QByteArray("<html>")).has_value());
}

TEST(DnsTxtMessage, TruncationFlagIsRead)
{
    EXPECT_FALSE(DnsTxtMessage::isTruncated(kChunkedAnswer));
    EXPECT_FALSE(DnsTxtMessage::isTruncated(kNxDomain));
    // The same answer with TC set (flags 0x8780): its records parse, but they are not the whole set.
    QByteArray truncated = kChunkedAnswer;
    truncated[2] = char(quint8(truncated[2]) | 0x02);
    EXPECT_TRUE(DnsTxtMessage::isTruncated(truncated));
    EXPECT_TRUE(DnsTxtMessage::answerTexts(truncated).has_value());
    // Only the TC bit counts, not its neighbours.
    QByteArray neighbours = kChunkedAnswer;
    neighbours[2] = char(0xff & ~0x02);
    EXPECT_FALSE(DnsTxtMessage::isTruncated(neighbours));
    EXPECT_FALSE(DnsTxtMessage::isTruncated(QByteArray::fromHex("0000")));
}
