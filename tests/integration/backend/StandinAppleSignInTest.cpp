// The stand-in backend plays Apple's identity service for the Apple sign-in: it signs in only with the pair
// of proofs it issued for that identifier, each authorisation code once, as the real backend checks them
// with Apple.

#include "BackendTestBed.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kApplePath = "/client/v1/login/ios/oauth";

struct Answer
{
    // A time-out returns a default Answer, so 0 means that no reply finished in time.
    int status = 0;
    QJsonObject body;
};

// Sends the object as compact JSON and returns the status with the parsed body. A body that is not
// a JSON object comes back as an empty object, so lookups in it find nothing.
Answer post(const BackendStandin& server, const QString& path, const QJsonObject& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request = server.request(path);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (!waitUntil([reply] { return reply->isFinished(); }))
        return {};
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  QJsonDocument::fromJson(reply->readAll()).object()};
    reply->deleteLater();
    return answer;
}

// Builds the sign-in body from whatever proofs are given. The email and the user name are sent as
// explicit nulls, but a proof that is absent from the argument is undefined, and QJsonObject
// leaves such a key out: with empty proofs only the first three keys remain.
QJsonObject appleSignIn(const QString& appleId, const QJsonObject& proofs)
{
    return {{"apple_id", appleId},
            {"email", QJsonValue::Null},
            {"username", QJsonValue::Null},
            {"identity_token", proofs.value("identity_token")},
            {"authorization_code", proofs.value("authorization_code")}};
}

using StandinAppleSignIn = BackendTestBed;

} // namespace

TEST_F(StandinAppleSignIn, SignsInOnlyWithTheProofsItsAppleServiceIssuedEachCodeOnce)
{
    BackendStandin& server = standin("A");
    const QJsonObject proofs = server.control("POST", "/control/apple", {{"apple_id", "apple-1"}});
    ASSERT_EQ(proofs.value("user").toString(), "apple-1");
    const QJsonObject other = server.control("POST", "/control/apple", {{"apple_id", "apple-2"}});

    struct Case
    {
        const char* what;
        QJsonObject body;
    };
    // The code was issued for apple-1 and the token for apple-2, so each proof is genuine and only
    // the pairing is wrong.
    QJsonObject mixed = proofs;
    mixed["identity_token"] = other.value("identity_token");
    const Case refused[] = {
        {"no proofs at all", appleSignIn("apple-1", {})},
        {"the proofs of another identifier", appleSignIn("apple-1", other)},
        {"a token and a code that were not issued together", appleSignIn("apple-1", mixed)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const Answer answer = post(server, kApplePath, c.body);
        // The three refusals share one status and one message, so the answer does not tell which
        // check failed.
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.body["error"]["message"].toString(), "Apple could not confirm this sign-in.");
        EXPECT_FALSE(answer.body.contains("token"));
    }

    // The refusals used nothing up: the issued pair still signs in, once.
    const Answer signedIn = post(server, kApplePath, appleSignIn("apple-1", proofs));
    EXPECT_EQ(signedIn.status, 200);
    EXPECT_FALSE(signedIn.body.value("token").toString().isEmpty());
    // The same body that just gave 200 is refused now, because its code has been spent.
    EXPECT_EQ(post(server, kApplePath, appleSignIn("apple-1", proofs)).status, 401);
    // The second pair took part in two of the refused attempts and still works for its own
    // identifier.
    EXPECT_EQ(post(server, kApplePath, appleSignIn("apple-2", other)).status, 200);
}

TEST_F(StandinAppleSignIn, ARefusalWithoutAMessageCarriesItsCodeAlone)
{
    BackendStandin& server = standin("A");
    server.setFault("/client/v1/login", "refuse", 1, 0, 422);
    const Answer refused = post(server, "/client/v1/login", {{"email", "a@example.com"}, {"password", "x"}});
    EXPECT_EQ(refused.status, 422);
    // The whole body is compared, so an added message or other key would fail the case.
    EXPECT_EQ(refused.body, QJsonObject({{"error", QJsonObject{{"code", 422}}}}));
}
