#pragma once

#include "backend/ServerPing.h"

#include <chrono>
#include <functional>
#include <optional>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

namespace fw {

// The outcome of a server ping: the server as pinged (wildcard replaced) and the probes' summary.
struct CheckResult
{
    QString server;
    PingSummary pingSummary;
};

// The outcome of a discovery look-up: the server entries of the first resolver that gave some, or
// the error "No valid DNS response" with code -1 when none did.
struct TxtLookupResult
{
    QStringList entries;
    QString errorDomain;
    int errorCode = 0;

    bool succeeded() const { return errorDomain.isEmpty(); }
};

// Finds and orders the service's backend servers: a TXT look-up of the discovery name over
// DNS-over-HTTPS against six resolvers at once, and a latency ranking of server entries by their ping
// route. Everything runs on the calling thread's event loop; time-outs go through Clock::scaled.
class DoHService final
{
public:
    static constexpr std::chrono::milliseconds kQueryTimeout{5000};
    static constexpr int kPingProbeCount = 3;
    static constexpr std::chrono::milliseconds kPingConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kPingReadTimeout{5000};

    static QStringList resolverURLs();

    // One TXT query for `domain` to one resolver endpoint: the acceptable server entries of its answer
    // in answer order. Every failure, and an answer without usable entries, gives an empty list.
    static QCoro::Task<QStringList> queryTXT(QString domain, QString resolver);

    // Asks every resolver at once; the first non-empty answer wins and the other queries are aborted.
    static QCoro::Task<TxtLookupResult> lookupTXT(QString domain);

    // Pings `server` (wildcard already replaced) at "/client/v1/ping"; none when the URL is unusable.
    static QCoro::Task<std::optional<CheckResult>> pingServer(QString server);

    // Pings every entry at once (with the client ID in place of "*"; without a client ID nothing is
    // pinged) and calls `completion` once with the servers that answered every way but a complete
    // time-out and without probe errors, fastest first; ties keep their order of arrival.
    static QCoro::Task<void> checkServers(QStringList entries, std::function<void(QStringList)> completion);

    // The ranking itself: from the ping results in their order of arrival, the servers to keep, fastest
    // first. A result with any probe error, or whose probes all timed out, is dropped; the sort is stable.
    static QStringList rankResults(std::vector<CheckResult> arrived);
};

} // namespace fw
