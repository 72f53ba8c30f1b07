/*
 * Checks how ClientIdentity obtains the client ID: it reads the keychain item, keeps a valid
 * value, and otherwise creates an ID and stores it. The ID counts only once it is in the keychain,
 * so a store that fails gives no ID at all. Some tests use FileKeychain to see real files and
 * permissions, others an in-memory double whose failures and timing can be set. The rule behind
 * the concurrent cases is that every caller ends up with the one value that was stored.
 */
#include "base/ClientIdentity.h"

#include "base/SettingsStore.h"
#include "base/Utils.h"
#include "platform/FileKeychain.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <vector>

using namespace fw;

namespace {

// Service and account must match what ClientIdentity itself uses, since the tests read and plant
// the item directly.
const QString kService = QStringLiteral("com.fernwick.network");
const QString kAccount = QStringLiteral("ClientID");

QString keychainFolder()
{
    return test::TestEnvironment::root() + QStringLiteral("/keychain");
}

// Only the owner may touch it: no permission bit for the group or others.
bool isPrivate(const QString& path)
{
    constexpr QFileDevice::Permissions kShared = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(QFileInfo(path).permissions() & kShared);
}

// Calls clientID from `count` threads at once and returns what each got.
std::vector<std::optional<QString>> raceFirstCalls(int count,
                                                   const std::function<Keychain&(int)>& keychainFor)
{
    // Sized in advance, so that each thread writes to its own element and the vector never
    // reallocates under them.
    std::vector<std::optional<QString>> results(static_cast<size_t>(count));
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < count; ++i) {
        threads.emplace_back(QThread::create([&, i] {
            ++ready;
            while (ready.load() < count)
                QThread::yieldCurrentThread();
            results[size_t(i)] = ClientIdentity::clientID(keychainFor(i));
        }));
        threads.back()->start();
    }
    // The threads hold references to locals of this function, so all must have ended before it
    // returns.
    for (auto& thread : threads)
        thread->wait();
    return results;
}

} // namespace

// The only accepted form is the upper-case one with hyphens and no braces. Lower case, a trailing
// line break and the non-hexadecimal G in the last row are each enough to refuse a text.
TEST(ClientIdentity, FormOfTheID)
{
    EXPECT_TRUE(ClientIdentity::isValidClientID("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    for (const char* text : {"0f8fad5b-d9cb-469f-a165-70867728950e", "{0F8FAD5B-D9CB-469F-A165-70867728950E}",
                             "0F8FAD5BD9CB469FA16570867728950E", "0F8FAD5B-D9CB-469F-A165-70867728950E\n",
                             "../../etc/passwd", "", "0F8FAD5B-D9CB-469F-A165-70867728950G"})
        EXPECT_FALSE(ClientIdentity::isValidClientID(QString::fromLatin1(text))) << text;
}

TEST(ClientIdentity, CreatedOnceAndStableAcrossKeychainInstances)
{
    std::optional<QString> first;
    {
        FileKeychain keychain(keychainFolder());
        first = ClientIdentity::clientID(keychain);
        ASSERT_TRUE(first);
        EXPECT_TRUE(ClientIdentity::isValidClientID(*first));
        EXPECT_EQ(ClientIdentity::clientID(keychain), first);
    }
    // A fresh object on the same folder has nothing in memory from the first, so an equal ID must
    // have come from disk.
    FileKeychain again(keychainFolder());
    EXPECT_EQ(ClientIdentity::clientID(again), first);
    EXPECT_EQ(again.read(kService, kAccount).data, first->toUtf8());
}

TEST(ClientIdentity, FallbackFileIsPrivateAndApartFromTheSettings)
{
    FileKeychain keychain; // the application's folder below the test's XDG data home
    const auto id = ClientIdentity::clientID(keychain);
    ASSERT_TRUE(id);
    const QString folder = *FileKeychain::defaultFolderPath();
    const QString file = folder + "/" + FileKeychain::itemFileName(kService, kAccount);
    // Existence is asserted first because a missing file shows no permission bits, which isPrivate
    // would take as private.
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(isPrivate(file));
    EXPECT_TRUE(isPrivate(folder));
    EXPECT_FALSE(QFileInfo(file).isExecutable());

    // A settings reset leaves the ID in place.
    SettingsStore::standard().set("selectConfigName", "work");
    SettingsStore::standard().removePersistentDomain();
    // The item must lie outside the settings folder, or clearing that folder would take the ID
    // with it.
    EXPECT_FALSE(file.startsWith(QFileInfo(SettingsStore::standardFilePath()).path()));
    EXPECT_EQ(ClientIdentity::clientID(keychain), id);
}

TEST(ClientIdentity, StoredValuesOtherThanAnUpperCaseUuidAreReplaced)
{
    // Covers near misses in form, foreign text, a path, bytes that are not UTF-8, and an empty
    // item.
    const QByteArray rows[] = {
        "0f8fad5b-d9cb-469f-a165-70867728950e",
        "{0F8FAD5B-D9CB-469F-A165-70867728950E}",
        "someone else's text",
        "../../../tmp/evil",
        "\xff\xfe\xfd",
        "",
    };
    for (const QByteArray& stored : rows) {
        InMemoryKeychain keychain;
        keychain.setItem(kService, kAccount, stored);
        const auto id = ClientIdentity::clientID(keychain);
        ASSERT_TRUE(id) << stored.toHex().constData();
        EXPECT_TRUE(ClientIdentity::isValidClientID(*id));
        // The replacement has to be written back; otherwise the next call would produce yet
        // another ID.
        EXPECT_EQ(keychain.item(kService, kAccount), id->toUtf8());
        EXPECT_EQ(ClientIdentity::clientID(keychain), id);
    }

    InMemoryKeychain valid;
    valid.setItem(kService, kAccount, "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(ClientIdentity::clientID(valid), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    // Neither an add nor a write may happen when the stored value is already valid.
    EXPECT_EQ(valid.addCount() + valid.writeCount(), 0);
}

TEST(ClientIdentity, NoneWhenTheKeychainCannotStoreIt)
{
    InMemoryKeychain locked;
    // With reads and adds both refused, a new ID could not be kept, so none is given out.
    // Returning it anyway would make the ID differ from call to call.
    locked.failReads = KeychainStatus::accessDenied;
    locked.failAdds = KeychainStatus::accessDenied;
    EXPECT_EQ(ClientIdentity::clientID(locked), std::nullopt);

    // An item exists but cannot be read: it is neither replaced nor returned.
    InMemoryKeychain unreadable;
    unreadable.setItem(kService, kAccount, "0F8FAD5B-D9CB-469F-A165-70867728950E");
    unreadable.failReads = KeychainStatus::accessDenied;
    EXPECT_EQ(ClientIdentity::clientID(unreadable), std::nullopt);
    // Once reads work again the old ID appears, which proves that the failed call did not
    // overwrite it.
    unreadable.failReads.reset();
    EXPECT_EQ(ClientIdentity::clientID(unreadable), "0F8FAD5B-D9CB-469F-A165-70867728950E");

    InMemoryKeychain unwritable;
    unwritable.setItem(kService, kAccount, "bad");
    // The bad value is readable but cannot be replaced, so the caller gets neither it nor an
    // unsaved new one.
    unwritable.failWrites = KeychainStatus::failure;
    EXPECT_EQ(ClientIdentity::clientID(unwritable), std::nullopt);
}

// Without agreement on the stored item, threads that all found the keychain empty would each
// return an ID of their own.
TEST(ClientIdentity, ConcurrentFirstCallsAllEndWithTheOneStoredID)
{
    // Threads of this process over one keychain.
    InMemoryKeychain shared;
    const auto sameKeychain = raceFirstCalls(8, [&](int) -> Keychain& { return shared; });
    // Checked before the comparison, since eight results without a value would also be equal to
    // each other.
    ASSERT_TRUE(sameKeychain.front());
    for (const auto& id : sameKeychain)
        EXPECT_EQ(id, sameKeychain.front());
    EXPECT_EQ(shared.item(kService, kAccount), sameKeychain.front()->toUtf8());

    // Separate keychain objects over one folder, as two processes would have.
    std::vector<std::unique_ptr<FileKeychain>> files;
    for (int i = 0; i < 8; ++i)
        files.push_back(std::make_unique<FileKeychain>(keychainFolder()));
    // Each thread gets its own object, so a lock inside one object cannot help; the agreement must
    // come from the folder they share.
    const auto separate = raceFirstCalls(8, [&](int i) -> Keychain& { return *files[size_t(i)]; });
    ASSERT_TRUE(separate.front());
    for (const auto& id : separate)
        EXPECT_EQ(id, separate.front());
}

TEST(ClientIdentity, AnIDStoredBetweenOurReadAndOurAddWins)
{
    InMemoryKeychain keychain;
    // The hook plants another ID just before the add, after the read has found nothing. The call
    // must then give up its own new ID and return the planted one, leaving the stored item as it
    // is.
    keychain.beforeNextAdd = [](InMemoryKeychain& other) {
        other.setItem(kService, kAccount, "11111111-2222-3333-4444-555555555555");
    };
    EXPECT_EQ(ClientIdentity::clientID(keychain), "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(keychain.item(kService, kAccount), "11111111-2222-3333-4444-555555555555");
}

TEST(ClientIdentity, UtilsUsesTheSharedKeychain)
{
    InMemoryKeychain keychain;
    Keychain::setSharedForTesting(&keychain);
    const auto id = Utils::clientID();
    // Reset before the assertion, because a failed ASSERT leaves the function and the shared
    // pointer would outlive the local keychain.
    Keychain::setSharedForTesting(nullptr);
    ASSERT_TRUE(id);
    EXPECT_EQ(keychain.item(kService, kAccount), id->toUtf8());
}
