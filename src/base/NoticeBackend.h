#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace fw {

// Whether the user lets the application show notices. Linux desktops ask nobody, so the state is a
// plain value of the backend: it starts undetermined, a request grants it, and tests set what they need.
enum class NoticeAuthorization
{
    notDetermined,
    denied,
    authorized,
    provisional,
    ephemeral
};

struct NoticeAuthorizationAnswer
{
    bool granted = false;
    // Set when the request itself failed; `granted` is then meaningless.
    std::optional<QString> error;
};

// One notice to deliver at once.
struct NoticeRequest
{
    // A fresh UUID text per request.
    QString identifier;
    QString title;
    QString body;
    // {"identifier": text} when the poster gave an identifier, else empty; handed back on a click.
    QVariantMap userInfo;
};

// The desktop's notice service as UserNotificationCenter uses it. Lives on the main thread; completions
// run on the main thread, never before the call that takes them has returned.
class NoticeBackend : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeBackend)

public:
    using AuthorizationCompletion = std::function<void(NoticeAuthorizationAnswer)>;
    // Receives none when the notice was handed to the desktop, else the error's description.
    using AddCompletion = std::function<void(std::optional<QString> error)>;

    explicit NoticeBackend(QObject* parent = nullptr);
    ~NoticeBackend() override;

    // Makes the application's backend on first use; the application installs its platform's (a
    // FreedesktopNoticeBackend on the session bus) at launch.
    using Factory = std::function<NoticeBackend*()>;
    static void setFactory(Factory factory);

    // The application's backend, made by the installed factory on first use and kept for the process;
    // without a factory, one that delivers nothing and says so. The application gives the platform's
    // backend the tray through qobject_cast<FreedesktopNoticeBackend*>(&shared()).
    static NoticeBackend& shared();
    // Puts `backend` in place of the application's backend (tests; nullptr restores it). The caller
    // keeps ownership.
    static void setShared(NoticeBackend* backend);

    NoticeAuthorization authorizationStatus() const;
    void setAuthorizationStatus(NoticeAuthorization status);

    // Asks for permission to show notices; the answer also updates authorizationStatus().
    virtual void requestAuthorization(AuthorizationCompletion completion) = 0;
    // Takes the application's notices off the screen.
    virtual void removeAllDelivered() = 0;
    // Drops notices scheduled for later.
    virtual void removeAllPending() = 0;
    virtual void add(const NoticeRequest& request, AddCompletion completion) = 0;

Q_SIGNALS:
    // The user clicked a notice of ours; `userInfo` is the request's.
    void noticeActivated(const QVariantMap& userInfo);

private:
    std::atomic<NoticeAuthorization> m_authorization{NoticeAuthorization::notDetermined};
};

} // namespace fw
