/*
 * Runs one geo-database update as a small state machine driven by two single-shot timers. start()
 * sends the request, and an accepted one sets off poll(), which re-arms itself until finish() or
 * fail() ends the run through stopTimers(). A non-null m_timer means that an update is running,
 * and the asynchronous answers check it before they act.
 */
#include "app/GeoDatabaseUpdate.h"

#include "app/CoreRequestServices.h"
#include "base/Clock.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/UserNotificationCenter.h"
#include "core/ClashMetaConfig.h"
#include "models/ClashRule.h"

#include <QPointer>
#include <QTimer>

namespace fw {

namespace {

// The title is a localization key and is translated here; the body must arrive ready to show.
void postNotice(const char* title, const QString& body)
{
    UserNotificationCenter::shared().post(Localization::localizedForSystem(QLatin1String(title)), body,
                                          std::nullopt, true);
}

} // namespace

GeoDatabaseUpdate::GeoDatabaseUpdate(CoreRequestServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{}

GeoDatabaseUpdate::~GeoDatabaseUpdate() = default;

void GeoDatabaseUpdate::start()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &GeoDatabaseUpdate::poll);
    m_timer->start(Clock::scaledMs(kInitialInterval));
    m_giveUp = new QTimer(this);
    m_giveUp->setSingleShot(true);
    connect(m_giveUp, &QTimer::timeout, this, &GeoDatabaseUpdate::fail);

    const QPointer<GeoDatabaseUpdate> self(this);
    m_services.updateGEO([self](bool succeeded) {
        // The answer may come after this object was destroyed or after the update ended; either
        // way it is dropped.
        if (!self || !self->m_timer)
            return;
        if (!succeeded) {
            self->fail();
            return;
        }
        postNotice("Updating GEO Databases...",
                   Localization::localizedForSystem(QStringLiteral("Good luck to you  🙃")));
        // The limit counts from the accepted request, not from start(). The zero interval then
        // brings the first poll on the next turn of the event loop.
        self->m_giveUp->start(Clock::scaledMs(kGiveUpAfter));
        self->m_timer->start(0);
    });
}

void GeoDatabaseUpdate::poll()
{
    if (!m_timer)
        return;
    // Armed before the request, so a lost answer delays the next look by 5 s but does not end the
    // polling. An answer without the marker after 0.2 s restarts the timer at 500 ms, so the next
    // look comes about 0.7 s after this one (unscaled).
    m_timer->start(Clock::scaledMs(kUnansweredInterval));
    const QPointer<GeoDatabaseUpdate> self(this);
    m_services.requestRuleList([self](const QList<std::shared_ptr<ClashRule>>& rules) {
        if (!self || !self->m_timer)
            return;
        // An empty list, a null first rule or a missing payload counts as not reloaded yet.
        const bool reloaded = !rules.isEmpty() && rules.first() && rules.first()->payload &&
                              *rules.first()->payload == ClashMetaConfig::initConfigMarker();
        if (reloaded)
            self->finish();
        else
            self->m_timer->start(Clock::scaledMs(kPollInterval));
    });
}

void GeoDatabaseUpdate::finish()
{
    FW_LOG_INFO(QStringLiteral("Update GEO Finished."));
    // The callback captures nothing, so it does not depend on this object still existing.
    m_services.updateConfig(
        [](const std::optional<QString>&) { postNotice("Update GEO Databases Finished.", QString()); });
    stopTimers();
}

void GeoDatabaseUpdate::fail()
{
    FW_LOG_ERROR(QStringLiteral("Update GEO failed: the core did not take the update"));
    postNotice("Update GEO Databases Failed.", QString());
    stopTimers();
}

void GeoDatabaseUpdate::stopTimers()
{
    // Either timer may be the one whose signal brought us here.
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
    m_giveUp->stop();
    m_giveUp->deleteLater();
    m_giveUp = nullptr;
}

} // namespace fw
