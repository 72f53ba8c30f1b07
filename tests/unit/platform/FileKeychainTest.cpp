/*
 * Checks a keychain that keeps each item as one file, named after its service and account. The
 * tests go through add, read, write and remove, then look at the disk themselves for modes, names
 * and leftovers, so the layout on disk is pinned as well. Instances have the folder in common, and
 * the last test lets several of them compete for one item in it. Item names repeat between tests,
 * which therefore count on starting without items from an earlier one.
 */
#include "platform/FileKeychain.h"

#include "support/TestEnvironment.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QThread>
#include <sys/stat.h>
#include <vector>

using namespace fw;

namespace {

QString folder()
{
    return test::TestEnvironment::root() + QStringLiteral("/support/keychain");
}

// lstat() does not follow a symbolic link, so a link would show its own mode. The mask drops the
// file type and keeps the permission and special bits. If the call fails, the zeroed struct gives
// 0, which matches no expected mode.
mode_t modeOf(const QString& path)
{
    struct stat info
    {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(FileKeychain, ItemsLiveInPrivateFilesOfAPrivateFolder)
{
    FileKeychain keychain(folder());
    EXPECT_EQ(keychain.read("svc", "acct").status, KeychainStatus::itemNotFound);
    // The explicit length keeps the zero byte inside the value: 6 + 1 + 5 = 12. Without it the
    // literal would end after "secret".
    ASSERT_TRUE(keychain.add("svc", "acct", QByteArray("secret\0bytes", 12)).ok());

    const KeychainResult read = keychain.read("svc", "acct");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data, QByteArray("secret\0bytes", 12));
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(folder() + "/svc@acct"), 0600u);
    // Nothing but the item itself is left behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"svc@acct"});
}

TEST(FileKeychain, AddRefusesDuplicatesWriteReplacesRemoveDeletes)
{
    FileKeychain keychain(folder());
    ASSERT_TRUE(keychain.add("svc", "acct", "one").ok());
    EXPECT_EQ(keychain.add("svc", "acct", "two").status, KeychainStatus::duplicateItem);
    EXPECT_EQ(keychain.read("svc", "acct").data, "one");

    ASSERT_TRUE(keychain.write("svc", "acct", "three").ok());
    EXPECT_EQ(keychain.read("svc", "acct").data, "three");
    EXPECT_EQ(modeOf(folder() + "/svc@acct"), 0600u);
    // write() also creates a missing item, and an empty value counts as stored: reading it
    // succeeds with no data instead of reporting itemNotFound.
    ASSERT_TRUE(keychain.write("svc", "other", "").ok());
    EXPECT_TRUE(keychain.read("svc", "other").ok());
    EXPECT_TRUE(keychain.read("svc", "other").data.isEmpty());

    EXPECT_TRUE(keychain.remove("svc", "acct").ok());
    EXPECT_EQ(keychain.remove("svc", "acct").status, KeychainStatus::itemNotFound);
    EXPECT_EQ(keychain.read("svc", "acct").status, KeychainStatus::itemNotFound);
}

TEST(FileKeychain, NamesCannotLeaveTheFolder)
{
    struct Row
    {
        QString service;
        QString account;
        QString fileName;
    };
    // A separator or "@" inside a part is percent-encoded, so the one bare "@" is the joint: "a@b"
    // with "c" gives "a%40b@c", while "a" with "b@c" would give "a@b%40c". Other characters are
    // encoded by UTF-8 byte, so "ü" becomes two escapes.
    const Row rows[] = {
        {"com.fernwick.network", "ClientID", "com.fernwick.network@ClientID"},
        {"..", "..", "..@.."},
        {"../../etc", "passwd", "..%2F..%2Fetc@passwd"},
        {"a@b", "c", "a%40b@c"},
        {"", "", "@"},
        {"ü", "x y", "%C3%BC@x%20y"},
    };
    FileKeychain keychain(folder());
    for (const Row& row : rows) {
        EXPECT_EQ(FileKeychain::itemFileName(row.service, row.account), row.fileName);
        ASSERT_TRUE(keychain.write(row.service, row.account, "v").ok()) << qPrintable(row.fileName);
        EXPECT_TRUE(QFile::exists(folder() + "/" + row.fileName)) << qPrintable(row.fileName);
    }
    // As many files as rows: no two names collided and none landed elsewhere.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), std::size(rows));
}

TEST(FileKeychain, WideFolderIsNarrowedAndForeignFolderRefused)
{
    QDir().mkpath(folder());
    // The folder starts as 0705, readable and enterable by others, and the write has to bring it
    // to 0700.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
    FileKeychain keychain(folder());
    ASSERT_TRUE(keychain.write("svc", "acct", "v").ok());
    EXPECT_EQ(modeOf(folder()), 0700u);

    // A symbolic link in the folder's place could point anywhere.
    const QString linked = test::TestEnvironment::root() + "/linked";
    // The link's target exists, so the refusal is due to the link and not to a missing folder.
    QDir().mkpath(test::TestEnvironment::root() + "/elsewhere");
    ASSERT_TRUE(QFile::link(test::TestEnvironment::root() + "/elsewhere", linked));
    FileKeychain viaLink(linked);
    EXPECT_EQ(viaLink.write("svc", "acct", "v").status, KeychainStatus::unavailable);
    EXPECT_EQ(viaLink.read("svc", "acct").status, KeychainStatus::unavailable);
    EXPECT_TRUE(QDir(test::TestEnvironment::root() + "/elsewhere").isEmpty());
}

TEST(FileKeychain, DefaultFolderIsInTheApplicationSupportFolder)
{
    const auto path = FileKeychain::defaultFolderPath();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, test::TestEnvironment::home() + "/.local/share/com.fernwick.desktop/keychain");
    FileKeychain keychain;
    ASSERT_TRUE(keychain.add("svc", "acct", "v").ok());
    EXPECT_TRUE(QFile::exists(*path + "/svc@acct"));
}

TEST(FileKeychain, RacingAddsFromSeparateInstancesStoreExactlyOnce)
{
    constexpr int kRacers = 8;
    std::atomic<int> ready{0};
    std::atomic<int> added{0};
    std::atomic<int> duplicates{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < kRacers; ++i) {
        threads.emplace_back(QThread::create([&, i] {
            FileKeychain keychain(folder());
            ++ready;
            // The threads spin until all 8 have arrived, so that their add() calls overlap. Each
            // has its own instance, so a lock inside one object could not decide the winner.
            while (ready.load() < kRacers)
                QThread::yieldCurrentThread();
            const KeychainResult result = keychain.add("svc", "acct", QByteArray::number(i));
            // A result of any other kind is counted in neither total, so the sums below would come
            // out short.
            if (result.ok())
                ++added;
            else if (result.status == KeychainStatus::duplicateItem)
                ++duplicates;
        }));
        threads.back()->start();
    }
    // The counters are final only after the threads end, and a QThread must not be destroyed while
    // it runs.
    for (auto& thread : threads)
        thread->wait();
    EXPECT_EQ(added.load(), 1);
    EXPECT_EQ(duplicates.load(), kRacers - 1);
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"svc@acct"});
}
