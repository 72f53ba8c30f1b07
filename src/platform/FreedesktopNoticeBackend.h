#pragma once

#include "base/NoticeBackend.h"

#include <functional>
#include <optional>
#include <QDBusConnection>
#include <QHash>

class QDBusPendingCallWatcher;

namespace fw {

// Notices through the freedesktop Notifications service on the session bus. Where no such service
// answers (no bus, no notification daemon), the notice goes to the tray through a hook that the
// application installs; without a hook, adding fails and UserNotificationCenter falls back to an alert.
//
// Authorisation: nothing on Linux asks the user, so a request grants at once.
class FreedesktopNoticeBackend final : public NoticeBackend
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FreedesktopNoticeBackend)

public:
    static constexpr auto kService = "org.freedesktop.Notifications";
    static constexpr auto kPath = "/org/freedesktop/Notifications";
    static constexpr auto kInterface = "org.freedesktop.Notifications";
    static constexpr auto kAppName = "Fernwick";

    // Shows `title` and `body` as a tray message; false when there is no tray to show it in.
    using TrayMessageHook = std::function<bool(const QString& title, const QString& body)>;

    // Uses the session bus.
    explicit FreedesktopNoticeBackend(QObject* parent = nullptr);
    explicit FreedesktopNoticeBackend(const QDBusConnection& bus, QObject* parent = nullptr);
    ~FreedesktopNoticeBackend() override;

    void setTrayMessageHook(TrayMessageHook hook);
    // The application calls this when the user clicked the tray message last shown through the hook.
    void trayMessageClicked();

    void requestAuthorization(AuthorizationCompletion completion) override;
    void removeAllDelivered() override;
    void removeAllPending() override;
    void add(const NoticeRequest& request, AddCompletion completion) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void notify(const NoticeRequest& request, AddCompletion completion);
    void showInTray(const NoticeRequest& request, const QString& busError, const AddCompletion& completion);

    QDBusConnection m_bus;
    // Whether the server reads the body as markup; unknown until it has told us.
    std::optional<bool> m_bodyMarkup;
    // Our notices on screen, by the server's id.
    QHash<uint, QVariantMap> m_onScreen;
    // Bumped by removeAllDelivered(): a notice whose Notify call was still on its way is closed as soon
    // as its id arrives, so at most one notice of ours stays on screen.
    quint64 m_generation = 0;
    TrayMessageHook m_trayHook;
    QVariantMap m_trayUserInfo;
};

} // namespace fw
