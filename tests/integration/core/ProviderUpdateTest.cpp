// The provider-update menu action through the core control's REST client against the stand-in core,
// and the stand-in's per-provider update failures it relies on.

#include "core/CoreControlActions.h"
#include "CoreTestBed.h"
#include "models/ClashProxyResp.h"
#include "StandinCoreProcess.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"
#include "system/control/CoreActions.h"
#include "system/control/MenuItemFactory.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace fw;
using namespace fw::test;

namespace {

// Two proxy providers fetched over HTTP and one read from a file (the core adds the Compatible
// "default"); one rule provider of each vehicle.
QByteArray providerConfig()
{
    // The trailing port 0 lets the system pick a free controller port, so parallel runs don't
    // collide. The provider names are repeated in the expected PUT lines and in the failure lists
    // below, so a rename here has to be carried through to them. Everything between the raw
    // string's delimiters is YAML, indentation included.
    return R"(external-controller: 127.0.0.1:0
secret: "test-secret"
mixed-port: 0
proxy-providers:
  sub-a: {type: http, url: "http://sub.example.invalid/a", path: ./providers/a.yaml, interval: 3600}
  sub-b: {type: http, url: "http://sub.example.invalid/b", path: ./providers/b.yaml, interval: 3600}
  local: {type: file, path: ./providers/local.yaml}
rule-providers:
  remote-rules: {type: http, behavior: domain, url: "http://rules.example.invalid/r", path: ./rules/r.yaml, interval: 3600}
  local-rules: {type: file, behavior: domain, path: ./rules/local.yaml}
  ads: {type: inline, behavior: domain, payload: [ads.example.com]}
rules:
  - MATCH,DIRECT
)";
}

// The value is read as a JSON array of provider names. One array serves both kinds: the first test
// below names a proxy provider and a rule provider in it together.
const QString kFailNames = QStringLiteral("FW_CORE_FAIL_PROVIDER_UPDATE_NAMES");

// One update request straight to the stand-in and its status.
int updateStatus(StandinCoreProcess& core, const QString& kind, const QString& name)
{
    // The kind is the path segment, "proxies" or "rules". The name is joined in unescaped, which
    // suits the plain names of providerConfig(); a name with a slash would add a path segment.
    return core.request("PUT", "/providers/" + kind + "/" + name, CoreTestBed::kSecret).status;
}

// One row of the parameterised test: the tag and the failure list are the input, the remaining
// fields below them are what the action must produce.
struct ActionCase
{
    // Becomes the last part of the GoogleTest name, so it may hold letters, digits and underscores
    // and has to be unique among the rows.
    const char* name;
    // Passed to the action as it is: the rows with 1 expect proxy provider updates, those with 0
    // rule provider updates.
    int tag;
    // The stand-in's FW_CORE_FAIL_PROVIDER_UPDATE_NAMES; empty: every update succeeds.
    QString failing;
    // The expected request lines in ascending byte order, because updatesSent() sorts what it
    // recorded before the two lists are compared.
    QList<QByteArray> updates;
    QString title;
    // The count written to the log. The notice has its own wording for it: 0 goes with "Success",
    // 2 with "2 failed".
    int failed;
    QString noticeText;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ActionCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProviderUpdateAction : public testing::TestWithParam<ActionCase>
{
protected:
    // The order matters: the environment is complete before the core starts, since a process
    // receives it at launch, and the recording backend and the core actions are in place before
    // the test body triggers the menu action.
    void SetUp() override
    {
        QMap<QString, QString> environment;
        if (!GetParam().failing.isEmpty())
            environment.insert(kFailNames, GetParam().failing);
        ASSERT_TRUE(bed.start(providerConfig(), environment)) << bed.core().output().toStdString();
        bed.useCore();
        NoticeBackend::setShared(&notices);
        CoreControlActions::installShared();
    }
    void TearDown() override
    {
        // The notices object is a member of this fixture and dies with it, so the shared pointer
        // to it has to be withdrawn here. TearDown also runs when an ASSERT in SetUp failed.
        CoreActions::setShared(nullptr);
        NoticeBackend::setShared(nullptr);
    }

    QList<QByteArray> updatesSent()
    {
        QList<QByteArray> lines = bed.recorder().lines();
        // The action also causes other requests, such as the proxy list read afterwards, so lines
        // of other methods are dropped. Sorting then makes the comparison independent of the order
        // in which the updates reached the core.
        lines.removeIf([](const QByteArray& line) { return !line.startsWith("PUT "); });
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    CoreTestBed bed;
    RecordingNoticeBackend notices;
};

} // namespace

TEST(StandinCoreProviderFailures, OnlyTheNamedProvidersFailTheirUpdate)
{
    StandinCoreProcess core;
    // Names one provider of each kind, so the table below sees a refused and an accepted update
    // under both paths.
    core.setEnvironment(kFailNames, R"(["sub-b", "local-rules"])");
    ASSERT_TRUE(core.start(core.writeFile("config.yaml", providerConfig()))) << core.output().toStdString();

    struct Case
    {
        const char* kind;
        const char* name;
        int status;
    };
    for (const Case& c :
         {Case{"proxies", "sub-a", 204}, Case{"proxies", "sub-b", 503}, Case{"proxies", "local", 204},
          Case{"rules", "remote-rules", 204}, Case{"rules", "local-rules", 503}, Case{"rules", "ads", 204}})
        EXPECT_EQ(updateStatus(core, c.kind, c.name), c.status) << c.kind << '/' << c.name;

    // Asked once more because updateStatus() returns just the status, while here the message in
    // the body counts. It starts with the provider's name.
    const auto refused = core.request("PUT", "/providers/proxies/sub-b", CoreTestBed::kSecret);
    EXPECT_EQ(refused.json().object().value("message").toString(), "sub-b: injected update failure");
}

TEST(StandinCoreProviderFailures, AListThatIsNoJsonArrayFailsNothing)
{
    StandinCoreProcess core;
    // The bare word is not valid JSON, although it equals the name of an existing provider. That
    // provider must still update with 204.
    core.setEnvironment(kFailNames, "sub-b");
    ASSERT_TRUE(core.start(core.writeFile("config.yaml", providerConfig()))) << core.output().toStdString();
    EXPECT_EQ(updateStatus(core, "proxies", "sub-b"), 204);
    EXPECT_EQ(updateStatus(core, "rules", "ads"), 204);
    // Reading standard error drains it, and the warning may arrive in pieces, so the pieces are
    // collected across the polls.
    QByteArray errors;
    EXPECT_TRUE(waitUntil([&] {
        errors += core.process().readAllStandardError();
        return errors.contains("FW_CORE_FAIL_PROVIDER_UPDATE_NAMES is not a JSON array; ignored");
    })) << errors.toStdString();
}

TEST_P(ProviderUpdateAction, SendsOneUpdatePerProviderAndTellsTheFailures)
{
    const ActionCase& c = GetParam();
    // The outcome is awaited through the notice; by then the updates have been answered, so the
    // recorded PUT lines can be compared without another wait.
    MenuItemFactory::actionUpdateAllProviders(c.tag);
    ASSERT_TRUE(waitUntil([this] { return notices.added().size() == 1; }));
    EXPECT_EQ(notices.added().first().title, c.title);
    EXPECT_EQ(notices.added().first().body, c.noticeText);
    EXPECT_EQ(updatesSent(), c.updates);

    // The two log lines begin alike. The newline right after the title singles out the first one,
    // because the result line goes on with the count, as in "Update All Proxy Providers 1 failed".
    const QString log = loggedText();
    EXPECT_TRUE(log.contains("[info] MenuItemFactory.cpp actionUpdateAllProviders " + c.title + "\n"))
        << log.toStdString();
    EXPECT_TRUE(
        log.contains("actionUpdateAllProviders " + c.title + " " + QString::number(c.failed) + " failed\n"))
        << log.toStdString();

    // Then the merged proxy list is read again.
    ASSERT_TRUE(waitUntil([] { return MenuItemFactory::latestProxyList() != nullptr; }));
    // The configuration above defines no group of this name, so the entry must have come from the
    // core's own answer.
    EXPECT_TRUE(MenuItemFactory::latestProxyList()->proxiesMap().contains("GLOBAL"));
}

// The rule rows expect requests for the file and the inline provider too, whereas the proxy rows
// leave the file provider out. In the last row three updates go out, "ads" and "remote-rules" are
// refused, and the count is 2. The closing lambda turns the row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    AgainstTheStandinCore, ProviderUpdateAction,
    testing::Values(ActionCase{"ProxyProvidersOneFailing",
                               1,
                               R"(["sub-b"])",
                               {"PUT /providers/proxies/sub-a", "PUT /providers/proxies/sub-b"},
                               "Update All Proxy Providers",
                               1,
                               "1 failed"},
                    ActionCase{"ProxyProvidersAllUpdated",
                               1,
                               {},
                               {"PUT /providers/proxies/sub-a", "PUT /providers/proxies/sub-b"},
                               "Update All Proxy Providers",
                               0,
                               "Success"},
                    // The file provider fails if asked, so a request for it would show as a second failure.
                    ActionCase{"TheFileProxyProviderIsNotAsked",
                               1,
                               R"(["sub-a", "local"])",
                               {"PUT /providers/proxies/sub-a", "PUT /providers/proxies/sub-b"},
                               "Update All Proxy Providers",
                               1,
                               "1 failed"},
                    ActionCase{"RuleProvidersAllUpdated",
                               0,
                               {},
                               {"PUT /providers/rules/ads", "PUT /providers/rules/local-rules",
                                "PUT /providers/rules/remote-rules"},
                               "Update All Rule Providers",
                               0,
                               "Success"},
                    ActionCase{"RuleProvidersTwoFailing",
                               0,
                               R"(["ads", "remote-rules"])",
                               {"PUT /providers/rules/ads", "PUT /providers/rules/local-rules",
                                "PUT /providers/rules/remote-rules"},
                               "Update All Rule Providers",
                               2,
                               "2 failed"}),
    [](const testing::TestParamInfo<ActionCase>& row) { return std::string(row.param.name); });
