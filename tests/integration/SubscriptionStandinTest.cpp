#include "BackendTestBed.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace fw;
using namespace fw::test;

namespace {

struct Fetched
{
    int status = 0;
    QByteArray contentType;
    QByteArray disposition;
    QByteArray body;
};

// A blocking GET; the status is 0 when no HTTP response came.
Fetched fetch(const QString& url)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
    waitUntil([reply]() { return reply->isFinished(); });
    // The reply is a child of the local manager and goes with it, so everything is copied out
    // before the return.
    Fetched fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                    reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                    reply->rawHeader("Content-Disposition"), reply->readAll()};
    reply->deleteLater();
    return fetched;
}

using SubscriptionStandin = BackendTestBed;

} // namespace

TEST_F(SubscriptionStandin, PublishedFilesAreServedWithTheirSuggestedName)
{
    BackendStandin& server = standin("S");
    // The quotes in the name are there on purpose: the header has to carry them escaped with
    // backslashes.
    const QJsonObject listed = server.control(
        "POST", "/control/files",
        {{"path", "/subs/one"}, {"body", "mixed-port: 7890\n"}, {"content_type", "text/yaml"}, {"filename", "Home \"Lab\".yaml"}});
    EXPECT_EQ(listed["files"].toArray(), QJsonArray{"/subs/one"});
    server.control("POST", "/control/files", {{"path", "/subs/büro"}, {"body", "a: 1\n"}, {"filename", "Büro.yaml"}});
    server.control("POST", "/control/files", {{"path", "/subs/plain"}, {"body", "b: 2\n"}});

    const Fetched one = fetch(server.baseUrl() + "/subs/one");
    EXPECT_EQ(one.status, 200);
    EXPECT_EQ(one.body, "mixed-port: 7890\n");
    EXPECT_EQ(one.contentType, "text/yaml");
    EXPECT_EQ(one.disposition, "attachment; filename=\"Home \\\"Lab\\\".yaml\"");

    // Names beyond ASCII come in both forms.
    EXPECT_TRUE(fetch(server.baseUrl() + "/subs/b%C3%BCro").disposition.endsWith("filename*=UTF-8''B%C3%BCro.yaml"));
    // Without a name no Content-Disposition is sent.
    const Fetched plain = fetch(server.baseUrl() + "/subs/plain");
    EXPECT_EQ(plain.body, "b: 2\n");
    EXPECT_TRUE(plain.disposition.isEmpty());
    // Counted before the last fetch below, which would make it two.
    EXPECT_EQ(server.requests("/subs/one").size(), 1);

    // Published files take faults like any route, and go away with DELETE.
    server.setFault("/subs/plain", "status", 1, 0, 404);
    EXPECT_EQ(fetch(server.baseUrl() + "/subs/plain").status, 404);
    // The 404 after this is asked of the path that had no fault set, so only the removal can
    // explain it.
    server.control("DELETE", "/control/files");
    EXPECT_EQ(fetch(server.baseUrl() + "/subs/one").status, 404);
}

TEST_F(SubscriptionStandin, APublishedFeedReplacesTheBuiltInOne)
{
    BackendStandin& server = standin("F", {"--latest-version", "3.0.0"});
    server.control("POST", "/control/files",
                   {{"path", "/client/v1/update/macos/appcast.xml"}, {"body", "<rss><item/></rss>"},
                    {"content_type", "application/rss+xml"}});
    // The body must match exactly, as the server has a feed of its own on this path.
    EXPECT_EQ(fetch(server.baseUrl() + "/client/v1/update/macos/appcast.xml").body, "<rss><item/></rss>");
    // A path without a leading slash is refused, with the code in the JSON answer.
    const QJsonObject refused = server.control("POST", "/control/files", {{"path", "relative"}, {"body", "x"}});
    EXPECT_EQ(refused["error"]["code"].toInt(), 400);
}
