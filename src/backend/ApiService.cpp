/*
 * Turns each backend call of the application into one request under a fixed key. Every call builds
 * its UserApi value and goes through one private send, which cancels the task last stored under
 * that key, hands the request to the provider and stores the new task. When the request ends, its
 * ApiResult becomes a JsonAnswer for the caller's resolver. The task table has no lock, so calls
 * must not come from several threads at once.
 */
#include "backend/ApiService.h"

#include "backend/ApiTask.h"
#include "backend/UserApi.h"
#include "backend/UserApiProvider.h"
#include "base/StandardOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fw {

namespace {

// Cancelled and failed results return before the parser, so a missing body is not mistaken for bad
// JSON.
JsonAnswer toJsonResult(const ApiResult& result)
{
    switch (result.kind) {
    case ApiResult::Kind::Cancelled:
        return JsonAnswer::cancelled();
    case ApiResult::Kind::Failure:
        return JsonAnswer::rejected(result.error);
    case ApiResult::Kind::Answer:
        break;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.body, &error);
    // An empty body is a parse error too, so a 204 answer without content ends as rejected.
    if (error.error != QJsonParseError::NoError)
        return JsonAnswer::rejected(error.errorString());
    // The status code travels along unjudged: a 500 whose body is valid JSON is still fulfilled.
    return JsonAnswer::fulfilled(document.isObject() ? QJsonValue(document.object())
                                                     : QJsonValue(document.array()),
                                 result.statusCode);
}

} // namespace

ApiService& ApiService::shared()
{
    static ApiService service(UserApiProvider::shared());
    return service;
}

ApiService::ApiService(UserApiProvider& provider)
    : m_provider(provider)
{}

void ApiService::send(const QString& key, const UserApi& api, JsonResolver resolve, bool reportSize)
{
    // A key not used yet gives a null pointer, so its first request cancels nothing. A second
    // login during the first ends the first as cancelled; if the first has settled, the cancel
    // does nothing.
    if (const auto previous = m_cancellable.value(key))
        previous->cancel();
    // The completion captures the resolver and the flag but not the service, so it does not need
    // this object when it runs.
    m_cancellable.insert(
        key, m_provider.request(api, [resolve = std::move(resolve), reportSize](const ApiResult& result) {
            // Only the size of the body is printed, not its content.
            if (reportSize && result.kind == ApiResult::Kind::Answer)
                StandardOutput::printLine(
                    QStringLiteral("change password answer: %1 bytes").arg(result.body.size()));
            if (resolve)
                resolve(toJsonResult(result));
        }));
}

void ApiService::session(JsonResolver resolve, const std::optional<QString>& region)
{
    // An absent region prints as an empty text, while the request below still receives the
    // optional and can tell the two apart.
    StandardOutput::printLine(QStringLiteral("selection region: ") + region.value_or(QString()));
    send(QStringLiteral("session"), UserApi::session(region), std::move(resolve));
}

void ApiService::signup(JsonResolver resolve, const QString& email, const QString& password)
{
    send(QStringLiteral("signup"), UserApi::signup(email, password), std::move(resolve));
}

void ApiService::appleLogin(JsonResolver resolve, const QString& appleId,
                            const std::optional<QString>& username, const std::optional<QString>& email,
                            const std::optional<QString>& identityToken,
                            const std::optional<QString>& authorizationCode)
{
    send(QStringLiteral("appleLogin"),
         UserApi::appleLogin(appleId, username, email, identityToken, authorizationCode), std::move(resolve));
}

void ApiService::login(JsonResolver resolve, const QString& email, const QString& password)
{
    send(QStringLiteral("login"), UserApi::login(email, password), std::move(resolve));
}

void ApiService::changePassword(JsonResolver resolve, const QString& password, const QString& newPassword)
{
    // The trailing true turns on the size line in send, which stays off for the other calls.
    send(QStringLiteral("changePassword"), UserApi::changePassword(password, newPassword), std::move(resolve),
         true);
}

void ApiService::forgotPassword(JsonResolver resolve, const QString& email)
{
    // The key only has to differ from the other keys in this table; it need not match the UserApi
    // name.
    send(QStringLiteral("forgotPassword"), UserApi::forgetPassword(email), std::move(resolve));
}

void ApiService::deleteAccount(JsonResolver resolve, const QString& password)
{
    send(QStringLiteral("deleteAccount"), UserApi::deleteAccount(password), std::move(resolve));
}

void ApiService::confirmDelete(JsonResolver resolve, const QString& verifyCode)
{
    send(QStringLiteral("confirmDelete"), UserApi::confirmDelete(verifyCode), std::move(resolve));
}

void ApiService::deleteAppleAccount(JsonResolver resolve, const QString& appleId)
{
    // Its own key keeps this request and deleteAccount from cancelling each other.
    send(QStringLiteral("deleteAppleAccount"), UserApi::deleteAppleAccount(appleId), std::move(resolve));
}

void ApiService::feedback(JsonResolver resolve, const QString& message)
{
    send(QStringLiteral("feedback"), UserApi::feedback(message), std::move(resolve));
}

void ApiService::bindMail(JsonResolver resolve, const QString& email, const QString& password)
{
    send(QStringLiteral("bindMail"), UserApi::bindMail(email, password), std::move(resolve));
}

void ApiService::signout(JsonResolver resolve)
{
    send(QStringLiteral("signout"), UserApi::signout(), std::move(resolve));
}

void ApiService::plan(JsonResolver resolve)
{
    send(QStringLiteral("plan"), UserApi::plan(), std::move(resolve));
}

} // namespace fw
