/*
 * Turns the plugin callbacks into single lines on the standard output. willSend describes the
 * request before it goes out. didReceive builds the same method and path text and ends the line
 * according to how the request ended, so a reader can match the two by that text; nothing is kept
 * between them.
 */
#include "backend/NetworkLoggerPlugin.h"

#include "backend/ApiEndpoint.h"
#include "backend/ApiResult.h"
#include "backend/UserApi.h"
#include "base/StandardOutput.h"

namespace fw {

void NetworkLoggerPlugin::willSend(const UserApi& api, const ApiEndpoint& endpoint)
{
    StandardOutput::printLine(QStringLiteral("Request: %1 %2 (%3 bytes)")
                                  .arg(QString::fromLatin1(api.method()), api.path())
                                  .arg(endpoint.body.size()));
}

void NetworkLoggerPlugin::didReceive(const UserApi& api, const ApiResult& result)
{
    const QString request = QString::fromLatin1(api.method()) + QLatin1Char(' ') + api.path();
    // Only an answer has a status and a size to print; a failure gives its error text instead.
    switch (result.kind) {
    case ApiResult::Kind::Answer:
        StandardOutput::printLine(QStringLiteral("Response: %1 status %2 (%3 bytes)")
                                      .arg(request)
                                      .arg(result.statusCode)
                                      .arg(result.body.size()));
        break;
    case ApiResult::Kind::Failure:
        // Both texts go in with one arg call, so a percent sign inside the request is not taken
        // for the place of the error.
        StandardOutput::printLine(QStringLiteral("Response: %1 failed: %2").arg(request, result.error));
        break;
    case ApiResult::Kind::Cancelled:
        StandardOutput::printLine(QStringLiteral("Response: %1 cancelled").arg(request));
        break;
    }
}

} // namespace fw
