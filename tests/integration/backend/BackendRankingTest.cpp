#include "backend/DoHService.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTask>

using namespace fw;
using namespace fw::test;

namespace {

// The 5 s ping time-outs take 1 s.
constexpr double kTimeScale = 0.2;
constexpr auto kPing = "/client/v1/ping";

class BackendRanking : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        Clock::setScaleForTesting(kTimeScale);
    }

    // The ranked list, and how often the completion ran.
    QStringList rank(const QStringList& entries, int* calls = nullptr)
    {
        QStringList ranked;
        int count = 0;
        // The completion writes to locals by reference, which is sound because waitFor does not
        // return before the coroutine has ended.
        QCoro::waitFor(DoHService::checkServers(entries, [&](QStringList list) {
            ranked = list;
            ++count;
        }));
        if (calls)
            *calls = count;
        return ranked;
    }
};

} // namespace

TEST_F(BackendRanking, UnusableServersAreDroppedAndTheRestSortedByLatency)
{
    BackendStandin& fast = standin("A");
    BackendStandin& down = standin("B", {"--fault", "*=drop"});
    // A fault is written as path=mode:value; this one delays each ping answer by 200 ms.
    BackendStandin& slow = standin("C", {"--fault", QStringLiteral("%1=slow:200").arg(kPing)});
    BackendStandin& hanging = standin("D", {"--fault", QStringLiteral("%1=hang").arg(kPing)});
    BackendStandin& failing = standin("E", {"--fault", QStringLiteral("%1=status:503").arg(kPing)});

    int calls = 0;
    // The slow server is listed first and the fast one last, so the expected order cannot come
    // from the input.
    const QStringList ranked =
        rank({slow.baseUrl(), down.baseUrl(), hanging.baseUrl(), failing.baseUrl(), fast.baseUrl()}, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranked, (QStringList{fast.baseUrl(), slow.baseUrl()}));
    EXPECT_EQ(fast.requests(kPing).size(), DoHService::kPingProbeCount);
    // A server that never answers still gets its full number of probes.
    EXPECT_EQ(hanging.requests(kPing).size(), DoHService::kPingProbeCount);
}

TEST_F(BackendRanking, ServersWhoseCertificatesAreRefusedAreLeftOut)
{
    BackendStandin& foreignAuthority = standinOfAnotherAuthority("A");
    BackendStandin& foreignHost = standinForAnotherHost("H");
    BackendStandin& good = standin("G");
    EXPECT_EQ(rank({foreignAuthority.baseUrl(), foreignHost.baseUrl(), good.baseUrl()}),
              QStringList{good.baseUrl()});
    EXPECT_TRUE(foreignAuthority.requests().isEmpty());
    EXPECT_TRUE(foreignHost.requests().isEmpty());
}

TEST_F(BackendRanking, ServerThatLosesSomeProbesStays)
{
    BackendStandin& flaky = standin("F");
    // The fault covers two pings only, so the third of the three probes is answered, and that is
    // enough to stay in the list.
    flaky.setFault(kPing, "hang", 2);
    EXPECT_EQ(rank({flaky.baseUrl()}), QStringList{flaky.baseUrl()});
    EXPECT_EQ(flaky.requests(kPing).size(), 3);
}

TEST_F(BackendRanking, WildcardIsReplacedInWhatIsPingedAndHandedOver)
{
    BackendStandin& server = standin("W");
    const QString entry = QStringLiteral("https://*@127.0.0.1:%1").arg(server.port());
    const QString id = clientId();
    ASSERT_FALSE(id.isEmpty());
    // Unlike the stored list, the ranked one carries the client ID in place of the asterisk.
    EXPECT_EQ(rank({entry}),
              QStringList{QStringLiteral("https://%1@127.0.0.1:%2").arg(id).arg(server.port())});
}

TEST_F(BackendRanking, NothingToRankStillCompletesOnce)
{
    int calls = 0;
    EXPECT_TRUE(rank({}, &calls).isEmpty());
    EXPECT_EQ(calls, 1);

    // Without a client ID no entry can be formed, so none is pinged.
    BackendStandin& server = standin("N");
    // Reading an ID and saving a new one both have to fail, or the client could still come by one.
    keychain.failReads = KeychainStatus::unavailable;
    keychain.failAdds = KeychainStatus::unavailable;
    keychain.failWrites = KeychainStatus::unavailable;
    EXPECT_TRUE(rank({server.baseUrl()}, &calls).isEmpty());
    // rank() overwrites the count instead of adding to it, so 1 stands for this run alone.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(server.requests().isEmpty());
}
