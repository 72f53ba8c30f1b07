/*
 * Checks a YAML config read over given defaults and delivered through a future, and whether such a
 * read still matches the file on disk. The tests write their files below the test root with
 * writeConfig, which replaces earlier content, and isOf then compares the path and the file's
 * present state with what the read saw.
 */
#include "core/UserConfigRead.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace fw;
using namespace fw::test;

namespace {

QString writeConfig(const QString& name, const QByteArray& text)
{
    const QString path = TestEnvironment::root() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

} // namespace

TEST(UserConfigRead, ReadsTheFileIntoTheDefaults)
{
    const QString path = writeConfig("user.yaml", "mixed-port: 7899\nsecret: s3\n");
    ClashMetaConfig::Config defaults = ClashMetaConfig::defaultConfig();
    const QString controller = defaults.externalController;
    // result() blocks until the read is done. Keys that the file leaves out keep their default, as
    // the controller shows.
    const ClashMetaConfig::Config read = UserConfigRead::start(path, defaults).config().result();
    EXPECT_EQ(read.mixedPort, 7899);
    EXPECT_EQ(read.secret, QStringLiteral("s3"));
    EXPECT_EQ(read.externalController, controller);
}

TEST(UserConfigRead, StandsOnlyForTheFileAsItWasRead)
{
    const QString path = writeConfig("user.yaml", "mixed-port: 7899\n");
    const QString missing = TestEnvironment::root() + QStringLiteral("/later.yaml");
    const UserConfigRead read = UserConfigRead::start(path, ClashMetaConfig::defaultConfig());
    // There is no such file yet, and the read stands for that absence until one appears.
    const UserConfigRead early = UserConfigRead::start(missing, ClashMetaConfig::defaultConfig());
    // The file is rewritten below, so this read must be over first.
    read.config().waitForFinished();
    EXPECT_TRUE(read.isOf(path));
    EXPECT_FALSE(read.isOf(missing));
    EXPECT_TRUE(early.isOf(missing));

    // Rewritten with another length, and a missing file that came into being: read again.
    writeConfig("user.yaml", "mixed-port: 17899\n");
    EXPECT_FALSE(read.isOf(path));
    writeConfig("later.yaml", "port: 1\n");
    EXPECT_FALSE(early.isOf(missing));
}
