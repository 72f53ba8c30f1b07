#pragma once

#include "models/RemoteConfigModel.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QTimer;

namespace fw {

// Remote subscriptions: configuration files that live at addresses on the network. The manager keeps the
// list in the settings store ("kRemoteConfigs"), looks at it on a schedule and, for every subscription
// that is due, downloads the file, has the core test a copy of it, and only then replaces the
// configuration file of that name (in the cloud folder while that is in use). While it rewrites the
// selected configuration it silences the configuration watcher, so its own write raises no notice.
//
// Everything runs on the main thread; only the core's test of a download runs on a worker thread.
class RemoteConfigManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemoteConfigManager)

public:
    static constexpr auto kRemoteConfigsKey = "kRemoteConfigs";
    static constexpr auto kRemoteConfigUrlKey = "kRemoteConfigUrl";
    static constexpr auto kAutoUpdateEnableKey = "kAutoUpdateEnable";
    static constexpr auto kConfigAutoUpdateIntervalKey = "configAutoUpdateInterval";
    static constexpr auto kRefreshActivityIdentifier = "com.Vireon.configupdate";
    // A subscription younger than this is not downloaded again (unless the setting says otherwise).
    static constexpr std::chrono::seconds kDefaultAutoUpdateInterval{172800};
    // How often the scheduled check looks at the list.
    static constexpr std::chrono::seconds kRefreshActivityInterval{7200};
    static constexpr std::chrono::seconds kDownloadTimeout{60};

    // Receives none on success, else the failure text.
    using Completion = std::function<void(const std::optional<QString>& error)>;
    // Receives the downloaded text (none on failure) and the file name the server suggests.
    using DownloadCompletion =
        std::function<void(const std::optional<QString>& text, const std::optional<QString>& suggestedName)>;

    // Created on first use: the stored list is loaded, the former single address migrated and the
    // scheduled check set up.
    static RemoteConfigManager& shared();
    // Has the next use make a new instance (see SharedInstance).
    static void resetForTesting();
    ~RemoteConfigManager() override;

    // The subscriptions in stored order; the records are shared with running refreshes.
    const RemoteConfigModel::List& configs() const { return m_configs; }
    // Adds a subscription to the list (not saved until the next saveConfigs()).
    void appendConfig(std::shared_ptr<RemoteConfigModel> config);
    // The timer of the scheduled check, none while automatic refresh is off.
    const QTimer* refreshActivity() const { return m_refreshActivity; }

    // Stores the list under "kRemoteConfigs". A stored value that could not be read at start is never
    // overwritten: false then, and when encoding fails.
    bool saveConfigs();
    void migrateLegacyRemoteConfigUrl();
    // (Re)creates or removes the scheduled check as "kAutoUpdateEnable" says.
    void setupAutoUpdateTimer();
    // Runs a check of due subscriptions when automatic refresh is on.
    void autoUpdateCheck();
    // Refreshes every subscription whose last update is at least "configAutoUpdateInterval" seconds old
    // (every one with `ignoreTimeLimit`), skipping those being downloaded, and saves the list once all of
    // them have ended.
    void updateCheck(bool ignoreTimeLimit, bool showNotification);

    // "kAutoUpdateEnable": true unless a stored Boolean says false. Read at every use.
    static bool autoUpdateEnable();
    // Downloads the text at the record's address (http and https only); `complete` runs on the main
    // thread.
    static void getRemoteConfigData(const std::shared_ptr<RemoteConfigModel>& config,
                                    DownloadCompletion complete);
    // Tests a configuration file at `path` (with the configuration folder `folder`) with the core: none
    // when the core accepts it, else the core's complaint. Runs on a worker thread.
    using CoreCheck = std::function<std::optional<QString>(const QString& folder, const QString& path)>;
    // The application installs the core's test at launch; without one every download is refused.
    static void setCoreCheck(CoreCheck check);

    // Tests a downloaded text with the core and installs it as the record's configuration file.
    static void updateConfig(const std::optional<QString>& text, const std::optional<QString>& suggestedName,
                             const std::shared_ptr<RemoteConfigModel>& config, Completion completion);
    // Downloads and installs one record: getRemoteConfigData into updateConfig.
    static void refresh(const std::shared_ptr<RemoteConfigModel>& config, Completion completion);
    // Writes `content` to a new file in the cache folder's "cacheConfigs"; its path, none on failure.
    static std::optional<QString> saveCacheConfig(const QString& content);

    // Whether `name` can name a configuration file: not empty, not "." or "..", no "/" or "\", no NUL.
    static bool isPlainName(const QString& name);
    // The name a server suggests for a download: the Content-Disposition file name (the RFC 5987 form
    // first), else the last path component of the address; none when there is neither.
    static std::optional<QString> suggestedFilename(const QUrl& url, const QByteArray& contentDisposition);

Q_SIGNALS:
    // A check has ended and saved the list.
    void updateCheckFinished();

private:
    RemoteConfigManager();

    static CoreCheck& coreCheck();
    // updateConfig's steps, as one coroutine.
    static QCoro::Task<> installDownload(std::optional<QString> text, std::optional<QString> suggestedName,
                                         std::shared_ptr<RemoteConfigModel> config, Completion completion);

    void loadConfigs();
    QNetworkAccessManager& network();

    RemoteConfigModel::List m_configs;
    QTimer* m_refreshActivity = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    // The stored list could not be read: it stays as it is.
    bool m_keepStoredList = false;
};

} // namespace fw
