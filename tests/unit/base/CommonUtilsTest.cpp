/*
 * Checks that CommonUtils::runCommand starts a program directly with a list of arguments and
 * returns its standard output as text. No value comes back when the program cannot be started or
 * its output is not valid UTF-8; a failing exit code alone does not cause that.
 */
#include "base/CommonUtils.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(CommonUtils, ReturnsStandardOutputAsText)
{
    EXPECT_EQ(CommonUtils::runCommand("/usr/bin/printf", {"%s|%s", "grüße", "b"}),
              QString::fromUtf8("grüße|b"));
    // A failing tool still yields its output.
    EXPECT_EQ(CommonUtils::runCommand("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}), "out\n");
}

TEST(CommonUtils, ArgumentsAreNeverReadAsShellSyntax)
{
    const QStringList args = {"$(id)", "; rm -rf /nonexistent", "`whoami`", "a b", "*", "\"q\""};
    // printf repeats its format for each argument, so every argument comes back on its own line
    // and any expansion or splitting would show.
    EXPECT_EQ(CommonUtils::runCommand("/usr/bin/printf",
                                      {"%s\n", args[0], args[1], args[2], args[3], args[4], args[5]}),
              args.join('\n') + '\n');
}

TEST(CommonUtils, EmptyInvalidAndMissing)
{
    // A program that prints nothing gives an empty text, which is distinct from no value.
    EXPECT_EQ(CommonUtils::runCommand("/bin/true", {}), QString(""));
    // printf turns the octal \377 into the byte 0xFF, which never occurs in UTF-8. The valid "ok"
    // before it is not returned either.
    EXPECT_EQ(CommonUtils::runCommand("/usr/bin/printf", {"ok\\377"}), std::nullopt);
    // A sequence cut off at the end is not UTF-8 either.
    EXPECT_EQ(CommonUtils::runCommand("/usr/bin/printf", {"ok\\303"}), std::nullopt);
    EXPECT_EQ(CommonUtils::runCommand("/nonexistent/tool", {"-flushcache"}), std::nullopt);
    // The path exists but is not an executable program, and counts the same as a missing one.
    EXPECT_EQ(CommonUtils::runCommand("/etc/hostname", {}), std::nullopt);
}
