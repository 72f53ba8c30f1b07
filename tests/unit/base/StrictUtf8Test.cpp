/*
 * Runs one table of byte sequences through both isValid() and decode() and expects the same
 * verdict from each, so a change to one that misses the other shows up here. Empty input, a byte
 * order mark and a NUL inside the text count as valid.
 */
#include "base/StrictUtf8.h"

#include <gtest/gtest.h>

using namespace fw;

// The check without a text must judge every byte sequence as the decoding does.
TEST(StrictUtf8, CheckingAgreesWithDecoding)
{
    struct Row
    {
        const char* name;
        QByteArray bytes;
        bool valid;
    };
    // The NUL row needs its explicit length, because a C string would end at the zero byte and
    // leave only "a".
    const Row rows[] = {
        {"empty", "", true},
        {"ASCII", "mixed-port: 7890\n", true},
        {"two, three and four bytes", "\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x87\xad", true},
        {"byte order mark", "\xef\xbb\xbfport: 1", true},
        {"highest code point", "\xf4\x8f\xbf\xbf", true},
        {"NUL inside", QByteArray("a\0b", 3), true},
        {"lone continuation byte", "a\x80", false},
        {"truncated at the end", "a\xe4\xb8", false},
        {"truncated in the middle", "\xe4\xb8z", false},
        {"overlong slash", "\xc0\xaf", false},
        {"overlong three bytes", "\xe0\x80\xaf", false},
        {"encoded surrogate", "\xed\xa0\x80", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
        {"invalid lead byte", "\xff", false},
        {"Latin-1 text", "caf\xe9", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StrictUtf8::isValid(row.bytes), row.valid);
        // Only the presence of a decoded text is compared here, not its content.
        EXPECT_EQ(StrictUtf8::decode(row.bytes).has_value(), row.valid);
    }
}
