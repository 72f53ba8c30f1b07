/*
 * Refreshes the session whenever the core enters the running state, and acts on the result: a
 * speed test, a local sign-out or a log line. Between coreStartRoadBegan() and
 * coreStartRoadEnded() such refreshes are counted rather than run, and the end of that stretch
 * makes up for them.
 */
#include "views/main/CoreStartRefresh.h"

#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "backend/SpeedTest.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/StandardOutput.h"

#include <QMetaEnum>
#include <QPointer>
#include <utility>

namespace fw {

// The state is taken over at the start, so a core that is already running causes no refresh until
// it leaves that state and enters it again.
CoreStartRefresh::CoreStartRefresh(LumoStore& store, MenuBarCore& core, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_core(core)
    , m_state(core.coreState())
{
    connect(&m_core, &MenuBarCore::coreStateChanged, this, &CoreStartRefresh::onCoreStateChange);
}

CoreStartRefresh::~CoreStartRefresh() = default;

QString CoreStartRefresh::stateName(MenuBarCore::State state)
{
    return QLatin1String(QMetaEnum::fromType<MenuBarCore::State>().valueToKey(int(state)));
}

void CoreStartRefresh::onCoreStateChange(MenuBarCore::State state)
{
    // The core control announces every assignment; only a new state is a change.
    if (state == m_state)
        return;
    m_state = state;
    StandardOutput::printLine(QStringLiteral("clashProcess.coreState change: ") + stateName(state));
    if (state != MenuBarCore::State::running)
        return;
    if (m_onCoreStartRoad)
        ++m_heldBackRefreshes;
    else
        refreshAfterCoreStart();
}

void CoreStartRefresh::coreStartRoadBegan()
{
    m_onCoreStartRoad = true;
}

void CoreStartRefresh::coreStartRoadEnded()
{
    m_onCoreStartRoad = false;
    // The counter is emptied before the first refresh starts, so no held-back refresh runs twice.
    // If the core reached running twice meanwhile, held goes from 2 to 0 and two refreshes start,
    // the second without waiting for the first to finish.
    for (int held = std::exchange(m_heldBackRefreshes, 0); held > 0; --held)
        refreshAfterCoreStart();
}

QCoro::Task<> CoreStartRefresh::refreshAfterCoreStart()
{
    const QPointer<CoreStartRefresh> self(this);
    const QPointer<LumoStore> store(&m_store);
    const SessionResult result = co_await m_store.sessionRefresh().fetch();
    // Either object may have been deleted during the fetch; then nothing more is done and
    // refreshed is not emitted.
    if (!self || !store)
        co_return;
    if (result.ok) {
        // The store is checked once more when the delay ends, because it can go away in that time
        // too.
        MainQueue::after(kSpeedTestDelay, [store] {
            if (store)
                store->speedTest().start();
        });
    } else if (result.code == LocalSignOut::kSessionExpiredCode) {
        // The sign-out happens here without asking the user, unlike in ConnectToggle, where it
        // waits for the alert's button.
        LocalSignOut::perform(m_store, [this] { m_core.removeUserConfig(); });
    } else {
        FW_LOG_WARNING(QStringLiteral("session refresh after the core started failed (%1 %2); the user stays "
                                      "signed in")
                           .arg(result.code)
                           .arg(result.message.value_or(QString())));
    }
    // Emitted for failures as well, with false, and without waiting for the speed test.
    Q_EMIT refreshed(result.ok);
}

} // namespace fw
