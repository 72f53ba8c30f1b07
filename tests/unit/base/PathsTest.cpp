/*
 * Checks the paths that Paths builds from the home folder, the XDG cache variable and the bundle
 * variable, using a temporary home. Config, support and log paths are compared as text, and the
 * caches folder must also exist after it was asked for. The remaining tests change an environment
 * variable between calls to see which answers are remembered and which are worked out again.
 */
#include "base/Paths.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace fw;

TEST(Paths, TableUnderTheTemporaryHome)
{
    const QString home = test::TestEnvironment::home();
    EXPECT_EQ(Paths::configFolderPath(), home + "/.config/fernwick/");
    EXPECT_EQ(Paths::defaultConfigFilePath(), Paths::configFolderPath() + "config.yaml");
    EXPECT_EQ(Paths::appSupportFolderURL(), home + "/.local/share/com.fernwick.desktop");
    EXPECT_EQ(Paths::privateCoreURL(),
              home + "/.local/share/com.fernwick.desktop/.private_core/com.fernwick.desktop.core");
    EXPECT_EQ(Paths::logsFolderPath(), home + "/.local/state/com.fernwick.desktop");
    // Neither is created by asking.
    EXPECT_FALSE(QFileInfo::exists(*Paths::appSupportFolderURL()));
    EXPECT_FALSE(QFileInfo::exists(Paths::configFolderPath()));
}

TEST(Paths, ConfigFolderIsComputedOnce)
{
    const QString first = Paths::configFolderPath();
    // A path rebuilt on each call would now start with /elsewhere and fail the comparison below.
    qputenv("HOME", "/elsewhere");
    EXPECT_EQ(Paths::configFolderPath(), first);
}

TEST(Paths, CachesFolderIsCreatedAndStable)
{
    const QString first = Paths::cachesFolderPath();
    EXPECT_EQ(first, test::TestEnvironment::home() + "/.cache/com.fernwick.desktop");
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_EQ(Paths::cachesFolderPath(), first);
}

TEST(Paths, CachesFolderTextEvenWhenItCannotBeCreated)
{
    // A plain file where the cache folder's parent should be: no folder can be made below it, not even
    // by root.
    const QString cache = test::TestEnvironment::root() + "/not-a-folder";
    QFile blocker(cache);
    // Opening for writing puts the empty file on disk; without it the parent would merely be
    // missing and could be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    // The text comes back even though creating the folder failed, so a returned path does not
    // prove that the folder exists.
    EXPECT_EQ(Paths::cachesFolderPath(), cache + "/com.fernwick.desktop");
    EXPECT_FALSE(QFileInfo(cache + "/com.fernwick.desktop").isDir());
}

TEST(Paths, BundleResourceOnlyWhenTheFileExists)
{
    const QByteArray saved = qgetenv(Paths::kBundleDirEnv);
    const QString bundle = test::TestEnvironment::root() + "/bundle";
    QDir().mkpath(bundle);
    qputenv(Paths::kBundleDirEnv, QFile::encodeName(bundle));
    EXPECT_FALSE(Paths::coreArchiveResourcePath());
    QFile file(bundle + "/com.fernwick.desktop.core.gz");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(Paths::coreArchiveResourcePath(), bundle + "/com.fernwick.desktop.core.gz");
    // Deleting the file turns the answer back to empty, so existence has to be checked on each
    // call and not remembered.
    QFile::remove(file.fileName());
    EXPECT_FALSE(Paths::coreArchiveResourcePath());
    qputenv(Paths::kBundleDirEnv, saved);
}
