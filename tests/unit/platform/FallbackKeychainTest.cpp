#include "platform/FallbackKeychain.h"

#include "platform/FileKeychain.h"
#include "platform/SecretServiceKeychain.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace fw;

namespace {

struct Stores
{
    InMemoryKeychain* primary;
    InMemoryKeychain* fallback;
    std::unique_ptr<FallbackKeychain> keychain;
};

Stores makeStores()
{
    auto primary = std::make_unique<InMemoryKeychain>();
    auto fallback = std::make_unique<InMemoryKeychain>();
    Stores stores{primary.get(), fallback.get(), nullptr};
    stores.keychain = std::make_unique<FallbackKeychain>(std::move(primary), std::move(fallback));
    return stores;
}

void makeUnavailable(InMemoryKeychain& store)
{
    store.failReads = KeychainStatus::unavailable;
    store.failAdds = KeychainStatus::unavailable;
    store.failWrites = KeychainStatus::unavailable;
}

} // namespace

TEST(FallbackKeychain, UsesThePrimaryWhileItAnswers)
{
    Stores stores = makeStores();
    ASSERT_TRUE(stores.keychain->add("svc", "acct", "v").ok());
    EXPECT_EQ(stores.primary->item("svc", "acct"), "v");
    EXPECT_FALSE(stores.fallback->item("svc", "acct"));
    EXPECT_EQ(stores.keychain->read("svc", "acct").data, "v");
    EXPECT_EQ(stores.keychain->add("svc", "acct", "w").status, KeychainStatus::duplicateItem);

    // A refusal of the primary is an answer: no file copy behind the user's back.
    stores.primary->failWrites = KeychainStatus::accessDenied;
    EXPECT_EQ(stores.keychain->write("svc", "acct", "x").status, KeychainStatus::accessDenied);
    EXPECT_FALSE(stores.fallback->item("svc", "acct"));
}

TEST(FallbackKeychain, TurnsToTheFileWhenNoSecretServiceAnswers)
{
    Stores stores = makeStores();
    makeUnavailable(*stores.primary);
    ASSERT_TRUE(stores.keychain->add("svc", "acct", "v").ok());
    EXPECT_EQ(stores.fallback->item("svc", "acct"), "v");
    EXPECT_EQ(stores.keychain->read("svc", "acct").data, "v");
    EXPECT_EQ(stores.keychain->add("svc", "acct", "w").status, KeychainStatus::duplicateItem);

    // The keyring comes back: the item kept in the file is still the one read, and no second one is
    // added in front of it.
    stores.primary->failReads.reset();
    stores.primary->failAdds.reset();
    stores.primary->failWrites.reset();
    EXPECT_EQ(stores.keychain->read("svc", "acct").data, "v");
    EXPECT_EQ(stores.keychain->add("svc", "acct", "w").status, KeychainStatus::duplicateItem);
    EXPECT_FALSE(stores.primary->item("svc", "acct"));

    // A write moves the value into the keyring and leaves no copy in the file.
    ASSERT_TRUE(stores.keychain->write("svc", "acct", "token").ok());
    EXPECT_EQ(stores.primary->item("svc", "acct"), "token");
    EXPECT_FALSE(stores.fallback->item("svc", "acct"));

    EXPECT_TRUE(stores.keychain->remove("svc", "acct").ok());
    EXPECT_EQ(stores.keychain->read("svc", "acct").status, KeychainStatus::itemNotFound);
    EXPECT_EQ(stores.keychain->remove("svc", "acct").status, KeychainStatus::itemNotFound);
}

TEST(FallbackKeychain, ApplicationKeychainWithoutABusUsesTheFileAtOnce)
{
    // No session bus in this process: QtKeychain fails its jobs at once, which the Secret Service layer
    // reports as unavailable.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    SecretServiceKeychain secretService;
    EXPECT_EQ(secretService.read("com.fernwick.test", "acct").status, KeychainStatus::unavailable);
    EXPECT_EQ(secretService.write("com.fernwick.test", "acct", "v").status, KeychainStatus::unavailable);

    FallbackKeychain keychain(std::make_unique<SecretServiceKeychain>(), std::make_unique<FileKeychain>());
    ASSERT_TRUE(keychain.add("com.fernwick.test", "acct", "v").ok());
    EXPECT_EQ(FileKeychain().read("com.fernwick.test", "acct").data, "v");
    EXPECT_EQ(keychain.read("com.fernwick.test", "acct").data, "v");
}

TEST(FallbackKeychain, NoSessionBusToBeFoundIsUnavailableWithoutAskingQtKeychain)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SecretServiceKeychain secretService;
    const KeychainResult result = secretService.read("com.fernwick.test", "acct");
    EXPECT_EQ(result.status, KeychainStatus::unavailable);
    EXPECT_EQ(result.errorText, "no D-Bus session bus");

    // A bus socket in the runtime folder is a bus to ask.
    QFile bus(runtime.filePath("bus"));
    ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
    bus.close();
    EXPECT_NE(secretService.read("com.fernwick.test", "acct").errorText, "no D-Bus session bus");
}
