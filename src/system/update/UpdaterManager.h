#pragma once

#include "system/update/AppcastItem.h"

#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace fw {

// Software update: a silent check of the update feed that publishes the newest version and whether it
// is newer than the running one, and the installation, which on Linux hands over to the release page
// of the feed's first item in the user's browser (https only). Diagnostic lines go to the standard
// output, not to the log file.
//
// The state store copies `latestVersion` and `isUpdateAvailable` at every `published` signal; the
// properties' own change signals serve views that bind to the manager directly. "UpdateAvailable"
// ({"version": latestVersion}) is posted on the default notification centre when a published check
// found a newer version. Everything here runs on the main thread.
class UpdaterManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdaterManager)
    Q_PROPERTY(QString latestVersion READ latestVersion NOTIFY latestVersionChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(bool isUpdateAvailable READ isUpdateAvailable NOTIFY isUpdateAvailableChanged)

public:
    // The URL session's default time-out for one request, which the feed fetch keeps.
    static constexpr std::chrono::milliseconds kFeedTimeout = std::chrono::seconds(60);

    // The application's manager, created on first use with the application's version; kept for the
    // process.
    static UpdaterManager& shared();

    // `currentVersion`: the running version (empty compares as 0).
    explicit UpdaterManager(QString currentVersion, QObject* parent = nullptr);
    ~UpdaterManager() override;

    QString latestVersion() const { return m_latestVersion; }
    QString currentVersion() const { return m_currentVersion; }
    bool isUpdateAvailable() const { return m_isUpdateAvailable; }
    // The feed item the last installation check read.
    const std::optional<AppcastItem>& latestAppcastItem() const { return m_latestAppcastItem; }

    // Returns at once. Fetches the feed, takes the version of its first item and, when one is found,
    // sets the values and publishes them. Every failure ends the check and changes nothing.
    void checkVersionOnly();
    // Returns at once. Fetches the feed like a check, sets and publishes the values, and when the first
    // item is newer than the running version opens its release page, if that is an https address.
    void installUpdate();

    // -1 when `a` is older than `b`, 1 when newer, 0 when equal: one leading "v"/"V" dropped, parts
    // split at "." and compared as decimal numbers, a missing or non-numeric part counting as 0 (so
    // 1.2 equals 1.2.0 and 1.2.3-beta counts as 1.2.0).
    static int compareVersions(const QString& a, const QString& b);

Q_SIGNALS:
    void latestVersionChanged(const QString& latestVersion);
    void isUpdateAvailableChanged(bool isUpdateAvailable);
    // A check found a version: the values the state store copies. Delivered in a later turn of the
    // main loop, and only while the manager exists.
    void published(const QString& latestVersion, bool isUpdateAvailable);

private:
    struct FeedAnswer
    {
        // Set when no answer arrived (connection, time-out); the reason.
        std::optional<QString> transportError;
        QByteArray body;
    };
    using FeedHandler = std::function<void(const FeedAnswer&)>;

    // The feed address from the delegate; none when it is not an http or https address.
    static std::optional<QUrl> feedURL();
    void fetchFeed(const QUrl& url, FeedHandler handler);
    static QCoro::Task<> sendFeedRequest(QPointer<UpdaterManager> self, QUrl url, FeedHandler handler);
    void applySilentCheck(const QString& version);
    void finishInstallationCheck(const AppcastItem& item);
    void openReleasePage(const AppcastItem& item);
    void setValues(const QString& latestVersion, bool isUpdateAvailable);
    void postUpdateAvailable();

    const QString m_currentVersion;
    QString m_latestVersion;
    bool m_isUpdateAvailable = false;
    std::optional<AppcastItem> m_latestAppcastItem;
    QNetworkAccessManager* m_network;
};

} // namespace fw
