/*
 * Picks the server for each send and moves on from one that failed. The stored list in ServerEntry
 * links the two steps: adapt() reads its head, retry() removes the failed entry and stores what is
 * left, so the next adapt() lands on the new head. When nothing is left, retry() waits for
 * resolveApiServers(), which queries TXT records over DoH and otherwise returns the built-in
 * entries.
 */
#include "backend/ApiRequestRetrier.h"

#include "backend/DoHService.h"
#include "base/Deployment.h"
#include "base/RunBlocking.h"
#include "base/StandardOutput.h"
#include "base/Utils.h"
#include "models/ServerEntry.h"

#include <stop_token>
#include <variant>

namespace fw {

namespace {

// Where the part of a URL that survives a change of server begins; everything before it is
// replaced.
constexpr auto kClientPathMarker = "/client/";

// A look-up has no failure of its own: resolveApiServers falls back to the built-in entries.
struct NoFailure
{};

// Bridges the coroutine to the callback that runBlocking() waits for. `domain` is taken by value
// so that it lives on in the coroutine frame across the suspension.
QCoro::Task<void> resolveInto(QString domain,
                              std::function<void(std::variant<QStringList, NoFailure>)> complete)
{
    complete(co_await ApiRequestRetrier::resolveApiServers(domain));
}

} // namespace

QString ApiRequestRetrier::adapt(const QString& urlText) const
{
    if (urlText.isEmpty())
        return urlText;
    StandardOutput::printLine(QStringLiteral("replace url"));
    const qsizetype marker = urlText.indexOf(QLatin1String(kClientPathMarker));
    if (marker < 0)
        return urlText;
    const QStringList servers = ServerEntry::storedList();
    if (servers.isEmpty())
        return urlText;
    const auto clientId = Utils::clientID();
    if (!clientId)
        return urlText;
    // With head "B", "A/client/x" becomes "B/client/x". Lacking the marker, a stored server or a
    // client ID, the URL goes out unchanged.
    return ServerEntry::withClientId(servers.constFirst(), *clientId) + urlText.mid(marker);
}

ApiRequestRetrier::Decision ApiRequestRetrier::retry(const QString& failedUrl, int retriesMade)
{
    // Counts 0 to 4 pass, which makes five retries; a default Decision means no retry.
    if (retriesMade >= kRetryLimit)
        return {};
    QStringList working = ServerEntry::storedList();
    if (failedUrl.isEmpty())
        return {};
    StandardOutput::printLine(QStringLiteral("old url: ") + failedUrl);

    const auto clientId = Utils::clientID();
    QString dropped;
    for (qsizetype i = 0; i < working.size(); ++i) {
        const QString& entry = working.at(i);
        // The failed URL went through adapt(), so the entry must get the same client ID before the
        // two can match.
        const QString served = clientId ? ServerEntry::withClientId(entry, *clientId) : entry;
        if (failedUrl.startsWith(served)) {
            // Removing the entry shifts the list and invalidates `entry`, so the loop must end
            // here. A duplicate further down stays.
            dropped = working.takeAt(i);
            break;
        }
    }

    // With [A, B] and A failed, B remains and no look-up is made. With [A] alone discovery runs,
    // and a result of [A, C] is passed over for the built-in entries.
    if (working.isEmpty()) {
        const QString domain = Deployment::current().apiDiscoveryName();
        const auto outcome = runBlocking<QStringList, NoFailure>(
            kResolveTimeoutSeconds,
            [domain](std::stop_token, std::function<void(std::variant<QStringList, NoFailure>)> complete) {
                // The returned task is dropped; a QCoro coroutine runs on without it.
                resolveInto(domain, std::move(complete));
            });
        // Index 0 holds the entries and 2 the time-out, which leaves the list empty for the
        // fallback below.
        if (const auto* found = std::get_if<0>(&outcome)) {
            if (!found->isEmpty())
                working = *found;
        } else if (const auto* timeout = std::get_if<2>(&outcome)) {
            StandardOutput::printLine(QStringLiteral("任务异常: the re-resolution did not finish within %1 s")
                                          .arg(timeout->seconds));
        }
    }

    // The server that just failed heading the fresh list again would only fail again.
    if (working.isEmpty() || working.constFirst() == dropped)
        working = Deployment::current().builtInApiServers();
    // Stored before the retry is granted, because its adapt() reads this list.
    ServerEntry::store(working);
    return {true, kRetryDelay};
}

QCoro::Task<QStringList> ApiRequestRetrier::resolveApiServers(QString domain)
{
    // Suspends without blocking the calling thread; the blocking wait belongs to retry() alone.
    const TxtLookupResult result = co_await DoHService::lookupTXT(domain);
    if (result.succeeded()) {
        StandardOutput::printLine(QStringLiteral("ip list: ") + result.entries.join(QStringLiteral(", ")));
        co_return result.entries;
    }
    StandardOutput::printLine(
        QStringLiteral("resolv domain failed: %1 (%2)").arg(result.errorDomain).arg(result.errorCode));
    co_return Deployment::current().builtInApiServers();
}

} // namespace fw
