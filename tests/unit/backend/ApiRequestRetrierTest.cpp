/*
 * Exercises the two halves of ApiRequestRetrier against the stored server list. adapt moves a
 * client request to the first stored entry, and retry removes the server that failed, so that a
 * later adapt lands on another one. Both work with the served form of a wildcard entry, in which
 * the client ID from the keychain takes the place of "*".
 */
#include "backend/ApiRequestRetrier.h"

#include "base/Utils.h"
#include "models/ServerEntry.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

class Retrier : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fake has to be in place before clientID is called below, since the ID is read from
        // the shared keychain.
        Keychain::setSharedForTesting(&keychain);
        test::TestDeployment()
            .set("builtInApiServers", QStringList{"https://*.builtin.example", "https://203.0.113.10:8443"})
            .install();
        id = Utils::clientID().value_or(QString());
        ASSERT_FALSE(id.isEmpty());
    }
    // Clears the shared pointer while the fixture's keychain, which it refers to, still exists.
    void TearDown() override { Keychain::setSharedForTesting(nullptr); }

    InMemoryKeychain keychain;
    ApiRequestRetrier retrier;
    QString id;
};

} // namespace

TEST_F(Retrier, AdaptMovesClientPathsOntoTheHeadOfTheList)
{
    const QString built = "https://*.builtin.example/client/v1/session?region=hk";
    // Nothing stored: the request stays as built.
    EXPECT_EQ(retrier.adapt(built), built);

    ServerEntry::store({"https://*.head.example:8443", "https://b.example"});
    EXPECT_EQ(retrier.adapt(built),
              QStringLiteral("https://%1.head.example:8443/client/v1/session?region=hk").arg(id));
    // Only paths below "/client/" are moved.
    EXPECT_EQ(retrier.adapt("https://b.example/other/path"), "https://b.example/other/path");
    EXPECT_EQ(retrier.adapt(QString()), QString());

    // Without a client ID the request keeps the URL it was built with.
    keychain.failReads = KeychainStatus::unavailable;
    // Reads and adds fail together, so an ID can be neither loaded nor newly stored.
    keychain.failAdds = KeychainStatus::unavailable;
    EXPECT_EQ(retrier.adapt(built), built);
}

TEST_F(Retrier, FailedServerIsDroppedAndTheRestSaved)
{
    ServerEntry::store({"https://a.example", "https://b.example"});
    // The second argument counts the retries already made: 0 to 2 are accepted in this test, and
    // kRetryLimit is refused in the next.
    const auto decision = retrier.retry("https://a.example/client/v1/plan", 0);
    EXPECT_TRUE(decision.retry);
    EXPECT_EQ(decision.delay, std::chrono::milliseconds(2000));
    EXPECT_EQ(ServerEntry::storedList(), QStringList{"https://b.example"});

    // The wildcard entry matches in its served form.
    ServerEntry::store({"https://*.w.example", "https://b.example"});
    EXPECT_TRUE(retrier.retry(QStringLiteral("https://%1.w.example/client/v1/plan").arg(id), 1).retry);
    EXPECT_EQ(ServerEntry::storedList(), QStringList{"https://b.example"});

    // A URL that matches no entry changes nothing but is still retried.
    ServerEntry::store({"https://a.example", "https://b.example"});
    EXPECT_TRUE(retrier.retry("https://elsewhere.example/client/v1/plan", 2).retry);
    EXPECT_EQ(ServerEntry::storedList(), (QStringList{"https://a.example", "https://b.example"}));
}

TEST_F(Retrier, LimitAndMissingUrlEndTheRequest)
{
    ServerEntry::store({"https://a.example", "https://b.example"});
    EXPECT_FALSE(retrier.retry("https://a.example/client/v1/plan", ApiRequestRetrier::kRetryLimit).retry);
    EXPECT_FALSE(retrier.retry(QString(), 0).retry);
    // A refused retry must leave the list alone, although a.example is an entry that an accepted
    // retry would have dropped.
    EXPECT_EQ(ServerEntry::storedList(), (QStringList{"https://a.example", "https://b.example"}));
}
