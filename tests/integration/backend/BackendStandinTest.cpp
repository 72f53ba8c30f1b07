#include "BackendTestBed.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <optional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace fw;
using namespace fw::test;

namespace {

struct Fetched
{
    // Stays 0 when no HTTP answer came, because toInt gives 0 for an attribute that is not set, so
    // a comparison with a real status fails.
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// A request to `server`; with a `body` as JSON, with a `token` in the session header.
Fetched fetch(const BackendStandin& server, const QString& path, const QByteArray& method = "GET",
              const std::optional<QJsonObject>& body = std::nullopt, const QString& token = QString())
{
    // The reply belongs to this manager and goes with it on return, so whatever the caller needs
    // is copied into Fetched first.
    QNetworkAccessManager manager;
    QNetworkRequest request = server.request(path);
    // An absent body sends no content type and an empty payload, while a present but empty object
    // would still go out as {} with its type.
    if (body)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("token", token.toUtf8());
    QNetworkReply* reply = manager.sendCustomRequest(
        request, method, body ? QJsonDocument(*body).toJson(QJsonDocument::Compact) : QByteArray());
    waitUntil([reply]() { return reply->isFinished(); });
    Fetched fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                    reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
    reply->deleteLater();
    return fetched;
}

using BackendStandinProgram = BackendTestBed;

} // namespace

TEST_F(BackendStandinProgram, ServesTheUpdateFeedCheckoutPagesAndErrorObjects)
{
    BackendStandin& server = standin("U", {"--latest-version", "3.1.4"});

    const Fetched feed = fetch(server, "/client/v1/update/macos/appcast.xml");
    EXPECT_EQ(feed.status, 200);
    EXPECT_TRUE(feed.body.contains("<sparkle:shortVersionString>3.1.4</sparkle:shortVersionString>"));
    EXPECT_TRUE(feed.body.contains("<item>"));

    const Fetched plans = fetch(server, "/client/v1/plan");
    // A missing plan or key yields an empty string here rather than an error, and the prefix check
    // below then fails.
    const QString checkout =
        QJsonDocument::fromJson(plans.body)["plan"].toArray().first()["checkout_url"].toString();
    EXPECT_TRUE(checkout.startsWith(server.baseUrl() + "/checkout/"));
    // fetch takes a path, so the base URL is cut off the absolute address and only the part from
    // /checkout/ on is requested.
    EXPECT_EQ(fetch(server, checkout.mid(server.baseUrl().size())).status, 200);

    const Fetched missing = fetch(server, "/client/v1/nothing-here");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(QJsonDocument::fromJson(missing.body)["error"]["code"].toInt(), 404);
}

TEST_F(BackendStandinProgram, FaultsCountDownAndCanBeListed)
{
    BackendStandin& server = standin("F", {"--fault", "/client/v1/ping=status:503"});
    EXPECT_EQ(fetch(server, "/client/v1/ping").status, 503);
    // This takes the place of the 503 fault from the command line: after the one HTML answer the
    // route gives 200, not 503 again.
    server.setFault("/client/v1/ping", "html", 1, 0, 200);
    const Fetched html = fetch(server, "/client/v1/ping");
    EXPECT_TRUE(html.contentType.startsWith("text/html"));
    // The counted fault is used up; the route answers normally again.
    EXPECT_EQ(fetch(server, "/client/v1/ping").status, 200);
    server.setFault("*", "slow", -1, 10);
    // The count of -1 sets no number of uses, and the fault is listed under the same key it was
    // set with, here the wildcard.
    EXPECT_TRUE(server.control("GET", "/control/faults")["faults"].toObject().contains("*"));
    // The three fetches were answered with 503, HTML and 200, so requests that met a fault are
    // recorded as well.
    EXPECT_EQ(server.requests("/client/v1/ping").size(), 3);
}

TEST_F(BackendStandinProgram, ServesTheDocumentationPagesOverHttps)
{
    BackendStandin& server = standin("D");
    EXPECT_TRUE(server.baseUrl().startsWith("https://127.0.0.1:"));
    const struct
    {
        const char* path;
        const char* title;
    } pages[] = {
        {"/", "Fernwick Guide"},
        {"/help-center/faq", "Frequently Asked Questions"},
        {"/help-center/faq/missing-a-purchase", "Missing a Purchase"},
        {"/help-center/faq/cancel-a-subscription", "Cancel a Subscription"},
        {"/help-center/contact-us", "Contact Support"},
        {"/legal/terms-of-use", "Terms of Use"},
        {"/legal/privacy-policy", "Privacy Policy"},
    };
    for (const auto& page : pages) {
        const Fetched fetched = fetch(server, page.path);
        EXPECT_EQ(fetched.status, 200) << page.path;
        EXPECT_TRUE(fetched.contentType.startsWith("text/html")) << page.path;
        EXPECT_TRUE(fetched.body.contains(QByteArray("<title>") + page.title + "</title>")) << page.path;
    }
    EXPECT_EQ(fetch(server, "/help-center/nothing").status, 404);
    // The loop fetched this page once, and the 404 request before this line is not counted towards
    // it.
    EXPECT_EQ(server.requests("/legal/privacy-policy").size(), 1);
}

TEST_F(BackendStandinProgram, AccountsCheckTheirPasswordsAndSessionsRunOutOnDemand)
{
    BackendStandin& server = standin("S");
    const QJsonObject ann{{"email", "ann@example.com"}, {"password", "Secret-99"}};
    const auto token = [](const Fetched& fetched) {
        return QJsonDocument::fromJson(fetched.body)["token"].toString();
    };
    const auto message = [](const Fetched& fetched) {
        return QJsonDocument::fromJson(fetched.body)["error"]["message"].toString();
    };

    const Fetched signedUp = fetch(server, "/client/v1/signup", "POST", ann);
    // An assertion that stops the case, since the rest depends on the token from this answer.
    ASSERT_EQ(signedUp.status, 200);
    const QString first = token(signedUp);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(fetch(server, "/client/v1/signup", "POST", ann).status, 409);

    // The outermost braces build the optional, the next pair the object and the innermost ones its
    // members.
    const Fetched wrong = fetch(server, "/client/v1/login", "POST",
                                {{{"email", "ann@example.com"}, {"password", "Secret-98"}}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(message(wrong), "The email address or the password is not right.");
    const Fetched signedIn = fetch(server, "/client/v1/login", "POST", ann);
    ASSERT_EQ(signedIn.status, 200);
    const QString second = token(signedIn);
    // Signing in again opens a second session beside the first; the expiry steps below need two
    // distinct tokens.
    EXPECT_NE(second, first);

    const Fetched unknown =
        fetch(server, "/client/v1/account/forget", "POST", {{{"email", "bo@example.com"}}});
    EXPECT_EQ(message(unknown), "No account uses this email address.");
    EXPECT_EQ(fetch(server, "/client/v1/account/forget", "POST", {{{"email", "ann@example.com"}}}).status,
              200);
    // Two reset requests were made but only the one for a known address produced mail.
    EXPECT_EQ(server.control("GET", "/control/mail")["mail"].toArray().size(), 1);

    // One session runs out, the other lives on; then all of them.
    EXPECT_EQ(fetch(server, "/client/v1/session", "GET", std::nullopt, first).status, 200);
    EXPECT_EQ(server.control("POST", "/control/sessions/expire", {{"token", first}})["expired"].toInt(), 1);
    EXPECT_EQ(fetch(server, "/client/v1/session", "GET", std::nullopt, first).status, 403);
    EXPECT_EQ(fetch(server, "/client/v1/session", "GET", std::nullopt, second).status, 200);
    // Without a token the call ends whatever sessions are left. The count is 1 and not 2, because
    // the first session had already run out.
    EXPECT_EQ(server.control("POST", "/control/sessions/expire")["expired"].toInt(), 1);
    EXPECT_EQ(fetch(server, "/client/v1/session", "GET", std::nullopt, second).status, 403);
}
