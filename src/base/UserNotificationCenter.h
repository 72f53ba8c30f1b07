#pragma once

#include <functional>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace fw {

class NoticeBackend;

// Short messages to the user as desktop notices, with a modal alert in their place where a caller asks
// for it and notices are not allowed. Every subsystem posts its own title and body through post(); a
// few notices and alerts are built in. The desktop side is a NoticeBackend (freedesktop notices, a tray
// message where there is none); alerts go through the installed AlertPresenter.
//
// Everything here belongs to the main thread: calls from other threads are moved there. All operations
// return at once; the optional `done` callbacks run on the main thread when the work has ended (the
// notice handed to the desktop, the alert closed, or nothing to show).
//
// The setting "disableNoti" (Bool, default false) suppresses every alert of this class.
class UserNotificationCenter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserNotificationCenter)

public:
    using Done = std::function<void()>;

    static constexpr auto kIdentifierKey = "identifier";
    static constexpr auto kDisableNotiKey = "disableNoti";

    // The application's centre, over NoticeBackend::shared() as it is at each call.
    static UserNotificationCenter& shared();

    // A centre over `backend` (tests); nullptr means NoticeBackend::shared().
    explicit UserNotificationCenter(NoticeBackend* backend = nullptr, QObject* parent = nullptr);
    ~UserNotificationCenter() override;

    // Posts a notice when notices are allowed, asking the user first when that was never decided. When
    // they are not allowed: an alert with the same texts if `notiOnly` is false, otherwise nothing. A
    // failed permission request is logged and shows nothing. Texts are shown as given.
    void post(const QString& title, const QString& info, const std::optional<QString>& identifier,
              bool notiOnly, Done done = {});
    // Posts a notice now without asking about permission, after taking the application's earlier
    // notices off the screen. When the desktop refuses it, logs and shows the alert instead.
    void postNotification(const QString& title, const QString& info, const std::optional<QString>& identifier,
                          Done done = {});
    // The alert fallback: `title` as the message, `info` under it, one button "OK"; nothing when
    // "disableNoti" is on.
    void postAlert(const QString& title, const QString& info, Done done = {});

    // Built-in notices (notice only, never an alert), in the system's language.
    void postConfigFileChangeDetectionNotice();
    void postBenchmarkBeginNotice();
    void postBenchmarkProcessingNotice();
    void postBenchmarkFinishedNotice();
    void postProxyChangeByOtherProcessNotice();
    // The helper went away while the system proxy pointed at the core, which ended with it.
    void postHelperGoneNotice();
    // The core has ended several times in a row and is started again later each time.
    void postCoreKeepsEndingNotice();
    // TUN went off while the running core holds the network capabilities TUN needs.
    void postCoreKeepsTunRightsNotice();

    // Built-in alerts. "Start Fernwick Fail!" with "Fernwick Core: " + message.
    void postCoreStartFailure(const QString& message, Done done = {});
    // "Config loading Fail!" with the selected configuration's file name ("selectConfigName" + ".yaml",
    // "config.yaml" when unset, nothing when set to an empty text), ": " and `message`.
    void postConfigLoadFailure(const QString& message, Done done = {});

private:
    NoticeBackend& backend();
    // A click on a notice of ours: the desktop's notices of the application are cleared; no other action.
    void noticeActivated(const QVariantMap& userInfo);
    void postBuiltInNotice(const QString& titleKey, const QString& bodyKey,
                           const std::optional<QString>& identifier);

    NoticeBackend* m_explicitBackend = nullptr;
    QPointer<NoticeBackend> m_connectedBackend;
};

} // namespace fw
