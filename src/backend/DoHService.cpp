/*
 * Finds server entries through DNS TXT queries over HTTPS and ranks servers by ping latency. A
 * look-up sends the same query to each configured resolver and takes the first non-empty list; a
 * check pings its entries side by side, gathers the results in a shared vector and sorts them.
 * Each network manager is a local of its coroutine, so it lives until the awaited result is there.
 * Query failures come back as empty lists.
 */
#include "backend/DoHService.h"

#include "backend/DnsTxtMessage.h"
#include "base/CertificateRefusal.h"
#include "base/Clock.h"
#include "base/Deployment.h"
#include "base/Logger.h"
#include "base/OneShot.h"
#include "base/StandardOutput.h"
#include "base/Utils.h"
#include "models/ServerEntry.h"

#include <algorithm>
#include <memory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

namespace fw {

namespace {

constexpr auto kDnsMessageType = "application/dns-message";
constexpr auto kNoValidDnsResponse = "No valid DNS response";
constexpr int kNoValidDnsResponseCode = -1;
constexpr auto kPingPath = "/client/v1/ping";

// Whether a reply can be trusted to hold a DNS answer at all, and its server entries when it does.
QStringList entriesOfReply(QNetworkReply* reply)
{
    // Redirects are not followed, so a 302 arrives without a network error; the status test
    // catches it, as 302 / 100 is 3 and only 200 to 299 pass.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError || !status.isValid() || status.toInt() / 100 != 2) {
        StandardOutput::printLine(QStringLiteral("error: ") +
                                  CertificateRefusal::logged(*reply).value_or(reply->errorString()));
        return {};
    }
    // The query part holds the encoded DNS message, so it is cut off to leave a readable endpoint
    // for the output.
    const QString resolver = reply->url().adjusted(QUrl::RemoveQuery).toString();
    const QByteArray message = reply->readAll();
    if (DnsTxtMessage::isTruncated(message)) {
        // Some records may be missing: taking the rest would shorten the server list without a trace.
        const QString line = QStringLiteral("truncated DNS answer from %1: not used").arg(resolver);
        StandardOutput::printLine(QStringLiteral("error: ") + line);
        FW_LOG_WARNING(line);
        return {};
    }
    const auto texts = DnsTxtMessage::answerTexts(message);
    // None means an unreadable message; an empty list is a valid answer without records and goes
    // on, printing 0.
    if (!texts) {
        StandardOutput::printLine(QStringLiteral("error: malformed DNS answer from ") + resolver);
        return {};
    }
    StandardOutput::printLine(QString::number(texts->size()));
    QStringList entries;
    for (const QString& text : *texts) {
        if (ServerEntry::isAcceptableDiscovered(text))
            entries.append(text);
    }
    // With five texts of which three are accepted, this reports 2 dropped.
    if (entries.size() != texts->size())
        StandardOutput::printLine(QStringLiteral("dropped %1 entries that are not server addresses")
                                      .arg(texts->size() - entries.size()));
    return entries;
}

// Sends one RFC 8484 GET query; `done` receives the usable entries (empty on any failure). Returns the
// reply so that a look-up can abort it, or null when nothing was sent (`done` then runs from the loop).
QNetworkReply* sendQuery(QNetworkAccessManager& manager, const QString& domain, const QString& resolver,
                         std::function<void(QStringList)> done)
{
    QUrl url(resolver, QUrl::StrictMode);
    const auto message = DnsTxtMessage::query(domain);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || !message) {
        StandardOutput::printLine(QStringLiteral("error: cannot query %1 at %2").arg(domain, resolver));
        // Queued so that the callback does not run inside this call, just as with a real reply.
        // With the manager as context, the call is dropped if the manager is destroyed first.
        QMetaObject::invokeMethod(
            &manager, [done = std::move(done)]() { done({}); }, Qt::QueuedConnection);
        return nullptr;
    }
    // Starting from the URL's own query keeps parameters the resolver address already carries.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("dns"),
                       QString::fromLatin1(message->toBase64(QByteArray::Base64UrlEncoding |
                                                             QByteArray::OmitTrailingEquals)));
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Accept"), kDnsMessageType);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A time-out of 0 would switch the limit off, so a strongly scaled-down value is held at 1 ms.
    request.setTransferTimeout(std::max(1, Clock::scaledMs(DoHService::kQueryTimeout)));
    request.setSslConfiguration(Deployment::current().tlsConfiguration());
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)]() {
        // Deferred deletion, because the reply is still emitting its signal here.
        reply->deleteLater();
        done(entriesOfReply(reply));
    });
    return reply;
}

// A ping without a result adds nothing to the vector. The shared pointer keeps the vector alive as
// long as a ping may write to it.
QCoro::Task<void> pingInto(QString server, std::shared_ptr<std::vector<CheckResult>> arrived)
{
    if (const auto result = co_await DoHService::pingServer(server))
        arrived->push_back(*result);
}

} // namespace

QStringList DoHService::resolverURLs()
{
    return Deployment::current().resolverURLs();
}

QCoro::Task<QStringList> DoHService::queryTXT(QString domain, QString resolver)
{
    QNetworkAccessManager manager;
    OneShot<QStringList> entries;
    sendQuery(manager, domain, resolver, entries.resolver());
    co_return co_await entries;
}

QCoro::Task<TxtLookupResult> DoHService::lookupTXT(QString domain)
{
    QNetworkAccessManager manager;
    const QStringList resolvers = resolverURLs();
    OneShot<TxtLookupResult> outcome;
    const auto settle = outcome.resolver();
    // Shared by all callbacks to count the queries still open.
    auto pending = std::make_shared<int>(int(resolvers.size()));
    // Finished replies delete themselves, so the pointers must turn null by themselves.
    QList<QPointer<QNetworkReply>> replies;
    for (const QString& resolver : resolvers) {
        replies.append(sendQuery(manager, domain, resolver, [pending, settle](QStringList entries) {
            // Counted down before the test: with six resolvers, five empty answers leave 1 and
            // settle nothing, and a sixth reaches 0 and reports the failure.
            --*pending;
            if (!entries.isEmpty())
                settle(TxtLookupResult{entries, QString(), 0});
            else if (*pending == 0)
                settle(TxtLookupResult{{}, QLatin1String(kNoValidDnsResponse), kNoValidDnsResponseCode});
        }));
    }
    // Without a resolver no callback would ever run, and the wait below would not end.
    if (resolvers.isEmpty())
        settle(TxtLookupResult{{}, QLatin1String(kNoValidDnsResponse), kNoValidDnsResponseCode});

    const TxtLookupResult result = co_await outcome;
    // The winner is known: the other queries are of no use any more.
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (reply && reply->isRunning()) {
            // Disconnected first, because abort emits finished and would run the callback again
            // for a decided look-up. This also removes the reply's own deletion; the manager frees
            // it when the coroutine ends.
            reply->disconnect();
            reply->abort();
        }
    }
    co_return result;
}

QCoro::Task<std::optional<CheckResult>> DoHService::pingServer(QString server)
{
    const QString pingUrl = server + QLatin1String(kPingPath);
    StandardOutput::printLine(QStringLiteral("start ping: ") + pingUrl);
    const QUrl url(pingUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        StandardOutput::printLine(QStringLiteral("received: invalid URL ") + pingUrl);
        co_return std::nullopt;
    }
    QNetworkAccessManager manager;
    ServerPing::Configuration configuration;
    configuration.url = url;
    configuration.probeCount = kPingProbeCount;
    configuration.connectTimeout = kPingConnectTimeout;
    configuration.readTimeout = kPingReadTimeout;
    // Made before the await: g++ 12 destroys temporaries of an await expression twice.
    QCoro::Task<QSslConfiguration> loading = Deployment::current().tlsConfigurationWhenReady();
    configuration.tls = co_await loading;
    const PingSummary summary = co_await ServerPing::run(manager, configuration);
    StandardOutput::printLine(QStringLiteral("received: ") + summary.toText());
    // A server that timed out still yields a result; rankResults decides whether to keep it.
    co_return CheckResult{server, summary};
}

QCoro::Task<void> DoHService::checkServers(QStringList entries, std::function<void(QStringList)> completion)
{
    auto arrived = std::make_shared<std::vector<CheckResult>>();
    std::vector<QCoro::Task<void>> pings;
    for (const QString& entry : entries) {
        const auto clientId = Utils::clientID();
        if (!clientId)
            continue;
        // The task starts when it is created, so the pings overlap although they are awaited one
        // after another.
        pings.push_back(pingInto(ServerEntry::withClientId(entry, *clientId), arrived));
    }
    // All pings run at once; `arrived` fills in the order they finish.
    for (auto& ping : pings)
        co_await ping;

    // Reached after the last ping, and with an empty list when there was nothing to ping.
    completion(rankResults(std::move(*arrived)));
}

QStringList DoHService::rankResults(std::vector<CheckResult> arrived)
{
    // With three probes, three time-outs mean the server never answered.
    std::erase_if(arrived, [](const CheckResult& result) {
        // One probe error drops a server, while time-outs do so only when they reach the probe
        // count: two out of three keep it in the ranking.
        return !result.pingSummary.probeErrors.isEmpty() ||
               result.pingSummary.timedOutProbes.size() >= kPingProbeCount;
    });
    // Arrivals C at 80 ms, A at 40 ms and B at 40 ms are ranked A, B, C.
    std::stable_sort(arrived.begin(), arrived.end(), [](const CheckResult& a, const CheckResult& b) {
        return a.pingSummary.averageLatencyMs < b.pingSummary.averageLatencyMs;
    });
    QStringList ranked;
    for (const CheckResult& result : arrived)
        ranked.append(result.server);
    return ranked;
}

} // namespace fw
