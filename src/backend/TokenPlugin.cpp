/*
 * Watches answers as they arrive and stores the token that a successful sign-in brings. The path
 * is checked first, then the body is parsed; a token ends the handling, and otherwise an error
 * member is printed. The result itself is only read, never altered.
 */
#include "backend/TokenPlugin.h"

#include "backend/ApiResult.h"
#include "backend/JsonAnswer.h"
#include "backend/SessionToken.h"
#include "backend/UserApi.h"
#include "base/CustomError.h"
#include "base/StandardOutput.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace fw {

namespace {

// Compares whole paths, for the same three endpoints that UserApi::isSignIn lists by case; a new
// sign-in endpoint has to be added to both.
bool isSignInPath(const QString& path)
{
    return path == QLatin1String("/client/v1/login") || path == QLatin1String("/client/v1/signup") ||
           path == QLatin1String("/client/v1/login/ios/oauth");
}

} // namespace

void TokenPlugin::didReceive(const UserApi& api, const ApiResult& result)
{
    // A "token" member in the answer of any other endpoint therefore never replaces the stored
    // one.
    if (result.kind != ApiResult::Kind::Answer || !isSignInPath(api.path()))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.body, &error);
    if (error.error != QJsonParseError::NoError) {
        StandardOutput::printLine(QStringLiteral("Failed to parse token from response: ") +
                                  error.errorString());
        return;
    }
    const QJsonObject answer = document.object();
    // Also covers a body that is valid JSON but a list, for which object() is empty.
    if (answer.isEmpty())
        return;
    const QJsonValue token = answer.value(QLatin1String("token"));
    if (token.isString()) {
        SessionToken::store(token.toString());
        return;
    }
    const QJsonValue refusal = answer.value(QLatin1String("error"));
    if (!jsonIsEmpty(refusal)) {
        const QJsonObject details = refusal.toObject();
        // Missing details do not stop the report: the code falls back to 0 and the message to an
        // empty text.
        const CustomError serverError =
            CustomError::serverError(details.value(QLatin1String("code")).toInteger(),
                                     details.value(QLatin1String("message")).toString());
        StandardOutput::printLine(QStringLiteral("sign-in refused: %1 (code %2)")
                                      .arg(serverError.message())
                                      .arg(serverError.code()));
    }
}

} // namespace fw
