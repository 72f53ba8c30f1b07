#pragma once

#include <chrono>
#include <QCoro/QCoroTask>
#include <QMap>
#include <QSet>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace fw {

// What a ping of one server found: the mean latency of the probes that were answered, and which probes
// (by index) timed out or failed.
struct PingSummary
{
    double averageLatencyMs = 0.0;
    QSet<int> timedOutProbes;
    QMap<int, QString> probeErrors;

    QString toText() const;
};

// The HTTP ping client: sends a number of GET probes to one URL, one after the other, each bounded by a
// connection time-out (until the request is on the wire) and a read time-out (until the answer is in).
// A probe counts as answered when the server replies completely with a 2xx status; any other reply or
// a transport error is a probe error. Runs on the calling thread's event loop.
class ServerPing final
{
public:
    struct Configuration
    {
        QUrl url;
        int probeCount = 3;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds readTimeout{5000};
        // The authorities the server's certificate may chain to.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    };

    // The summary of all probes. Time-outs go through Clock::scaled.
    static QCoro::Task<PingSummary> run(QNetworkAccessManager& manager, Configuration configuration);
};

} // namespace fw
