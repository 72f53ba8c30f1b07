#include "system/control/MenuItemFactory.h"

#include "base/Logger.h"
#include "base/MainQueue.h"
#include "models/ClashProxyResp.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"
#include "system/control/CoreActions.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace fw;
using fw::test::loggedText;

namespace {

// Answers a provider update with a scripted failure count, on a later turn as the REST client does.
class ScriptedCoreActions final : public CoreActions
{
public:
    int failures = 0;
    QList<ProviderKind> updated;
    int proxyListRequests = 0;
    std::shared_ptr<ClashProxyResp> mergedList = ClashProxyResp::fromData(QByteArray("{\"proxies\": {}}"));

    void updateAllProviders(ProviderKind kind, FailureCount done) override
    {
        updated << kind;
        MainQueue::async([done, failed = failures]() { done(failed); });
    }
    void requestMergedProxyList(ProxyListCompletion done) override
    {
        ++proxyListRequests;
        done(mergedList);
    }
    void resetStreams() override {}
    void reloadCurrentConfig() override {}
};

class ProviderUpdate : public testing::Test
{
protected:
    void SetUp() override
    {
        NoticeBackend::setShared(&notices);
        CoreActions::setShared(&actions);
    }
    void TearDown() override
    {
        CoreActions::setShared(nullptr);
        NoticeBackend::setShared(nullptr);
    }

    RecordingNoticeBackend notices;
    ScriptedCoreActions actions;
};

} // namespace

TEST(MenuItemFactory, TitleAndResultTexts)
{
    EXPECT_EQ(MenuItemFactory::updateAllProvidersTitle(ProviderKind::rule), "Update All Rule Providers");
    EXPECT_EQ(MenuItemFactory::updateAllProvidersTitle(ProviderKind::proxy), "Update All Proxy Providers");
    EXPECT_EQ(MenuItemFactory::updateResultText(0), "Success");
    EXPECT_EQ(MenuItemFactory::updateResultText(1), "1 failed");
    EXPECT_EQ(MenuItemFactory::updateResultText(12), "12 failed");
}

TEST_F(ProviderUpdate, OneFailureIsToldInTheNoticeAndTheLog)
{
    actions.failures = 1;
    MenuItemFactory::actionUpdateAllProviders(1);
    ASSERT_TRUE(test::waitUntil([&]() { return notices.added().size() == 1; }));
    EXPECT_EQ(actions.updated, QList<ProviderKind>{ProviderKind::proxy});
    EXPECT_EQ(notices.added().first().title, "Update All Proxy Providers");
    EXPECT_EQ(notices.added().first().body, "1 failed");
    EXPECT_EQ(actions.proxyListRequests, 1);
    EXPECT_EQ(MenuItemFactory::latestProxyList(), actions.mergedList);
    const QString log = loggedText();
    EXPECT_TRUE(
        log.contains("[info] MenuItemFactory.cpp actionUpdateAllProviders Update All Proxy Providers\n"));
    EXPECT_TRUE(log.contains("actionUpdateAllProviders Update All Proxy Providers 1 failed"));
}

TEST_F(ProviderUpdate, AllRuleProvidersUpdatedIsASuccess)
{
    MenuItemFactory::actionUpdateAllProviders(0);
    ASSERT_TRUE(test::waitUntil([&]() { return notices.added().size() == 1; }));
    EXPECT_EQ(actions.updated, QList<ProviderKind>{ProviderKind::rule});
    EXPECT_EQ(notices.added().first().title, "Update All Rule Providers");
    EXPECT_EQ(notices.added().first().body, "Success");
    EXPECT_TRUE(loggedText().contains("Update All Rule Providers 0 failed"));
}

TEST_F(ProviderUpdate, RefusedNoticesShowNoAlert)
{
    notices.setAuthorizationStatus(NoticeAuthorization::denied);
    MenuItemFactory::actionUpdateAllProviders(1);
    ASSERT_TRUE(test::waitUntil([&]() { return actions.proxyListRequests == 1; }));
    EXPECT_TRUE(notices.added().isEmpty());
}

TEST_F(ProviderUpdate, TheViewRenderSwitchTogglesAndFetchesTheList)
{
    EXPECT_TRUE(MenuItemFactory::useViewRender());
    EXPECT_FALSE(MenuItemFactory::optionUseViewRenderMenuItemTap());
    EXPECT_TRUE(MenuItemFactory::optionUseViewRenderMenuItemTap());
    EXPECT_EQ(actions.proxyListRequests, 2);
}
