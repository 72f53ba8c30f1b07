/*
 * Runs the config file service for real: a cached config must keep its text and be open to its
 * owner alone, and updating an unknown subscription must finish with an error text.
 */
#include "core/StandardCoreConfigFiles.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace fw;
using namespace fw::test;

TEST(StandardCoreConfigFiles, ACacheCopyIsReadableByItsOwnerOnly)
{
    StandardCoreConfigFiles files;
    const auto path = files.saveCacheConfig("password: secret\n");
    ASSERT_TRUE(path);
    // The user, group and other bits: read and write for the user alone.
    EXPECT_EQ(QFile::permissions(*path) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "password: secret\n");
}

TEST(StandardCoreConfigFiles, AnUnknownSubscriptionIsNotUpdated)
{
    StandardCoreConfigFiles files;
    EXPECT_FALSE(files.hasRemoteConfig("nowhere"));
    // The outer optional tells that the coroutine has finished, the inner one whether it gave an
    // error.
    std::optional<std::optional<QString>> error;
    // The pointers are parameters because captures would live in the closure, a temporary that is
    // gone before a suspended coroutine resumes.
    [](StandardCoreConfigFiles* f, std::optional<std::optional<QString>>* out) -> QCoro::Task<> {
        out->emplace(co_await f->updateRemoteConfig("nowhere"));
    }(&files, &error);
    ASSERT_TRUE(waitUntil([&error] { return error.has_value(); }));
    EXPECT_EQ(*error, QString("no remote config named nowhere"));
    EXPECT_FALSE(files.useiCloud());
}
