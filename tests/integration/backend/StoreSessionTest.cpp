#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "backend/SessionToken.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kEmail = "ann@example.com";
// Given to the server as the account's token and stored as the client's session, so the two sides
// agree unless a case replaces the stored one.
constexpr auto kToken = "tok-ann-0001";
// Fail-over waits of seconds shrink to a tenth: the 5 s request time-out keeps room for a TLS handshake
// on a busy machine.
constexpr double kTimeScale = 0.1;

// What the store held when a refresh returned to its caller.
struct Returned
{
    // The fields are copies, so they keep the state at the return even after the queued node list
    // has changed the store.
    SessionResult result;
    ServerRows servers;
    QStringList outboundTags;
    std::optional<QString> currentRegion;
    bool isFirstLoading = false;
};

class StoreSession : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        Clock::setScaleForTesting(kTimeScale);
        server = &standin(
            "A", {"--user", QStringLiteral("%1:pw:%2").arg(kEmail, kToken), "--regions", "us,hk,jp"});
        storeServers({server->baseUrl()});
        SessionToken::store(kToken);
        // Built last, once the server address, the token and the time scale are in place.
        store = std::make_unique<LumoStore>();
    }

    void TearDown() override
    {
        // The store goes first, while the server and the settings that the bed looks after still
        // exist.
        store.reset();
        BackendTestBed::TearDown();
    }

    // Runs one refresh to its end and returns its result together with a copy of the store taken
    // at that moment.
    Returned refresh()
    {
        // The coroutine captures nothing and takes the store as a parameter, because captures live
        // in the lambda object and not in the coroutine's frame.
        auto task = [](LumoStore& store) -> QCoro::Task<Returned> {
            const SessionResult result = co_await store.sessionRefresh().fetch();
            // Nothing is awaited between the end of the fetch and this copy, so queued work cannot
            // slip in and the copy shows just what the refresh itself had set.
            co_return Returned{result, store.servers(), store.outboundTags(), store.currentRegion(),
                               store.isFirstLoading()};
        };
        return QCoro::waitFor(task(*store));
    }

    // Waits for the node list that a handled refresh queues.
    bool serversArrive() const
    {
        // Tags, rows and selection change together, so waiting for the tags is enough for all
        // three. A list that is already filled ends the wait at once.
        return waitUntil([this] { return !store->outboundTags().isEmpty(); });
    }

    BackendStandin* server = nullptr;
    std::unique_ptr<LumoStore> store;
};

} // namespace

TEST_F(StoreSession, HandledSessionFillsTheStore)
{
    const Returned returned = refresh();
    EXPECT_EQ(returned.result, SessionResult::handled());
    // Set before the refresh returned.
    EXPECT_EQ(returned.currentRegion, QStringLiteral("us"));
    EXPECT_TRUE(returned.isFirstLoading);
    EXPECT_EQ(store->account().email, kEmail);
    EXPECT_TRUE(store->account().is_vip);
    EXPECT_EQ(store->regionList(), QStringList({"us", "hk", "jp"}));
    EXPECT_EQ(store->nodeNameDict().value("US-01"), "United States 1");
    EXPECT_EQ(store->nodeNameDict().value("Auto"), "Automatic");
    // The region is written to the settings as well as to the store.
    EXPECT_EQ(SettingsStore::standard().object("currentRegion"), QVariant("us"));

    // The node list lands after the refresh has returned.
    EXPECT_TRUE(returned.servers.isEmpty());
    EXPECT_TRUE(returned.outboundTags.isEmpty());
    ASSERT_TRUE(serversArrive());
    EXPECT_EQ(store->outboundTags(), QStringList({"Auto", "US-01", "US-02", "US-03"}));
    const ServerRows expected{{"Auto", {"Auto", "url-test", 0}},
                              {"US-01", {"US-01", "ss", 0}},
                              {"US-02", {"US-02", "trojan", 0}},
                              {"US-03", {"US-03", "vmess", 0}}};
    EXPECT_EQ(store->servers(), expected);
    EXPECT_EQ(store->currentGroupTag(), "Proxy");
    EXPECT_EQ(store->currentServerTag(), "Auto");
    EXPECT_EQ(SettingsStore::standard().object("currentGroupTag"), QVariant("Proxy"));
    EXPECT_EQ(SettingsStore::standard().object("currentServerTag"), QVariant("Auto"));
    EXPECT_TRUE(store->hasSelectedNode());
}

TEST_F(StoreSession, TheSessionsMembersAreAnnouncedTogether)
{
    QStringList seen;
    const auto record = [this, &seen] {
        seen << store->currentRegion().value_or("-") + "|" + store->account().email + "|" +
                    QString::number(store->regionList().size()) + "|" + (store->isFirstLoading() ? "1" : "0");
    };
    for (const auto signal :
         {&LumoStore::currentRegionChanged, &LumoStore::nodeNameDictChanged, &LumoStore::accountChanged,
          &LumoStore::regionListChanged, &LumoStore::isFirstLoadingChanged})
        QObject::connect(store.get(), signal, record);
    ASSERT_TRUE(refresh().result.ok);
    // Five signals must note the same finished state. If a signal were sent before the last member
    // was set, its entry would show an old value such as - or 0.
    EXPECT_EQ(seen, QStringList(5, QStringLiteral("us|ann@example.com|3|1")));
}

TEST_F(StoreSession, SelectedRegionTravelsWithTheRequest)
{
    store->setSelectedRegion(QStringLiteral("jp"));
    EXPECT_TRUE(refresh().result.ok);
    const QJsonObject request = server->requests("/client/v1/session").last().toObject();
    EXPECT_EQ(request.value("query").toString(), "region=jp");
    // The region goes in the query and the session token in a header of its own.
    EXPECT_EQ(request.value("headers").toObject().value("token").toString(), kToken);
    EXPECT_EQ(store->currentRegion(), QStringLiteral("jp"));
    ASSERT_TRUE(serversArrive());
    // The node list follows the chosen region too, not only the region name in the store.
    EXPECT_EQ(store->outboundTags(), QStringList({"Auto", "JP-01", "JP-02", "JP-03"}));
}

TEST_F(StoreSession, TheNodeListAndTheSelectionChangeTogether)
{
    QList<QPair<QString, int>> seen;
    const auto record = [this, &seen] {
        seen.append({store->currentServerTag(), int(store->servers().size())});
    };
    QObject::connect(store.get(), &LumoStore::currentServerTagChanged, record);
    QObject::connect(store.get(), &LumoStore::serversChanged, record);
    QObject::connect(store.get(), &LumoStore::outboundTagsChanged, record);
    ASSERT_TRUE(refresh().result.ok);
    ASSERT_TRUE(serversArrive());
    // Three signals, each seeing the selection Auto and four rows; a signal sent halfway through
    // would note an empty tag or no rows.
    const QList<QPair<QString, int>> expected(3, {QStringLiteral("Auto"), 4});
    EXPECT_EQ(seen, expected);
}

TEST_F(StoreSession, RefusalsAndMissingAnswersLeaveTheStoreAlone)
{
    struct Row
    {
        const char* name;
        // Puts the token or the server into the state that the row is about, just before its
        // refresh.
        std::function<void()> arrange;
        SessionResult expected;
    };
    // A 500 with a JSON error passes its code and message on, whereas a 500 with an HTML page
    // counts as no answer at all, the same as a dropped connection.
    const Row rows[] = {
        {"unknown token", [] { SessionToken::store("tok-unknown"); },
         SessionResult{false, 403, QStringLiteral("This session has ended. Please sign in again.")}},
        {"server failure", [this] { server->setFault("/client/v1/session", "status", -1, 0, 500); },
         SessionResult{false, 500, QStringLiteral("Injected failure")}},
        {"an HTML page", [this] { server->setFault("/client/v1/session", "html", -1, 0, 500); },
         SessionResult::noAnswer()},
        {"no answer", [this] { server->setFault("/client/v1/session", "drop"); }, SessionResult::noAnswer()},
    };
    // These values differ from what a handled session would bring, so any write by a failed
    // refresh would show.
    store->setCurrentRegion(QStringLiteral("hk"));
    store->setRegionList({"hk"});
    store->setServers({{"HK-01", {"HK-01", "ss", 40}}});
    store->setOutboundTags({"HK-01"});
    store->setAccount({"old@example.com", true, 1, true, "2030-01-01", false});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a valid token and no faults. The first row replaces the token, and
        // faults set with a count of -1 would otherwise stay on for the rows after them.
        SessionToken::store(kToken);
        server->control("DELETE", "/control/faults");
        row.arrange();
        QSignalSpy changed(store.get(), &LumoStore::changed);
        const Returned returned = refresh();
        EXPECT_EQ(returned.result, row.expected);
        // Lets queued changes run before the count is read, because the store does part of its
        // work after a refresh has returned.
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(store->currentRegion(), QStringLiteral("hk"));
        EXPECT_EQ(store->outboundTags(), QStringList({"HK-01"}));
        EXPECT_EQ(store->account().email, "old@example.com");
        EXPECT_FALSE(store->isFirstLoading());
    }
}

TEST_F(StoreSession, ARefreshReplacedByANewerOneReportsTheNewerOutcome)
{
    // The fault has a count of 1, so it delays the older request and leaves the newer one alone.
    server->setFault("/client/v1/session", "slow", 1, 2000);
    std::optional<SessionResult> older;
    std::optional<SessionResult> newer;
    auto run = [](LumoStore& store, std::optional<SessionResult>& into) -> QCoro::Task<> {
        into = co_await store.sessionRefresh().fetch();
    };
    auto first = run(*store, older);
    // The newer refresh may start only when the older request has reached the server; otherwise
    // the newer one could meet the delay instead.
    ASSERT_TRUE(waitUntil([this] { return server->requests("/client/v1/session").size() == 1; }));
    auto second = run(*store, newer);
    // The optionals tell a refresh that has not finished from one that finished with a failure.
    ASSERT_TRUE(waitUntil([&] { return older && newer; }));
    EXPECT_EQ(*newer, SessionResult::handled());
    // Not a network failure: the older refresh waited for the newer one and reports its outcome.
    EXPECT_EQ(*older, SessionResult::handled());
    EXPECT_TRUE(serversArrive());
}
