/*
 * Checks how the version of the previous run is told from the running one. The shared instance
 * reads the stored key when it is first made and then overwrites it with the running version. A
 * test therefore has to write the key before its first call of shared(), and needs a process in
 * which no earlier test has made the instance.
 */
#include "config/AppVersionUtil.h"

#include "base/SettingsStore.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {
const QString kKey = QLatin1String(AppVersionUtil::kLastVersionNumberKey);
} // namespace

TEST(AppVersionUtil, FirstLaunchEver)
{
    auto& versions = AppVersionUtil::shared();
    EXPECT_FALSE(versions.lastVersionNumber());
    EXPECT_TRUE(versions.isFirstLaunchOfCurrentVersion());
    // The running version is stored for the next launch.
    EXPECT_EQ(SettingsStore::standard().object(kKey), QVariant(AppVersionUtil::currentVersion()));
}

TEST(AppVersionUtil, LaunchAfterAnUpdate)
{
    SettingsStore::standard().set(kKey, QStringLiteral("0.9.0"));
    auto& versions = AppVersionUtil::shared();
    EXPECT_EQ(versions.lastVersionNumber(), "0.9.0");
    EXPECT_TRUE(versions.isFirstLaunchOfCurrentVersion());
    EXPECT_EQ(SettingsStore::standard().object(kKey), QVariant(AppVersionUtil::currentVersion()));
    // Made once: later reads do not see the rewritten key as the previous version.
    EXPECT_EQ(AppVersionUtil::shared().lastVersionNumber(), "0.9.0");
}

TEST(AppVersionUtil, SecondLaunchOfTheSameVersion)
{
    // With the stored and the running version equal, this is no first launch.
    SettingsStore::standard().set(kKey, AppVersionUtil::currentVersion());
    EXPECT_FALSE(AppVersionUtil::shared().isFirstLaunchOfCurrentVersion());
}

TEST(AppVersionUtil, RunningVersionAndBuild)
{
    EXPECT_EQ(AppVersionUtil::currentVersion(), FERNWICK_VERSION);
    EXPECT_FALSE(AppVersionUtil::currentBuild().isEmpty());
}
