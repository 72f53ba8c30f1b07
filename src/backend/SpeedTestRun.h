#pragma once

#include "models/ServerItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QString>

namespace fw {

class ApiRequest;
class ClashProxyResp;

// One latency test of the core's nodes over its merged proxy list: a health check of every proxy
// provider that is not Compatible and a delay test of every member of "GLOBAL", all sent at once. What
// was measured is handed over only when every one of those requests has completed, in the order the
// delays arrived. Main thread.
class SpeedTestRun final
{
public:
    struct Measurement
    {
        // The node's row as the store held it when the delay arrived.
        ServerItem row;
        qint64 delay = 0;
    };
    // The store's row of a node as it is now; none when it has none, and that node's delay is dropped.
    using RowLookup = std::function<std::optional<ServerItem>(const QString& name)>;
    // Runs once, in a later turn of the main queue, when nothing is outstanding any more.
    using Finished = std::function<void(const QList<Measurement>& measured)>;

    SpeedTestRun() = delete;

    // Sends the requests that `list` calls for. With no list, or nothing in it to test, `finished`
    // follows at once.
    static void start(ApiRequest& api, const std::shared_ptr<ClashProxyResp>& list, RowLookup rowOf,
                      Finished finished);
};

} // namespace fw
