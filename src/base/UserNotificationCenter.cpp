/*
 * Shows posted texts as desktop notices or modal alerts, depending on the backend's authorization
 * state. post() chooses between the two, postNotification() hands a notice to the backend and
 * turns to postAlert() when that fails, and postAlert() ends the chain. These three move
 * themselves to the main thread before doing anything else, while the built-in notices queue a
 * call to post(). The `done` callback is passed down the chain by value to the step that ends the
 * work.
 */
#include "base/UserNotificationCenter.h"

#include "base/AlertPresenter.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/NoticeBackend.h"
#include "base/SettingsStore.h"
#include "base/UserDefault.h"
#include "base/Utils.h"

#include <QCoreApplication>
#include <QThread>
#include <QUuid>

namespace fw {

namespace {

constexpr auto kSelectConfigNameKey = "selectConfigName";
constexpr auto kDefaultConfigName = "config";

// `done` is optional, and calling an empty std::function throws, so callbacks end through this
// test.
void finish(const UserNotificationCenter::Done& done)
{
    if (done)
        done();
}

const UserDefault<bool>& disableNoti()
{
    static const UserDefault<bool> setting(QString::fromLatin1(UserNotificationCenter::kDisableNotiKey),
                                           false);
    return setting;
}

// Moves a call that arrived on another thread to the main thread; true when it was moved.
template<typename Call> bool movedToMain(UserNotificationCenter* center, Call call)
{
    if (MainQueue::isMainThread())
        return false;
    // The QPointer is tested when the queued call runs, because the center can be destroyed in
    // between.
    MainQueue::async([center = QPointer(center), call = std::move(call)] {
        if (center)
            call(*center);
    });
    return true;
}

} // namespace

UserNotificationCenter& UserNotificationCenter::shared()
{
    // Kept for the process and never destroyed, like the backend it talks to.
    static UserNotificationCenter* const instance = [] {
        // The first caller may be a worker thread, which would then own the object. Moving it to
        // the application's thread makes queued slots run there. moveToThread() must be called
        // from the object's current thread, which holds because this thread has just created it.
        auto* center = new UserNotificationCenter;
        if (auto* app = QCoreApplication::instance(); app && center->thread() != app->thread())
            center->moveToThread(app->thread());
        return center;
    }();
    return *instance;
}

UserNotificationCenter::UserNotificationCenter(NoticeBackend* backend, QObject* parent)
    : QObject(parent)
    , m_explicitBackend(backend)
{}

UserNotificationCenter::~UserNotificationCenter() = default;

NoticeBackend& UserNotificationCenter::backend()
{
    // Looked up on each call, so a change of the shared backend is noticed. An explicit backend is
    // a plain pointer and must outlive its use here.
    NoticeBackend& current = m_explicitBackend ? *m_explicitBackend : NoticeBackend::shared();
    // We take the click handling of whichever backend we use, from its first use on.
    if (m_connectedBackend != &current) {
        // The QPointer turns null when the old backend is destroyed, so only a living one is
        // disconnected. The comparison above keeps a single connection: two posts over the same
        // backend connect once, and a click is handled once.
        if (m_connectedBackend)
            disconnect(m_connectedBackend, nullptr, this, nullptr);
        m_connectedBackend = &current;
        connect(&current, &NoticeBackend::noticeActivated, this, &UserNotificationCenter::noticeActivated);
    }
    return current;
}

void UserNotificationCenter::post(const QString& title, const QString& info,
                                  const std::optional<QString>& identifier, bool notiOnly, Done done)
{
    // The lambda copies the arguments, since the caller's references may be gone when it runs, and
    // reaches the object only through the guarded `center`.
    if (movedToMain(this, [=](UserNotificationCenter& center) {
            center.post(title, info, identifier, notiOnly, done);
        }))
        return;

    NoticeBackend& notices = backend();
    switch (notices.authorizationStatus()) {
    case NoticeAuthorization::notDetermined:
        notices.requestAuthorization([self = QPointer(this), title, info, identifier, notiOnly,
                                      done](const NoticeAuthorizationAnswer& answer) {
            if (!self) {
                finish(done);
            } else if (answer.error) {
                // An error ends the work without an alert, even when `notiOnly` is false; only a
                // plain refusal leads to one.
                FW_LOG_ERROR(QStringLiteral("Request notification authorization failed, ") + *answer.error);
                finish(done);
            } else if (answer.granted) {
                self->postNotification(title, info, identifier, done);
            } else if (!notiOnly) {
                self->postAlert(title, info, done);
            } else {
                finish(done);
            }
        });
        return;
    // With `notiOnly` false, `done` is passed on and ends with the alert; with true there is
    // nothing to show and it runs at once.
    case NoticeAuthorization::denied:
        if (!notiOnly)
            postAlert(title, info, done);
        else
            finish(done);
        return;
    case NoticeAuthorization::authorized:
    case NoticeAuthorization::provisional:
    case NoticeAuthorization::ephemeral:
        break;
    }
    postNotification(title, info, identifier, done);
}

void UserNotificationCenter::postNotification(const QString& title, const QString& info,
                                              const std::optional<QString>& identifier, Done done)
{
    if (movedToMain(this, [=](UserNotificationCenter& center) {
            center.postNotification(title, info, identifier, done);
        }))
        return;

    NoticeBackend& notices = backend();
    // At most one notice of the application on screen: the newest.
    notices.removeAllDelivered();
    // Both removals come before add(); afterwards they could take the new notice away with the old
    // ones.
    notices.removeAllPending();

    NoticeRequest request;
    // A fresh identifier per request keeps two notices with the same caller `identifier` distinct.
    // The caller's value travels only in `userInfo`, and its key is absent when none was given.
    request.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    request.title = title;
    request.body = info;
    if (identifier)
        request.userInfo.insert(QLatin1String(kIdentifierKey), *identifier);

    notices.add(request, [self = QPointer(this), title, info, done](const std::optional<QString>& error) {
        if (!error) {
            finish(done);
            return;
        }
        FW_LOG_INFO(QStringLiteral("send noti fail: ") + *error);
        // The alert is queued, not shown from inside the backend's callback, and the center is
        // tested on the main thread right before use. If it is gone, `done` still runs.
        MainQueue::async([self, title, info, done] {
            if (self)
                self->postAlert(title, info, done);
            else
                finish(done);
        });
    });
}

void UserNotificationCenter::postAlert(const QString& title, const QString& info, Done done)
{
    if (movedToMain(this, [=](UserNotificationCenter& center) { center.postAlert(title, info, done); }))
        return;
    // The setting silences alerts only; a notice that the backend accepts does not pass here.
    // `done` still runs, so a waiting caller is not left hanging.
    if (disableNoti().value()) {
        finish(done);
        return;
    }
    AlertPresenter::show(Utils::okAlert(title, info, AlertStyle::informational),
                         [done](int) { finish(done); });
}

void UserNotificationCenter::postBuiltInNotice(const QString& titleKey, const QString& bodyKey,
                                               const std::optional<QString>& identifier)
{
    // Queued even on the main thread, so the texts are looked up and posted in a later turn. The
    // final `true` is `notiOnly`: a denied permission shows nothing instead.
    MainQueue::async([self = QPointer(this), titleKey, bodyKey, identifier] {
        if (self)
            self->post(Localization::localizedForSystem(titleKey), Localization::localizedForSystem(bodyKey),
                       identifier, true);
    });
}

void UserNotificationCenter::postConfigFileChangeDetectionNotice()
{
    // The English texts double as localisation keys, so rewording one here also needs the matching
    // key in the translations. Of the built-in notices, this one alone carries an identifier.
    postBuiltInNotice(QStringLiteral("Config file have been changed"), QStringLiteral("Tap to reload config"),
                      QStringLiteral("postConfigFileChangeDetectionNotice"));
}

void UserNotificationCenter::postBenchmarkBeginNotice()
{
    postBuiltInNotice(QStringLiteral("Benchmark"), QStringLiteral("Benchmark has begun, please wait."),
                      std::nullopt);
}

void UserNotificationCenter::postBenchmarkProcessingNotice()
{
    postBuiltInNotice(QStringLiteral("Benchmark"), QStringLiteral("Benchmark is processing, please wait."),
                      std::nullopt);
}

void UserNotificationCenter::postBenchmarkFinishedNotice()
{
    postBuiltInNotice(QStringLiteral("Benchmark"), QStringLiteral("Benchmark Finished!"), std::nullopt);
}

void UserNotificationCenter::postProxyChangeByOtherProcessNotice()
{
    postBuiltInNotice(
        QStringLiteral("System Proxy Changed"),
        QStringLiteral("Proxy settings are changed by another process. Fernwick is no longer the "
                       "default system proxy."),
        std::nullopt);
}

void UserNotificationCenter::postHelperGoneNotice()
{
    postBuiltInNotice(
        QStringLiteral("Fernwick Helper Stopped"),
        QStringLiteral("The system proxy still points at Fernwick and cannot be changed until the "
                       "helper runs again. Fernwick connects again as soon as it is back."),
        std::nullopt);
}

void UserNotificationCenter::postCoreKeepsEndingNotice()
{
    postBuiltInNotice(
        QStringLiteral("Fernwick Core Keeps Stopping"),
        QStringLiteral("Fernwick Core has ended several times in a row. It is started again less "
                       "and less often; its crash logs are in the logs folder of the "
                       "configuration folder."),
        std::nullopt);
}

void UserNotificationCenter::postCoreKeepsTunRightsNotice()
{
    postBuiltInNotice(QStringLiteral("TUN Is Off"),
                      QStringLiteral("Fernwick Core keeps the network rights TUN needs until it is started "
                                     "again. Disconnect and connect to drop them."),
                      std::nullopt);
}

void UserNotificationCenter::postCoreStartFailure(const QString& message, Done done)
{
    // Goes straight to the alert without asking about notice permission. Only the title is looked
    // up; the prefix and `message` appear as they are.
    postAlert(Localization::localizedForSystem(QStringLiteral("Start Fernwick Fail!")),
              QStringLiteral("Fernwick Core: ") + message, std::move(done));
}

void UserNotificationCenter::postConfigLoadFailure(const QString& message, Done done)
{
    // value_or() covers only a missing setting. A stored "work" puts "work.yaml: " before the
    // message, a missing one "config.yaml: ", and an empty one just ": ".
    const QString name = SettingsStore::standard()
                             .stringValue(QLatin1String(kSelectConfigNameKey))
                             .value_or(QLatin1String(kDefaultConfigName));
    const QString fileName = name.isEmpty() ? QString() : name + QStringLiteral(".yaml");
    postAlert(Localization::localizedForSystem(QStringLiteral("Config loading Fail!")),
              fileName + QStringLiteral(": ") + message, std::move(done));
}

void UserNotificationCenter::noticeActivated(const QVariantMap& userInfo)
{
    // The identifier under kIdentifierKey reaches us, but no notice asks for an action of its own.
    Q_UNUSED(userInfo);
    backend().removeAllDelivered();
}

} // namespace fw
