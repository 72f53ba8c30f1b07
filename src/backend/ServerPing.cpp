/*
 * Measures a server by timed GET requests and sums up the results. ServerPing::run starts a probe
 * with startProbe, suspends until its outcome arrives through a OneShot, files it and only then
 * starts the next, so probes never compete with each other. Each probe has one timer that serves
 * both time-outs in turn. The manager is held by reference and must outlive the run.
 */
#include "backend/ServerPing.h"

#include "base/CertificateRefusal.h"
#include "base/Clock.h"
#include "base/Deployment.h"
#include "base/OneShot.h"

#include <algorithm>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace fw {

namespace {

// latencyMs is set only for Answered and error only for Failed; a time-out carries neither.
struct ProbeOutcome
{
    enum class Kind
    {
        Answered,
        TimedOut,
        Failed,
    };
    Kind kind = Kind::Failed;
    double latencyMs = 0.0;
    QString error;
};

int timerLength(std::chrono::milliseconds duration)
{
    // A zero-length timer would fire before the loop even sends the probe.
    return std::max(1, Clock::scaledMs(duration));
}

void startProbe(QNetworkAccessManager& manager, const ServerPing::Configuration& configuration,
                std::function<void(ProbeOutcome)> done)
{
    QNetworkRequest request(configuration.url);
    // An answer from the cache would say nothing about the server, so the cache is neither read
    // nor filled.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A redirect is not followed: it ends the probe as "HTTP status 302" instead of adding another
    // server's time to the latency.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setSslConfiguration(configuration.tls);
    QElapsedTimer elapsed;
    // Started before the request, so the latency includes setting up the connection when a new one
    // is needed.
    elapsed.start();
    QNetworkReply* reply = manager.get(request);

    // Owned by the reply, so it goes away with it and cannot fire afterwards.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // Shared by the two handlers. abort() also ends in finished(), with an error, so the flag must
    // be set before it; otherwise a time-out would be filed as a failure.
    auto timedOut = std::make_shared<bool>(false);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, timedOut]() {
        *timedOut = true;
        reply->abort();
    });
    // Once the request is out, the connection stands: the read time-out takes over.
    QObject::connect(
        reply, &QNetworkReply::requestSent, deadline,
        [deadline, length = timerLength(configuration.readTimeout)]() { deadline->start(length); });
    // Answers, errors and time-outs all arrive here, so this is the one place that calls done.
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, elapsed, timedOut, done = std::move(done)]() {
            ProbeOutcome outcome;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (*timedOut) {
                outcome.kind = ProbeOutcome::Kind::TimedOut;
            } else if (reply->error() == QNetworkReply::NoError && status.isValid() &&
                       status.toInt() / 100 == 2) {
                outcome.kind = ProbeOutcome::Kind::Answered;
                outcome.latencyMs = double(elapsed.nsecsElapsed()) / 1e6;
            } else {
                outcome.error = status.isValid()
                                    ? QStringLiteral("HTTP status %1").arg(status.toInt())
                                    : CertificateRefusal::logged(*reply).value_or(reply->errorString());
            }
            // Deletion is deferred because the reply is still emitting its signal.
            reply->deleteLater();
            done(outcome);
        });
    // Covers the connection phase; requestSent restarts the same timer. With the default lengths,
    // unscaled, a request sent after 300 ms has until 5300 ms to finish.
    deadline->start(timerLength(configuration.connectTimeout));
}

} // namespace

QString PingSummary::toText() const
{
    QStringList errors;
    for (auto it = probeErrors.cbegin(); it != probeErrors.cend(); ++it)
        errors.append(QStringLiteral("#%1 %2").arg(it.key()).arg(it.value()));
    // A QSet has no order, so the indexes are sorted to keep the text stable; the QMap of errors
    // is already in index order.
    QList<int> timeouts = timedOutProbes.values();
    std::sort(timeouts.begin(), timeouts.end());
    QStringList timeoutTexts;
    for (int probe : timeouts)
        timeoutTexts.append(QString::number(probe));
    // The two lists go in together, so a percent sign in the time-out or error text is not read as
    // a place marker. Example: "average 20.0 ms, timed out [1], errors [#2 HTTP status 503]".
    return QStringLiteral("average %1 ms, timed out [%2], errors [%3]")
        .arg(averageLatencyMs, 0, 'f', 1)
        .arg(timeoutTexts.join(QStringLiteral(", ")), errors.join(QStringLiteral("; ")));
}

QCoro::Task<PingSummary> ServerPing::run(QNetworkAccessManager& manager, Configuration configuration)
{
    PingSummary summary;
    double total = 0.0;
    int answered = 0;
    for (int probe = 0; probe < configuration.probeCount; ++probe) {
        OneShot<ProbeOutcome> outcome;
        startProbe(manager, configuration, outcome.resolver());
        const ProbeOutcome result = co_await outcome;
        switch (result.kind) {
        case ProbeOutcome::Kind::Answered:
            total += result.latencyMs;
            ++answered;
            break;
        case ProbeOutcome::Kind::TimedOut:
            summary.timedOutProbes.insert(probe);
            break;
        case ProbeOutcome::Kind::Failed:
            summary.probeErrors.insert(probe, result.error);
            break;
        }
    }
    // Only answered probes count: 20 ms, 40 ms and a time-out give 60 / 2 = 30 ms. An average of 0
    // with no answers means no measurement, not a fast server.
    summary.averageLatencyMs = answered > 0 ? total / answered : 0.0;
    co_return summary;
}

} // namespace fw
