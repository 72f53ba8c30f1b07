/*
 * Sends notices to the desktop's notification service by asynchronous D-Bus calls and remembers
 * the ids it answers with, so that a later click can be traced to the notice's user data. Adding a
 * notice first asks once whether the server reads markup, then sends it; when the bus is down or
 * the call fails, the notice goes to the tray hook instead. A generation counter ties replies
 * still under way to the last clearing of the screen. Completions receive no value on success and
 * an error text when neither way worked.
 */
#include "platform/FreedesktopNoticeBackend.h"

#include "base/MainQueue.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace fw {

namespace {

constexpr auto kDefaultAction = "default";
constexpr auto kBodyMarkupCapability = "body-markup";
// Let the server decide how long a notice stays.
constexpr int kServerDefaultExpiry = -1;

QDBusMessage methodCall(const char* method)
{
    return QDBusMessage::createMethodCall(
        QLatin1String(FreedesktopNoticeBackend::kService), QLatin1String(FreedesktopNoticeBackend::kPath),
        QLatin1String(FreedesktopNoticeBackend::kInterface), QLatin1String(method));
}

} // namespace

FreedesktopNoticeBackend::FreedesktopNoticeBackend(QObject* parent)
    : FreedesktopNoticeBackend(QDBusConnection::sessionBus(), parent)
{}

FreedesktopNoticeBackend::FreedesktopNoticeBackend(const QDBusConnection& bus, QObject* parent)
    : NoticeBackend(parent)
    , m_bus(bus)
{
    // Without a bus there are no signals to subscribe to; add() tests the connection again and
    // uses the tray.
    if (!m_bus.isConnected())
        return;
    const QString service = QLatin1String(kService);
    const QString path = QLatin1String(kPath);
    const QString interface = QLatin1String(kInterface);
    // The slot signatures must match the D-Bus argument types of the signals, or Qt does not
    // connect them.
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

FreedesktopNoticeBackend::~FreedesktopNoticeBackend() = default;

void FreedesktopNoticeBackend::setTrayMessageHook(TrayMessageHook hook)
{
    m_trayHook = std::move(hook);
}

// Only the user data of the last accepted tray message is kept, so a click is taken to mean that
// one.
void FreedesktopNoticeBackend::trayMessageClicked()
{
    Q_EMIT noticeActivated(m_trayUserInfo);
}

void FreedesktopNoticeBackend::requestAuthorization(AuthorizationCompletion completion)
{
    setAuthorizationStatus(NoticeAuthorization::authorized);
    MainQueue::async([completion = std::move(completion)] {
        completion(NoticeAuthorizationAnswer{true, std::nullopt});
    });
}

void FreedesktopNoticeBackend::removeAllDelivered()
{
    // Must change even when nothing is on screen, because a Notify call may still be waiting for
    // its id.
    ++m_generation;
    for (auto it = m_onScreen.cbegin(); it != m_onScreen.cend(); ++it) {
        QDBusMessage close = methodCall("CloseNotification");
        close << it.key();
        m_bus.asyncCall(close);
    }
    // Cleared without waiting for the server; the close signals that follow then find no entry to
    // remove.
    m_onScreen.clear();
}

void FreedesktopNoticeBackend::removeAllPending()
{
    // Notices are delivered at once; nothing is ever scheduled.
}

void FreedesktopNoticeBackend::add(const NoticeRequest& request, AddCompletion completion)
{
    // Calls on a connection that never came up are not answered at all; without a bus there is only
    // the tray.
    if (!m_bus.isConnected()) {
        const QString error = m_bus.lastError().isValid() ? m_bus.lastError().message()
                                                          : QStringLiteral("no D-Bus session bus");
        // The backend may be gone when this runs, hence the QPointer; the completion is called
        // with the bus error in that case.
        MainQueue::async([self = QPointer(this), request, error, completion = std::move(completion)] {
            if (self)
                self->showInTray(request, error, completion);
            else
                completion(error);
        });
        return;
    }
    // Tests whether the answer is known, not whether it is true: a stored `false` also skips the
    // query.
    if (m_bodyMarkup) {
        notify(request, std::move(completion));
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(methodCall("GetCapabilities")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request, completion = std::move(completion)](QDBusPendingCallWatcher* finished) mutable {
                finished->deleteLater();
                const QDBusPendingReply<QStringList> reply = *finished;
                // After an error the value stays unknown, so this notice is sent with its body
                // escaped and the next add() asks again.
                if (!reply.isError())
                    m_bodyMarkup = reply.value().contains(QLatin1String(kBodyMarkupCapability));
                notify(request, std::move(completion));
            });
}

void FreedesktopNoticeBackend::notify(const NoticeRequest& request, AddCompletion completion)
{
    // Bodies carry outside text (error descriptions, file names); a server that reads markup must not
    // turn it into links or formatting. While we do not know, escaping is the safe side.
    const QString body = m_bodyMarkup.value_or(true) ? request.body.toHtmlEscaped() : request.body;
    QDBusMessage call = methodCall("Notify");
    // The id 0 asks for a new notice instead of replacing one. Actions are a flat list of key and
    // label pairs, here "default" with an empty label, the action servers invoke when the notice
    // itself is clicked.
    call << QString::fromLatin1(kAppName) << uint(0) << QString() << request.title << body
         << QStringList{QLatin1String(kDefaultAction), QString()} << QVariantMap() << kServerDefaultExpiry;

    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // Captured at sending time to compare with the value when the reply comes. If it was 3 and
    // removeAllDelivered() has made it 4, a reply with id 17 leads to closing notice 17, not to
    // recording it.
    const quint64 generation = m_generation;
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, request, generation, completion = std::move(completion)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<uint> reply = *finished;
            if (reply.isError()) {
                showInTray(request, reply.error().message(), completion);
                return;
            }
            const uint id = reply.value();
            if (generation != m_generation) {
                QDBusMessage close = methodCall("CloseNotification");
                close << id;
                m_bus.asyncCall(close);
            } else {
                m_onScreen.insert(id, request.userInfo);
            }
            // A notice closed at once as outdated still counts as added, since the server accepted
            // it.
            completion(std::nullopt);
        });
}

void FreedesktopNoticeBackend::showInTray(const NoticeRequest& request, const QString& busError,
                                          const AddCompletion& completion)
{
    // An empty hook and one that returns false are treated alike: the completion gets the bus
    // error.
    if (m_trayHook && m_trayHook(request.title, request.body)) {
        m_trayUserInfo = request.userInfo;
        completion(std::nullopt);
        return;
    }
    completion(busError);
}

void FreedesktopNoticeBackend::onActionInvoked(uint id, const QString& actionKey)
{
    const auto found = m_onScreen.constFind(id);
    // The service signals actions for other programs' notices as well; ids missing from the table
    // are ignored.
    if (found == m_onScreen.cend() || actionKey != QLatin1String(kDefaultAction))
        return;
    Q_EMIT noticeActivated(*found);
}

void FreedesktopNoticeBackend::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    // The reason makes no difference: once closed, an id no longer leads to an activation.
    // Removing an unknown id does nothing.
    m_onScreen.remove(id);
}

} // namespace fw
