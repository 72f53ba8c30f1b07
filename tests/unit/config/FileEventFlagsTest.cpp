/*
 * Checks two flag sets that wrap a raw bit mask. The first test turns raw masks into readable text
 * through description(), the second combines named flags with the set operations and compares the
 * results by value or by raw mask, and the third pins the raw values of the stream creation flags.
 * The tests share no state.
 */
#include "config/FileEventFlags.h"

#include "config/EventStreamCreateFlags.h"

#include <gtest/gtest.h>

using namespace fw;

// The names do not come out in bit order: 0x80000, Own event, is listed after 0x100000 and
// 0x200000. A bit without a name adds nothing, so 0x400000 alone gives an empty text, while None
// is kept for a mask of 0.
TEST(FileEventFlags, DescriptionTable)
{
    const struct
    {
        quint32 raw;
        const char* text;
    } cases[] = {
        {0, "None"},
        {0x100 | 0x1000, "Item created,Item Modified"},
        {0x400000, ""},
        {0x800 | 0x80000, "Item Renamed,Own event"},
        {0x80000 | 0x100000 | 0x200000, "Item Is Hard Link,Item Is Last Hard Link,Own event"},
        {0x1, "Must Scan Subdirectories"},
        {0x8 | 0x20, "Event IDs wrapped,Root Changed"},
        {0x400 | 0x8000 | 0x10000, "Item Inode Meta Modification,Item Xattr Modification,Item Is File"},
        {0x2 | 0x4 | 0x10 | 0x40 | 0x80, "User Dropped,Kernel Dropped,History Done,Mount,Unmount"},
        {0x200 | 0x2000 | 0x4000 | 0x20000 | 0x40000, "Item Removed,Item Finder Info Modification,Item "
                                                      "Change Owner,Item Is Directory,Item Is Symbolic Link"},
        {0x1000 | 0x400000, "Item Modified"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileEventFlags(c.raw).description(), QLatin1String(c.text)) << std::hex << c.raw;
}

TEST(FileEventFlags, SetOperations)
{
    const FileEventFlags created = FileEventFlags::itemCreated;
    const FileEventFlags modified = FileEventFlags::itemModified;
    const FileEventFlags both{created, modified};
    EXPECT_EQ(both.rawValue(), 0x1100u);
    EXPECT_EQ(created.unite(modified), both);
    EXPECT_EQ((created | modified), both);
    EXPECT_EQ(both.intersection(modified), modified);
    EXPECT_EQ(both & FileEventFlags::itemRenamed, FileEventFlags());
    // {created, modified} against {modified, itemRenamed} drops the shared flag: 0x1100 xor 0x1800
    // is 0x900, created with itemRenamed. The extra parentheses around the expected value are
    // needed because the preprocessor would split the macro's arguments at the comma inside the
    // braces.
    EXPECT_EQ(both.symmetricDifference(FileEventFlags{modified, FileEventFlags::itemRenamed}),
              (FileEventFlags{created, FileEventFlags::itemRenamed}));
    EXPECT_TRUE(both.contains(created));
    EXPECT_FALSE(created.contains(both));
    EXPECT_TRUE(created.isSubset(both));
    EXPECT_TRUE(both.isSuperset(created));
    EXPECT_FALSE(both.isSubset(created));
    EXPECT_TRUE(FileEventFlags().isEmpty());
    EXPECT_TRUE(FileEventFlags().isSubset(created));

    FileEventFlags flags;
    flags.insert(FileEventFlags::itemRenamed);
    flags.insert(FileEventFlags::itemIsFile);
    flags.remove(FileEventFlags::itemRenamed);
    EXPECT_EQ(flags, FileEventFlags::itemIsFile);
}

TEST(EventStreamCreateFlags, RawValues)
{
    EXPECT_EQ(EventStreamCreateFlags::useCFTypes.rawValue(), 0x1u);
    EXPECT_EQ(EventStreamCreateFlags::noDefer.rawValue(), 0x2u);
    EXPECT_EQ(EventStreamCreateFlags::watchRoot.rawValue(), 0x4u);
    EXPECT_EQ(EventStreamCreateFlags::ignoreSelf.rawValue(), 0x8u);
    EXPECT_EQ(EventStreamCreateFlags::fileEvents.rawValue(), 0x10u);
    EXPECT_EQ(EventStreamCreateFlags::markSelf.rawValue(), 0x20u);
    EXPECT_EQ((EventStreamCreateFlags{EventStreamCreateFlags::fileEvents, EventStreamCreateFlags::noDefer})
                  .rawValue(),
              0x12u);
}
