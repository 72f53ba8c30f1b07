#include "BackendStandin.h"
#include "config/RemoteConfigManager.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QJsonArray>

using namespace fw;
using namespace fw::test;

namespace {

// An absent `text` is how the test below sees a failed fetch, such as the 404 fault or a deleted
// file.
struct Download
{
    std::optional<QString> text;
    std::optional<QString> suggestedName;
};

// Fetches `url` the way a subscription is fetched.
Download download(const QString& url)
{
    // The outer optional tells a callback that has not run yet from one that ran with neither text
    // nor name.
    std::optional<Download> result;
    RemoteConfigManager::getRemoteConfigData(
        std::make_shared<RemoteConfigModel>(url, QStringLiteral("probe")),
        [&result](const std::optional<QString>& text, const std::optional<QString>& name) {
            result = Download{text, name};
        });
    EXPECT_TRUE(waitUntil([&result]() { return result.has_value(); }));
    return result.value_or(Download{});
}

} // namespace

TEST(SubscriptionStandin, PublishedFilesAreServedWithTheirSuggestedName)
{
    // Subscriptions are the user's own addresses, fetched with the system's trust alone: plain HTTP.
    BackendStandin server("S", {}, BackendStandin::Transport::plainHttp);
    ASSERT_TRUE(server.start());
    const QJsonObject listed = server.control("POST", "/control/files",
                                              {{"path", "/subs/one"},
                                               {"body", "mixed-port: 7890\n"},
                                               {"content_type", "text/yaml"},
                                               {"filename", "Home \"Lab\".yaml"}});
    EXPECT_EQ(listed["files"].toArray(), QJsonArray{"/subs/one"});
    server.control("POST", "/control/files",
                   {{"path", "/subs/büro"}, {"body", "a: 1\n"}, {"filename", "Büro.yaml"}});
    server.control("POST", "/control/files", {{"path", "/subs/plain"}, {"body", "b: 2\n"}});

    const Download one = download(server.baseUrl() + "/subs/one");
    EXPECT_EQ(one.text, "mixed-port: 7890\n");
    EXPECT_EQ(one.suggestedName, "Home \"Lab\".yaml");
    // Names beyond ASCII come in the extended form too.
    EXPECT_EQ(download(server.baseUrl() + "/subs/b%C3%BCro").suggestedName, "Büro.yaml");
    // Without a name the address suggests one.
    const Download plain = download(server.baseUrl() + "/subs/plain");
    EXPECT_EQ(plain.text, "b: 2\n");
    EXPECT_EQ(plain.suggestedName, "plain");
    EXPECT_EQ(server.requests("/subs/one").size(), 1);

    // Published files take faults like any route, and go away with DELETE.
    server.setFault("/subs/plain", "status", 1, 0, 404);
    // This fetch uses up the fault, so the next one gets the body again.
    EXPECT_EQ(download(server.baseUrl() + "/subs/plain").text, std::nullopt);
    EXPECT_EQ(download(server.baseUrl() + "/subs/plain").text, "b: 2\n");
    server.control("DELETE", "/control/files");
    EXPECT_EQ(download(server.baseUrl() + "/subs/one").text, std::nullopt);
    // A path without a leading slash is refused, and the reply carries the code inside its `error`
    // object.
    const QJsonObject refused =
        server.control("POST", "/control/files", {{"path", "relative"}, {"body", "x"}});
    EXPECT_EQ(refused["error"]["code"].toInt(), 400);
}
