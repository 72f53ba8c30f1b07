/*
 * Runs two kinds of update check over one shared path: take the feed address, fetch it
 * asynchronously, decode it, read the first item and compare its version with the running one. The
 * silent check ends by storing and publishing the result; the installation check also keeps the
 * item and, when it is newer, opens its release page. Both write the same two values through
 * setValues before postUpdateAvailable queues the announcement, which reads them only when it
 * runs. Checks may overlap, and the last answer to arrive then decides the values.
 */
#include "system/update/UpdaterManager.h"

#include "base/CertificateRefusal.h"
#include "base/Clock.h"
#include "base/Deployment.h"
#include "base/MainQueue.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/StandardOutput.h"
#include "base/StrictUtf8.h"
#include "platform/UrlOpener.h"
#include "system/update/UpdaterDelegate.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>

namespace fw {

namespace {

void print(const QString& line)
{
    StandardOutput::printLine(line);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The number of one version part: an optional sign, then decimal digits only; anything else is 0.
qint64 partNumber(const QString& part)
{
    // toLongLong ignores surrounding blanks, so the pattern is tested first: " 3" counts as 0, not
    // as 3.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (!number.match(part).hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = part.toLongLong(&ok);
    // Digits beyond the 64-bit range fail the conversion and count as 0. A sign is kept, so 1.-1
    // is older than 1.0.
    return ok ? value : 0;
}

} // namespace

UpdaterManager& UpdaterManager::shared()
{
    // Never destroyed: its replies may still be in flight when static destruction runs.
    static UpdaterManager* const instance = new UpdaterManager(QStringLiteral(FERNWICK_VERSION));
    return *instance;
}

UpdaterManager::UpdaterManager(QString currentVersion, QObject* parent)
    : QObject(parent)
    , m_currentVersion(std::move(currentVersion))
    , m_network(new QNetworkAccessManager(this))
{}

UpdaterManager::~UpdaterManager() = default;

int UpdaterManager::compareVersions(const QString& a, const QString& b)
{
    // The anchor limits the removal to one letter: "vv1.2" keeps a "v", and its first part then
    // counts as 0.
    static const QRegularExpression leadingV(QStringLiteral("^[vV]"));
    const QStringList left = QString(a).remove(leadingV).split(QLatin1Char('.'));
    const QStringList right = QString(b).remove(leadingV).split(QLatin1Char('.'));
    const qsizetype count = std::max(left.size(), right.size());
    // The first differing part decides. For v1.10 against 1.9.5 the first parts tie at 1, then 10
    // > 9 returns 1 and the 5 is not looked at; compared as text, "10" would come before "9".
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 x = i < left.size() ? partNumber(left.at(i)) : 0;
        const qint64 y = i < right.size() ? partNumber(right.at(i)) : 0;
        if (x > y)
            return 1;
        if (x < y)
            return -1;
    }
    return 0;
}

std::optional<QUrl> UpdaterManager::feedURL()
{
    // Strict mode rejects malformed text, which the default tolerant mode would try to repair.
    // QUrl lower-cases the scheme, so an address written with HTTPS passes the comparison below.
    const QUrl url(UpdaterDelegate::feedURLString(), QUrl::StrictMode);
    // The network layer would also read local files: a feed is only ever fetched over HTTP.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return std::nullopt;
    return url;
}

void UpdaterManager::fetchFeed(const QUrl& url, FeedHandler handler)
{
    // The returned task is discarded: a QCoro task starts at once and runs on without its task
    // object.
    sendFeedRequest(QPointer<UpdaterManager>(this), url, std::move(handler));
}

// Static, with its arguments taken by value, because the coroutine outlives the call: a reference
// to the caller's URL, or an implicit this, could dangle after the wait.
QCoro::Task<> UpdaterManager::sendFeedRequest(QPointer<UpdaterManager> self, QUrl url, FeedHandler handler)
{
    // The first check runs at launch, often before the system's authorities are loaded: the request
    // leaves once they are, and the interface does not wait for them meanwhile.
    QCoro::Task<QSslConfiguration> loading = Deployment::current().tlsConfigurationWhenReady();
    // The manager may be destroyed during this wait, hence the test of self before its network
    // manager is used. In that case the handler is not called at all.
    const QSslConfiguration tls = co_await loading;
    if (!self)
        co_return;
    QNetworkRequest request(url);
    // The time-out counts a stretch without transferred bytes, not the whole request, so a slow
    // but steady download is not cut off.
    request.setTransferTimeout(Clock::scaledMs(kFeedTimeout));
    request.setSslConfiguration(tls);
    QNetworkReply* reply = self->m_network->get(request);
    // Bound to the manager: an answer that arrives after it is gone is dropped with the reply.
    connect(reply, &QNetworkReply::finished, self, [reply, handler = std::move(handler)]() {
        // The reply is the sender of the signal being handled and must not be deleted on the spot.
        // deleteLater waits for the event loop, so the reads below still work.
        reply->deleteLater();
        FeedAnswer answer;
        // An HTTP answer of any status is an answer; only a missing one is a transport failure.
        if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            answer.transportError = CertificateRefusal::logged(*reply).value_or(reply->errorString());
        else
            answer.body = reply->readAll();
        // The body of a 404 page also arrives here with transportError unset; it is left to the
        // handler to find no version in it.
        handler(answer);
    });
}

void UpdaterManager::checkVersionOnly()
{
    print(QStringLiteral("[Sparkle] Checking version only without update prompt..."));
    const auto url = feedURL();
    if (!url) {
        print(QStringLiteral("[Sparkle] Error: Feed URL not available"));
        return;
    }
    print(QStringLiteral("[Sparkle] Fetching appcast from: ") + url->toString());
    // The bare this holds because sendFeedRequest tests its QPointer after the wait and connects
    // with the manager as context: once the manager is gone, the handler does not run.
    fetchFeed(*url, [this](const FeedAnswer& answer) {
        if (answer.transportError) {
            print(QStringLiteral("[Sparkle] Error fetching appcast: ") + *answer.transportError);
            return;
        }
        if (answer.body.isEmpty()) {
            print(QStringLiteral("[Sparkle] No data received from appcast"));
            return;
        }
        const auto text = StrictUtf8::decode(answer.body);
        if (!text) {
            print(QStringLiteral("[Sparkle] Failed to convert data to string with UTF-8 encoding"));
            return;
        }
        const AppcastReading reading = AppcastReading::firstItem(*text);
        switch (reading.status) {
        case AppcastReading::Status::found:
            print(QStringLiteral("[Sparkle] Found shortVersionString: ") + reading.item.displayVersion);
            applySilentCheck(reading.item.displayVersion);
            return;
        case AppcastReading::Status::noItem:
            print(QStringLiteral("[Sparkle] No item element found in the feed"));
            return;
        case AppcastReading::Status::noVersion:
            print(QStringLiteral("[Sparkle] Could not find sparkle:shortVersionString element"));
            print(QStringLiteral("[Sparkle] Item content: ") + reading.itemMarkup);
            return;
        // Only text that cannot be parsed gets the search through the raw feed. A feed that parses
        // but lacks an item or a version has ended the check above.
        case AppcastReading::Status::parseError:
            print(QStringLiteral("[Sparkle] Error parsing appcast: ") + reading.error);
            if (const auto version = AppcastReading::versionBySearch(*text)) {
                print(QStringLiteral("[Sparkle] Found shortVersionString using regex: ") + *version);
                applySilentCheck(*version);
            }
            return;
        }
    });
}

// Leaves m_latestAppcastItem alone, so that field keeps the item of the last installation check
// even when a silent check has since found another version.
void UpdaterManager::applySilentCheck(const QString& version)
{
    // An equal or older feed version is stored and published too, only without the update flag:
    // running 2.1 against a feed with 2.0 gives 2.0 as the latest version and false.
    setValues(version, compareVersions(m_currentVersion, version) == -1);
    print(QStringLiteral("[Sparkle] Silent check - Current version: ") + m_currentVersion);
    print(QStringLiteral("[Sparkle] Silent check - Latest version: ") + m_latestVersion);
    print(QStringLiteral("[Sparkle] Silent check - Update available: ") + yesNo(m_isUpdateAvailable));
    postUpdateAvailable();
}

void UpdaterManager::installUpdate()
{
    print(QStringLiteral("[Sparkle] Initiating update installation..."));
    const auto url = feedURL();
    if (!url) {
        print(QStringLiteral("[Sparkle] start update failed: The update feed address is not available."));
        return;
    }
    print(QStringLiteral("[Sparkle] Update check started"));
    fetchFeed(*url, [this](const FeedAnswer& answer) {
        if (answer.transportError) {
            print(QStringLiteral("[Sparkle] Update check failed: ") + *answer.transportError);
            return;
        }
        const auto text = StrictUtf8::decode(answer.body);
        if (!text) {
            print(QStringLiteral("[Sparkle] Update check failed: The feed is not UTF-8 text."));
            return;
        }
        AppcastReading reading = AppcastReading::firstItem(*text);
        // Same search as in the silent check, but its result is turned into a found reading so
        // that one path finishes both cases. The fresh item discards any fields read before the
        // parser failed; only the version is filled in.
        if (reading.status == AppcastReading::Status::parseError) {
            if (const auto version = AppcastReading::versionBySearch(*text)) {
                reading.status = AppcastReading::Status::found;
                reading.item = AppcastItem{};
                reading.item.displayVersion = *version;
            }
        }
        // One message covers three cases: no item, an item without a version, and a parse error
        // where the search found nothing either.
        if (reading.status != AppcastReading::Status::found) {
            print(QStringLiteral("[Sparkle] Warning: No appcast items found in notification"));
            return;
        }
        finishInstallationCheck(reading.item);
    });
}

void UpdaterManager::finishInstallationCheck(const AppcastItem& item)
{
    const bool available = compareVersions(m_currentVersion, item.displayVersion) == -1;
    if (available)
        print(QStringLiteral("[Sparkle] Found valid update: ") + item.displayVersion);
    // The change signals go out from here, so a slot connected directly still gets the previous
    // item from latestAppcastItem(). The item is kept below even when it is not newer.
    setValues(item.displayVersion, available);
    m_latestAppcastItem = item;
    print(QStringLiteral("[Sparkle] Current version: ") + m_currentVersion);
    print(QStringLiteral("[Sparkle] Latest version: ") + m_latestVersion);
    print(QStringLiteral("[Sparkle] Update available: ") + yesNo(available));
    // The announcement waits for a later turn of the main loop, while the browser is asked for the
    // page in this one.
    postUpdateAvailable();
    if (!available)
        return;
    print(QStringLiteral("[Sparkle] Update title: ") + item.title);
    print(QStringLiteral("[Sparkle] Release notes URL: ") +
          (item.releaseNotesURL.isEmpty() ? QStringLiteral("None") : item.releaseNotesURL));
    print(QStringLiteral("[Sparkle] Publication date: ") +
          (item.date.isEmpty() ? QStringLiteral("Unknown") : item.date));
    if (!item.minimumSystemVersion.isEmpty())
        print(QStringLiteral("[Sparkle] Minimum system version: ") + item.minimumSystemVersion);
    if (!item.infoURL.isEmpty())
        print(QStringLiteral("[Sparkle] More info URL: ") + item.infoURL);
    openReleasePage(item);
}

void UpdaterManager::openReleasePage(const AppcastItem& item)
{
    // An item without a page address fails the test below as well, since an empty QUrl is not
    // valid. The values already set stay as they are.
    const QUrl page(item.infoURL, QUrl::StrictMode);
    // The page comes from the network: only a web page over TLS goes to the browser, never a local
    // file, a script or another program's URL scheme.
    if (!page.isValid() || page.scheme() != QLatin1String("https") || page.host().isEmpty()) {
        print(QStringLiteral("[Sparkle] start update failed: The release page is not an https address."));
        return;
    }
    if (!UrlOpener::openUrl(page)) {
        print(QStringLiteral("[Sparkle] start update failed: The release page could not be opened."));
        return;
    }
    // Started means that the page was handed to the opener; this class itself downloads and
    // installs nothing.
    print(QStringLiteral("[Sparkle] Update installation started"));
}

// Each value is stored before its own signal, so a slot reads the new one. During
// latestVersionChanged the update flag may still be the old one; whoever needs a matching pair
// listens to published, which is also emitted when neither value changed.
void UpdaterManager::setValues(const QString& latestVersion, bool isUpdateAvailable)
{
    if (m_latestVersion != latestVersion) {
        m_latestVersion = latestVersion;
        Q_EMIT latestVersionChanged(m_latestVersion);
    }
    if (m_isUpdateAvailable != isUpdateAvailable) {
        m_isUpdateAvailable = isUpdateAvailable;
        Q_EMIT isUpdateAvailableChanged(m_isUpdateAvailable);
    }
}

void UpdaterManager::postUpdateAvailable()
{
    // No values are captured, only a guarded pointer: if two checks finish before the queue runs,
    // both announcements carry the later pair.
    MainQueue::async([self = QPointer<UpdaterManager>(this)]() {
        if (!self)
            return;
        // Local copies keep the notification in step with the signal, even if a slot of published
        // changes or deletes the manager.
        const QString latest = self->m_latestVersion;
        const bool available = self->m_isUpdateAvailable;
        Q_EMIT self->published(latest, available);
        if (available)
            NotificationCenter::defaultCenter().post(QLatin1String(kUpdateAvailable),
                                                     {{QStringLiteral("version"), latest}});
    });
}

} // namespace fw
