// The REST client against the stand-in core, with a recorder in front that shows what was sent.

#include "core/ApiRequest.h"

#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "core/CoreHttpSession.h"
#include "CoreFakes.h"
#include "CoreTestBed.h"
#include "models/ClashConfig.h"
#include "models/ClashProviderResp.h"
#include "models/ClashProxyResp.h"
#include "models/ClashRuleProviderResp.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QUrl>

using namespace fw;
using namespace fw::test;

namespace {

// One operation: how to call it, what the core must receive, and what the caller must be told.
struct Operation
{
    const char* name;
    // Starts the operation and reports its result as text, so that results of different types fit
    // into one table.
    std::function<void(ApiRequest&, std::function<void(QString)>)> call;
    QByteArray method;
    QByteArray path;
    // The query as it goes over the wire, still percent-encoded.
    QByteArray query;
    // The expected JSON, in which PATH stands for the path of the user configuration. An empty
    // value means that neither a body nor a content type may be sent.
    QByteArray body;
    QString outcome;
};

QString boolText(bool value)
{
    return value ? "true" : "false";
}

// Gives the status code, or "none" when there was no HTTP answer to take one from.
QString statusText(const CoreReply& reply)
{
    return reply.statusCode ? QString::number(*reply.statusCode) : "none";
}

// Writes the file and returns its path. Operation and expectation each call this and must get the
// same path, which holds because both use the same name.
QString userConfig()
{
    return CoreTestBed::writeUserConfig("config");
}

// The table of operations for the test that goes through them one by one. Each row gives the call,
// then the method, path, query and body that the recorder must see, then the text that the
// completion must produce. A new operation of the client needs only a new row, as long as it sends
// exactly one request.
QList<Operation> operations()
{
    // Names are encoded in a path but not in a body: Group A becomes Group%20A, while JP/02 stays
    // as it is in the JSON. The delay of 123 is the one that SetUp hands to the core for HK 01.
    // closeAllConnections has no completion, so its row reports "sent" by itself right after the
    // call.
    return {
        {"requestConfig",
         [](ApiRequest& api, auto done) {
             api.requestConfig([done](auto c) { done("mode " + toRaw(c->mode)); });
         },
         "GET", "/configs", "", "", "mode rule"},
        {"requestConfigUpdate",
         [](ApiRequest& api, auto done) {
             api.requestConfigUpdate(userConfig(), [done](auto e) { done(e.value_or("accepted")); });
         },
         "PUT", "/configs", "", "{\"Path\":\"PATH\"}", "accepted"},
        {"requestProxyList",
         [](ApiRequest& api, auto done) {
             api.requestProxyList(
                 [done](auto l) { done(QString::number(l->proxiesMap().contains("Group A"))); });
         },
         "GET", "/proxies", "", "", "1"},
        {"requestProxyProviderList",
         [](ApiRequest& api, auto done) {
             api.requestProxyProviderList([done](auto p) { done(p->allProviders().keys().join(',')); });
         },
         "GET", "/providers/proxies", "", "", "default,inline-pool,local,sub-a,sub-b"},
        {"requestRuleProviderList",
         [](ApiRequest& api, auto done) {
             api.requestRuleProviderList([done](auto p) { done(p->allProviders.keys().join(',')); });
         },
         "GET", "/providers/rules", "", "", "ads,more"},
        {"updateProvider proxy",
         [](ApiRequest& api, auto done) {
             api.updateProvider(ProviderKind::proxy, "sub-a", [done](bool ok) { done(boolText(ok)); });
         },
         "PUT", "/providers/proxies/sub-a", "", "", "true"},
        {"updateProvider rule",
         [](ApiRequest& api, auto done) {
             api.updateProvider(ProviderKind::rule, "ads", [done](bool ok) { done(boolText(ok)); });
         },
         "PUT", "/providers/rules/ads", "", "", "true"},
        {"updateProxyGroup",
         [](ApiRequest& api, auto done) {
             api.updateProxyGroup("Group A", "JP/02",
                                  [done](const CoreReply& r) { done(boolText(r.isNoContent())); });
         },
         "PUT", "/proxies/Group%20A", "", "{\"name\":\"JP/02\"}", "true"},
        {"getProxyDelay",
         [](ApiRequest& api, auto done) {
             api.getProxyDelay("HK 01", [done](int d) { done(QString::number(d)); });
         },
         "GET", "/proxies/HK%2001/delay", "timeout=2500&url=http%3A//cp.cloudflare.com/generate_204", "",
         "123"},
        {"requestRuleList",
         [](ApiRequest& api, auto done) {
             api.requestRuleList([done](auto rules) { done(QString::number(rules.size())); });
         },
         "GET", "/rules", "", "", "1"},
        {"healthCheck",
         [](ApiRequest& api, auto done) { api.healthCheck("inline-pool", [done] { done("done"); }); }, "GET",
         "/providers/proxies/inline-pool/healthcheck", "", "", "done"},
        {"updateGEO",
         [](ApiRequest& api, auto done) { api.updateGEO([done](bool ok) { done(boolText(ok)); }); }, "POST",
         "/configs/geo", "", "", "true"},
        {"flushFakeipCache",
         [](ApiRequest& api, auto done) { api.flushFakeipCache([done](bool ok) { done(boolText(ok)); }); },
         "POST", "/cache/fakeip/flush", "", "", "true"},
        {"updateAllowLan",
         [](ApiRequest& api, auto done) {
             api.updateAllowLan(true, [done](auto r) { done(statusText(r)); });
         },
         "PATCH", "/configs", "", "{\"allow-lan\":true}", "204"},
        {"updateTun",
         [](ApiRequest& api, auto done) { api.updateTun(true, [done](auto r) { done(statusText(r)); }); },
         "PATCH", "/configs", "", "{\"tun\":{\"enable\":true}}", "204"},
        {"updateSniffing",
         [](ApiRequest& api, auto done) {
             api.updateSniffing(false, [done](auto r) { done(statusText(r)); });
         },
         "PATCH", "/configs", "", "{\"sniffing\":false}", "204"},
        {"closeAllConnections",
         [](ApiRequest& api, auto done) {
             api.closeAllConnections();
             done("sent");
         },
         "DELETE", "/connections", "", "", "sent"},
    };
}

// Runs one operation and waits for its completion (or, when it has none, for its request).
QString run(ApiRequest& api, const std::function<void(ApiRequest&, std::function<void(QString)>)>& call)
{
    // Optional, so that a completion with an empty text can be told from no completion.
    std::optional<QString> outcome;
    call(api, [&outcome](QString text) { outcome = text; });
    // The result of the wait is not needed: if it runs out, the value is still unset and the text
    // below says so. A call that reports at once, like the one for closeAllConnections, does not
    // wait here at all, so its request may still be on the way.
    waitUntil([&outcome] { return outcome.has_value(); });
    return outcome.value_or("no completion");
}

// Puts a real client in front of a started core. Members are destroyed in reverse order, so the
// client goes before the bed it talks to, and the bed before the fakes and the recorded notices.
class ApiRequestAgainstCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shared backend is a plain pointer to a member of the fixture, which is why TearDown
        // clears it before the member is destroyed.
        NoticeBackend::setShared(&notices);
        // When this fails, googletest skips the body of the test, so no case runs against a core
        // that did not start.
        ASSERT_TRUE(bed.start(CoreTestBed::defaultConfig(), {{"FW_CORE_DELAYS", R"({"HK 01": 123})"}}));
        bed.useCore();
    }
    void TearDown() override { NoticeBackend::setShared(nullptr); }

    RecordingNoticeBackend notices;
    InstalledCoreFakes fakes;
    CoreTestBed bed;
    ApiRequest api;
};

} // namespace

TEST_F(ApiRequestAgainstCore, EveryOperationSendsItsRequestAndJudgesTheAnswer)
{
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.name);
        // Forgets the previous operation's request, so that the first one recorded belongs to this
        // row.
        bed.recorder().clear();
        EXPECT_EQ(run(api, operation.call), operation.outcome);
        // Needed although run has returned, because an operation without a completion can report
        // before its request arrives.
        ASSERT_TRUE(bed.recorder().waitForRequests(1));
        const auto request = bed.recorder().requests().first();
        // An operation that sent its request twice would fail here.
        EXPECT_EQ(bed.recorder().requests().size(), 1);
        EXPECT_EQ(request.method, operation.method);
        EXPECT_EQ(request.path(), operation.path);
        EXPECT_EQ(request.query(), operation.query);
        EXPECT_EQ(request.headers.value("authorization"), "Bearer test-secret");
        QByteArray body = operation.body;
        // Only the body of requestConfigUpdate contains PATH; the other bodies pass through
        // unchanged.
        body.replace("PATH", userConfig().toUtf8());
        // Compared as parsed documents, so the order of keys and the spacing do not matter.
        EXPECT_EQ(QJsonDocument::fromJson(request.body), QJsonDocument::fromJson(body))
            << request.body.constData();
        // Checked separately, because an empty body and a body that is not valid JSON both parse
        // to a null document and would count as equal above.
        EXPECT_EQ(request.body.isEmpty(), body.isEmpty());
        EXPECT_EQ(request.headers.contains("content-type"), !body.isEmpty());
        if (!body.isEmpty()) {
            EXPECT_EQ(request.headers.value("content-type"), "application/json");
        }
    }
}

TEST_F(ApiRequestAgainstCore, RefusalsOfTheCoreAreJudgedAsFailures)
{
    struct Case
    {
        const char* name;
        std::function<void(ApiRequest&, std::function<void(QString)>)> call;
        QString outcome;
    };
    // The list is opened and never closed, so the file exists but does not parse as YAML.
    const QString broken = CoreTestBed::writeUserConfig("broken", "proxies: [\n");
    const QList<Case> cases{
        {"a relative path",
         [](ApiRequest& a, auto done) {
             // The completion carries an optional error, so "none" would mean that the update was
             // accepted.
             a.requestConfigUpdate("config.yaml", [done](auto e) { done(e.value_or("none")); });
         },
         "path is not a absolute path"},
        {"a file the core cannot read",
         [broken](ApiRequest& a, auto done) {
             a.requestConfigUpdate(broken, [done](auto e) { done(e.value_or("none")); });
         },
         "<core message>"},
        {"an unknown provider",
         [](ApiRequest& a, auto done) {
             a.updateProvider(ProviderKind::proxy, "nope", [done](bool ok) { done(boolText(ok)); });
         },
         "false"},
        {"a member outside the group",
         [](ApiRequest& a, auto done) {
             // The group exists but has no such member, which gives 400; the next row names a
             // group that does not exist and gets 404. Both codes reach the caller unchanged.
             a.updateProxyGroup("Group A", "🇺🇸 US", [done](const CoreReply& r) { done(statusText(r)); });
         },
         "400"},
        {"an unknown group",
         [](ApiRequest& a, auto done) {
             a.updateProxyGroup("Nope", "HK 01", [done](const CoreReply& r) { done(statusText(r)); });
         },
         "404"},
        {"a delay test of an unknown node",
         [](ApiRequest& a, auto done) {
             // A failed measurement is reported as a delay of 0, so a caller cannot tell the
             // reason from the number.
             a.getProxyDelay("nope", [done](int d) { done(QString::number(d)); });
         },
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString outcome = run(api, c.call);
        // This marker stands for a text that the core words itself. The test asks only that some
        // error came, that it is not the "none" of an accepted update, and that it is not the
        // client's own general failure text.
        if (c.outcome == "<core message>") {
            EXPECT_FALSE(outcome.isEmpty() || outcome == "none" ||
                         outcome == ApiRequest::kConfigUpdateFailure)
                << outcome.toStdString();
        } else {
            EXPECT_EQ(outcome, c.outcome);
        }
    }
    // An update of a provider logs one line when it starts and another when it fails, and both
    // name the provider.
    const QStringList lines = loggedLines();
    EXPECT_TRUE(lines.contains(
        "[info] ApiRequest.cpp requestConfigUpdate(configPath:callback:) path is not a absolute path"));
    EXPECT_TRUE(lines.contains(
        "[info] ApiRequest.cpp updateProvider(for:name:completeHandler:) Update Proxy Provider nope"));
    EXPECT_TRUE(lines.contains(
        "[info] ApiRequest.cpp updateProvider(for:name:completeHandler:) Update Proxy Provider nope failed"));
}

TEST_F(ApiRequestAgainstCore, AWrongSecretFailsEveryCallAndRaisesTheErrorNotice)
{
    // The core counts as running, so requests do reach it and are refused there. That differs from
    // the case where it is marked as not running and nothing is sent.
    bed.useCore(true, "wrong");
    bool called = false;
    // A failed requestConfig does not call its completion, so the only trace in this test is a
    // flag that must stay false.
    api.requestConfig([&called](auto) { called = true; });
    // The reason given by the core reaches the caller here, while the flush below reduces the same
    // refusal to false.
    EXPECT_EQ(run(api,
                  [](ApiRequest& a, auto done) {
                      a.requestConfigUpdate(userConfig(), [done](auto e) { done(e.value_or("none")); });
                  }),
              "Unauthorized");
    EXPECT_EQ(run(api, [](ApiRequest& a,
                          auto done) { a.flushFakeipCache([done](bool ok) { done(boolText(ok)); }); }),
              "false");
    // The notice may come later than the completions, so it has to be waited for.
    ASSERT_TRUE(waitUntil([this] { return notices.added().size() == 1; }));
    // Read only after two later calls have completed and the notice is in, which gave an unwanted
    // completion time to arrive.
    EXPECT_FALSE(called);
    EXPECT_EQ(notices.added().first().title, "Error");
    ASSERT_FALSE(bed.recorder().requests().isEmpty());
    EXPECT_EQ(bed.recorder().requests().first().headers.value("authorization"), "Bearer wrong");
}

TEST_F(ApiRequestAgainstCore, NoSecretSendsNoAuthorizationAndTheOverrideSecretWins)
{
    // With an empty secret the header must be missing altogether, not sent as Bearer with nothing
    // after it.
    bed.useCore(true, "");
    // The outcome is ignored, since only the recorded headers matter for this request.
    run(api, [](ApiRequest& a, auto done) { a.flushFakeipCache([done](bool ok) { done(boolText(ok)); }); });
    ASSERT_EQ(bed.recorder().requests().size(), 1);
    EXPECT_FALSE(bed.recorder().requests().first().headers.contains("authorization"));

    // The override secret counts even without an override address.
    ConfigManager::shared().setOverrideSecret(QString("test-secret"));
    EXPECT_EQ(run(api, [](ApiRequest& a,
                          auto done) { a.flushFakeipCache([done](bool ok) { done(boolText(ok)); }); }),
              "true");
    EXPECT_EQ(bed.recorder().requests().last().headers.value("authorization"), "Bearer test-secret");

    // The override address takes every request to that controller.
    ConfigManager::shared().setOverrideApiURL(QUrl(bed.core().baseUrl()));
    bed.recorder().clear();
    EXPECT_EQ(run(api, [](ApiRequest& a,
                          auto done) { a.flushFakeipCache([done](bool ok) { done(boolText(ok)); }); }),
              "true");
    EXPECT_TRUE(bed.recorder().requests().isEmpty());
}

// Each name must stay one segment of the path. A name that could add a segment, start a query or
// step upwards would send the request to another route of the core.
TEST_F(ApiRequestAgainstCore, NamesArePercentEncodedAndCannotLeaveTheirSegment)
{
    struct Case
    {
        QString name;
        QByteArray path;
    };
    // The name is encoded byte by byte from its UTF-8 form: each of the two code points of the
    // flag gives four bytes, and the space gives %20. Left as they are, the slash would split the
    // segment, the question mark would start a query and the hash sign a fragment. The percent
    // sign itself becomes %25, so decoding returns the same name.
    const QList<Case> cases{
        {"🇺🇸 US", "/proxies/%F0%9F%87%BA%F0%9F%87%B8%20US/delay"},
        {"JP/02", "/proxies/JP%2F02/delay"},
        {"a?b#c%", "/proxies/a%3Fb%23c%25/delay"},
    };
    for (const Case& c : cases) {
        bed.recorder().clear();
        // The outcome is not looked at, since some of these names are no nodes of the core and
        // only the path that was sent counts.
        run(api, [&c](ApiRequest& a, auto done) {
            a.getProxyDelay(c.name, [done](int d) { done(QString::number(d)); });
        });
        ASSERT_TRUE(bed.recorder().waitForRequests(1));
        EXPECT_EQ(bed.recorder().requests().first().path(), c.path);
    }
    // The provider update encodes its name too, so a name cannot reach another route.
    bed.recorder().clear();
    run(api, [](ApiRequest& a, auto done) {
        a.updateProvider(ProviderKind::proxy, "../../configs", [done](bool ok) { done(boolText(ok)); });
    });
    ASSERT_EQ(bed.recorder().requests().size(), 1);
    // The dots stay but the slashes become %2F, so the whole name is one segment and no longer
    // steps upwards.
    EXPECT_EQ(bed.recorder().requests().first().path(), "/providers/proxies/..%2F..%2Fconfigs");

    // A name that is a step upwards never leaves the process.
    bed.recorder().clear();
    // Encoding cannot help with these two, because dots are left as they are and a segment made
    // only of one or two dots is resolved away in a URL. The client therefore refuses them and
    // reports kInvalidName through the normal completion.
    for (const QString& name : {QString(".."), QString(".")}) {
        EXPECT_EQ(run(api,
                      [&name](ApiRequest& a, auto done) {
                          a.updateProxyGroup(name, "HK 01",
                                             [done](const CoreReply& r) { done(r.errorText); });
                      }),
                  ApiRequest::kInvalidName);
    }
    EXPECT_TRUE(bed.recorder().requests().isEmpty());
}

TEST_F(ApiRequestAgainstCore, TheGlobalModeSendsEverySelectionToTheGlobalGroup)
{
    // In this mode the group that the caller names is replaced: the call says Group A and the
    // request goes to GLOBAL.
    fakes.store.mode = "Global";
    EXPECT_EQ(run(api,
                  [](ApiRequest& a, auto done) {
                      a.updateProxyGroup("Group A", "JP/02",
                                         [done](const CoreReply& r) { done(statusText(r)); });
                  }),
              "204");
    // Needs no wait, because the 204 already came back through the recorder.
    EXPECT_EQ(bed.recorder().requests().first().path(), "/proxies/GLOBAL");
}

TEST_F(ApiRequestAgainstCore, TheMergedListHoldsTheProvidersProxies)
{
    const QString merged = run(api, [](ApiRequest& a, auto done) {
        a.requestMergedProxyList([done](std::shared_ptr<ClashProxyResp> list) {
            // The list may be null, so that is checked before looking for pool-a; a null list
            // reads as not merged.
            done(list && list->proxiesMap().contains("pool-a") ? "merged" : "not merged");
        });
    });
    EXPECT_EQ(merged, "merged");
    // Sorted, because the two lists may be asked for in either order and the test fixes only which
    // requests are made.
    auto lines = bed.recorder().lines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<QByteArray>{"GET /providers/proxies", "GET /proxies"}));
}

TEST_F(ApiRequestAgainstCore, UpdatingAllProvidersTakesTheHttpProxyProvidersOrEveryRuleProvider)
{
    // The completion receives the number of failed updates, so 0 means that none failed.
    EXPECT_EQ(run(api,
                  [](ApiRequest& a, auto done) {
                      a.updateAllProviders(ProviderKind::proxy,
                                           [done](int failed) { done(QString::number(failed)); });
                  }),
              "0");
    auto lines = bed.recorder().lines();
    std::sort(lines.begin(), lines.end());
    // The core lists default, inline-pool, local, sub-a and sub-b, but only the last two are
    // updated. The list is fetched first, since the names come from it.
    EXPECT_EQ(lines, (QList<QByteArray>{"GET /providers/proxies", "PUT /providers/proxies/sub-a",
                                        "PUT /providers/proxies/sub-b"}));

    bed.recorder().clear();
    EXPECT_EQ(run(api,
                  [](ApiRequest& a, auto done) {
                      a.updateAllProviders(ProviderKind::rule,
                                           [done](int failed) { done(QString::number(failed)); });
                  }),
              "0");
    lines = bed.recorder().lines();
    std::sort(lines.begin(), lines.end());
    // Rule providers are not filtered: ads and more are the whole list, and both are updated.
    EXPECT_EQ(lines, (QList<QByteArray>{"GET /providers/rules", "PUT /providers/rules/ads",
                                        "PUT /providers/rules/more"}));
}

// Does not use the fixture, whose SetUp would already have started a core without the failure
// setting.
TEST(ApiRequestFailingCore, FailedProviderUpdatesAreCounted)
{
    InstalledCoreFakes fakes;
    CoreTestBed bed;
    ASSERT_TRUE(bed.start(CoreTestBed::defaultConfig(), {{"FW_CORE_FAIL_PROVIDER_UPDATE", "1"}}));
    bed.useCore();
    ApiRequest api;
    // The result is 2 because the updates of sub-a and sub-b both fail; the first failure does not
    // stop the other update.
    EXPECT_EQ(run(api,
                  [](ApiRequest& a, auto done) {
                      a.updateAllProviders(ProviderKind::proxy,
                                           [done](int failed) { done(QString::number(failed)); });
                  }),
              "2");
}

// Fixes what each operation reports when there is no core to ask. Callers rely on this: most
// completions still come, with an empty or failed result, while those of requestConfig and
// requestRuleList stay away.
TEST_F(ApiRequestAgainstCore, WhileTheCoreIsNotRunningNothingReachesIt)
{
    bed.useCore(false);
    QStringList outcomes;
    bool configCalled = false;
    bool rulesCalled = false;
    // Collects the texts in the order in which the completions happen to arrive.
    auto note = [&outcomes](QString text) { outcomes << text; };
    api.requestConfig([&configCalled](auto) { configCalled = true; });
    api.requestConfigUpdate(userConfig(), [note](auto e) { note(e.value_or("none")); });
    api.requestProxyList([note](auto l) { note("proxies " + QString::number(l->proxies().size())); });
    api.requestProxyProviderList(
        [note](auto p) { note("providers " + QString::number(p->allProviders().size())); });
    api.requestRuleProviderList(
        [note](auto p) { note("rule providers " + QString::number(p->allProviders.size())); });
    api.requestMergedProxyList(
        [note](auto l) { note(l ? "merged " + QString::number(l->proxies().size()) : "none"); });
    api.updateProvider(ProviderKind::proxy, "sub-a", [note](bool ok) { note(boolText(ok)); });
    api.updateAllProviders(ProviderKind::proxy,
                           [note](int failed) { note("failed " + QString::number(failed)); });
    api.updateProxyGroup("Proxy", "HK 01", [note](const CoreReply& r) { note(statusText(r)); });
    api.getProxyDelay("HK 01", [note](int d) { note("delay " + QString::number(d)); });
    api.requestRuleList([&rulesCalled](auto) { rulesCalled = true; });
    api.healthCheck("inline-pool", [note] { note("health"); });
    api.updateGEO([note](bool ok) { note("geo " + boolText(ok)); });
    api.flushFakeipCache([note](bool ok) { note("flush " + boolText(ok)); });
    api.updateTun(true, [note](auto r) { note("tun " + statusText(r)); });
    api.closeAllConnections();
    // Sixteen calls are made and thirteen report: requestConfig and requestRuleList never complete
    // here, and closeAllConnections has no completion. A call added above must be counted here and
    // listed below.
    ASSERT_TRUE(waitUntil([&outcomes] { return outcomes.size() == 13; }))
        << outcomes.join(" | ").toStdString();
    // The bare "false" comes from updateProvider and the bare "none" from updateProxyGroup, which
    // got no status. The merged list is an empty list and not null. "failed 0" does not mean
    // success: with no provider list there was nothing to update, so nothing could fail.
    QStringList expected{ApiRequest::kConfigUpdateFailure,
                         "proxies 0",
                         "providers 0",
                         "rule providers 0",
                         "false",
                         "none",
                         "delay 0",
                         "health",
                         "geo false",
                         "flush false",
                         "tun none",
                         "merged 0",
                         "failed 0"};
    // Both sides are sorted, so the order is left open, but a missing, extra or repeated
    // completion still fails the comparison.
    outcomes.sort();
    expected.sort();
    EXPECT_EQ(outcomes, expected);
    // Everything queued has run and nothing is on the wire: the completions that never come have had
    // every chance.
    ASSERT_TRUE(CoreTestBed::requestsSettled(api));
    EXPECT_FALSE(configCalled);
    EXPECT_FALSE(rulesCalled);
    EXPECT_TRUE(bed.recorder().requests().isEmpty());
    // Besides sending no request, the client must not hold a connection open either.
    EXPECT_EQ(bed.recorder().openConnections(), 0);
    // The completion of a health check carries no result and comes after a failure too, so the log
    // is where this failure shows.
    EXPECT_TRUE(loggedLines().contains(
        "[info] ApiRequest.cpp healthCheck(proxy:completeHandler:) HeathCheck for inline-pool failed:-1"));
}
