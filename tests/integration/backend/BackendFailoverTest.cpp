#include "backend/ApiService.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;
using namespace fw::test;

namespace {

// Time runs ten times faster: the 2 s retry delay takes 200 ms, the 5 s time-outs 500 ms.
constexpr double kTimeScale = 0.1;
constexpr auto kPlan = "/client/v1/plan";

class BackendFailover : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        Clock::setScaleForTesting(kTimeScale);
    }

    // A server that fails every request: its answers break off mid-way. (A server that closes without a
    // word would do too, but Qt's client quietly repeats such a request once, which muddles the counts.)
    BackendStandin& downServer(const QString& name) { return standin(name, {"--fault", "*=cut"}); }

    // A resolver that names `entries`.
    BackendStandin& resolver(const QString& name, const QStringList& entries)
    {
        // Entries {a, b} become --txt a --txt b, and the resolver names them in that order.
        QStringList arguments;
        for (const QString& entry : entries)
            arguments << "--txt" << entry;
        return standin(name, arguments);
    }

    JsonAnswer plan()
    {
        return awaitCall([](JsonResolver r) { ApiService::shared().plan(r); });
    }
};

} // namespace

TEST_F(BackendFailover, FailedHeadIsDroppedAndTheNextServerAnswers)
{
    BackendStandin& a = downServer("A");
    BackendStandin& b = standin("B");
    storeServers({a.baseUrl(), b.baseUrl()});

    EXPECT_TRUE(plan().isFulfilled());
    // One failure is enough to drop the head; it is not asked a second time.
    EXPECT_EQ(a.requests(kPlan).size(), 1);
    EXPECT_EQ(b.requests(kPlan).size(), 1);
    EXPECT_EQ(storedServers(), QStringList{b.baseUrl()});
}

TEST_F(BackendFailover, EmptiedListIsRefilledByDiscovery)
{
    BackendStandin& a = downServer("A");
    BackendStandin& c = standin("C");
    BackendStandin& fallback = standin("F");
    BackendStandin& dns = resolver("D", {c.baseUrl()});
    // All six places hold the same resolver, so it does not matter which of them answers first.
    useEndpoints({fallback.baseUrl()}, QStringList(6, dns.dnsUrl()));
    storeServers({a.baseUrl()});

    EXPECT_TRUE(plan().isFulfilled());
    EXPECT_EQ(c.requests(kPlan).size(), 1);
    // The built-in list is left alone as long as discovery yields a usable server.
    EXPECT_TRUE(fallback.requests().isEmpty());
    EXPECT_EQ(storedServers(), QStringList{c.baseUrl()});
}

TEST_F(BackendFailover, FailedDiscoveryFallsBackToTheBuiltInList)
{
    BackendStandin& a = downServer("A");
    BackendStandin& fallback = standin("F");
    BackendStandin& deadResolver = downServer("D");
    BackendStandin& emptyResolver = standin("E", {"--txt-mode", "empty"});
    // Dead and empty resolvers alternate, so neither kind of failure may count as an answer. The
    // built-in list also holds the server that has just failed, but behind the fallback.
    useEndpoints({fallback.baseUrl(), a.baseUrl()},
                 {deadResolver.dnsUrl(), emptyResolver.dnsUrl(), deadResolver.dnsUrl(),
                  emptyResolver.dnsUrl(), deadResolver.dnsUrl(), emptyResolver.dnsUrl()});
    storeServers({a.baseUrl()});

    EXPECT_TRUE(plan().isFulfilled());
    EXPECT_EQ(fallback.requests(kPlan).size(), 1);
    // The built-in list is stored whole, with the failed server still in it, as the fallback
    // answered before its turn came.
    EXPECT_EQ(storedServers(), (QStringList{fallback.baseUrl(), a.baseUrl()}));
}

TEST_F(BackendFailover, DiscoveryNamingTheFailedServerFirstIsNotTrusted)
{
    BackendStandin& a = downServer("A");
    BackendStandin& c = standin("C");
    BackendStandin& fallback = standin("F");
    // The second entry would work, so a request that lands on the fallback shows that the whole
    // answer was discarded, not just its first entry.
    BackendStandin& dns = resolver("D", {a.baseUrl(), c.baseUrl()});
    useEndpoints({fallback.baseUrl()}, QStringList(6, dns.dnsUrl()));
    storeServers({a.baseUrl()});

    EXPECT_TRUE(plan().isFulfilled());
    EXPECT_EQ(fallback.requests(kPlan).size(), 1);
    EXPECT_TRUE(c.requests(kPlan).isEmpty());
    EXPECT_EQ(storedServers(), QStringList{fallback.baseUrl()});
}

TEST_F(BackendFailover, HangingServerTimesOutAndFailsOver)
{
    // Nothing comes back and no error is raised, so only the time-out, 500 ms at this scale, moves
    // the request on.
    BackendStandin& a = standin("A", {"--fault", "*=hang"});
    BackendStandin& b = standin("B");
    storeServers({a.baseUrl(), b.baseUrl()});

    EXPECT_TRUE(plan().isFulfilled());
    EXPECT_EQ(b.requests(kPlan).size(), 1);
    EXPECT_EQ(storedServers(), QStringList{b.baseUrl()});
}

TEST_F(BackendFailover, RequestIsSentAtMostSixTimes)
{
    BackendStandin& a = downServer("A");
    BackendStandin& dns = resolver("D", {a.baseUrl()});
    // Stored list, discovery and built-in list all lead to the same dead server, so the list could
    // be refilled without end and only the limit on sends stops the request.
    useEndpoints({a.baseUrl()}, QStringList(6, dns.dnsUrl()));
    storeServers({a.baseUrl()});

    const JsonAnswer result = plan();
    EXPECT_TRUE(result.isRejected());
    EXPECT_FALSE(result.error.isEmpty());
    // The first send is included in the six.
    EXPECT_EQ(a.requests(kPlan).size(), 6);
}

TEST_F(BackendFailover, WildcardEntryIsServedWithTheClientId)
{
    BackendStandin& b = standin("B");
    // The wildcard sits where it cannot change where the request goes: the test never resolves names.
    const QString wildcard = QStringLiteral("https://*@127.0.0.1:%1").arg(b.port());
    storeServers({wildcard});

    EXPECT_TRUE(plan().isFulfilled());
    EXPECT_EQ(b.requests(kPlan).size(), 1);
    // The stored entry keeps its wildcard; the client ID is not written back into the list.
    EXPECT_EQ(storedServers(), QStringList{wildcard});
    EXPECT_FALSE(clientId().isEmpty());
}

TEST_F(BackendFailover, CertificateOfAnotherAuthorityOrHostFailsOverLikeADeadServer)
{
    BackendStandin& foreignAuthority = standinOfAnotherAuthority("A");
    BackendStandin& foreignHost = standinForAnotherHost("H");
    BackendStandin& good = standin("G");
    // The good server comes last, so both refusals have to be got over within one request.
    storeServers({foreignAuthority.baseUrl(), foreignHost.baseUrl(), good.baseUrl()});

    EXPECT_TRUE(plan().isFulfilled());
    EXPECT_EQ(good.requests(kPlan).size(), 1);
    // Nothing of the request reached the refused servers.
    EXPECT_TRUE(foreignAuthority.requests().isEmpty());
    EXPECT_TRUE(foreignHost.requests().isEmpty());
    EXPECT_EQ(storedServers(), QStringList{good.baseUrl()});
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(refusalLine(foreignAuthority)));
    EXPECT_TRUE(log.contains(refusalLine(foreignHost) + "The host name did not match"));
}

TEST_F(BackendFailover, RequestRefusedEverywhereEndsWithTheCertificateError)
{
    BackendStandin& foreign = standinOfAnotherAuthority("A");
    // The refill offers the same refused server and there is no resolver, so the request has
    // nowhere else to go.
    useEndpoints({foreign.baseUrl()}, {});
    storeServers({foreign.baseUrl()});

    const JsonAnswer result = plan();
    ASSERT_TRUE(result.isRejected());
    // Only the start is compared, because the reason for the refusal follows it.
    EXPECT_TRUE(result.error.startsWith(refusalLine(foreign))) << result.error.toStdString();
    EXPECT_TRUE(foreign.requests().isEmpty());
}
