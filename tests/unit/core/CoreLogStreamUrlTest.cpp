/*
 * Checks how a REST address and a log level become the WebSocket address of the log stream. The
 * scheme http turns into ws and https into wss, while host, port and path stay ahead of /logs.
 */
#include "core/CoreLogStream.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(CoreLogStreamUrl, TheRestBaseBecomesAWebSocketAddress)
{
    struct Case
    {
        QString apiUrl;
        ClashLogLevel level;
        std::optional<QString> url;
    };
    // An address that names no host gives no result, and the level unknow is written as "unknown".
    const QList<Case> cases{
        {"http://127.0.0.1:9090", ClashLogLevel::info, QString("ws://127.0.0.1:9090/logs?level=info")},
        {"https://remote.test:9443", ClashLogLevel::warning,
         QString("wss://remote.test:9443/logs?level=warning")},
        {"http://remote.test/api", ClashLogLevel::unknow, QString("ws://remote.test/api/logs?level=unknown")},
        {"http://", ClashLogLevel::info, std::nullopt},
        {"not a url", ClashLogLevel::info, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto url = CoreLogStream::streamUrl(c.apiUrl, c.level);
        EXPECT_EQ(url ? std::optional(url->toString()) : std::nullopt, c.url) << c.apiUrl.toStdString();
    }
}
