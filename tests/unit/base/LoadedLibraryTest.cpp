/*
 * Looks up and calls a real C library function, then checks that an unknown symbol or an unloaded
 * library gives null.
 */
#include "base/LoadedLibrary.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace fw;

TEST(LoadedLibrary, ResolvesWhatTheLibraryHasAndNothingElse)
{
    const LoadedLibrary c("libc.so.6");
    ASSERT_TRUE(c.isLoaded());
    decltype(&std::strlen) length = nullptr;
    c.resolve("strlen", length);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    c.resolve("no_such_function_here", length);
    EXPECT_EQ(length, nullptr);

    const LoadedLibrary missing("libno-such-library.so.0");
    EXPECT_FALSE(missing.isLoaded());
    // Starts non-null, so the check below proves that resolve clears the pointer even without a
    // library.
    length = &std::strlen;
    missing.resolve("strlen", length);
    EXPECT_EQ(length, nullptr);
}
