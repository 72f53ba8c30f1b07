/*
 * Compares SHA-256 digests, written as lower-case hex, with known values. The same text is hashed
 * in pieces and from a device, and both ways must give one digest.
 */
#include "base/Sha256.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QBuffer>

using namespace fw;

TEST(Sha256, KnownDigestsWholeAndInPieces)
{
    EXPECT_EQ(Sha256::hex(QByteArrayView()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::hex(QByteArrayView("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const QByteArray text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    Sha256 pieces;
    // The 56 bytes go in as eight pieces of 7; std::min keeps a last piece from reading past the
    // end.
    for (qsizetype at = 0; at < text.size(); at += 7)
        ASSERT_TRUE(
            pieces.add(QByteArrayView(text.constData() + at, std::min<qsizetype>(7, text.size() - at))));
    EXPECT_EQ(pieces.hexDigest(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");

    QBuffer device;
    // The data must be set before open(), because an open QBuffer does not accept new data this
    // way.
    device.setData(text);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(Sha256::hex(device), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}
