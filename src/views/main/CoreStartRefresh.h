#pragma once

#include "views/main/MenuBarCore.h"

#include <chrono>
#include <qcoro/qcorotask.h>
#include <QObject>

namespace fw {

class LumoStore;

// The menu-bar window's follower of the core's state: every time the core comes to run (at launch,
// through the connect switch, a shortcut or an external controller) it refreshes the session once and,
// five seconds after a successful refresh, starts the latency test of the nodes. The state the core has
// when the follower is made is not a change.
//
// Only a refresh that the backend refused as expired (403) signs the user out. A refresh without an
// answer (no network, a refresh that a newer one replaced) or one the backend refused for another reason
// keeps the user signed in with the account's configuration; it is logged.
//
// The application tells the follower when the road of a core start runs: from the helper's word that
// the core runs until the configuration it loaded has been read back and acted on (the system proxy
// asked for). A refresh that the start sets off waits for the road's end. What a refresh may do next, a
// sign-out that reloads the configuration or a new profile that replaces it, keeps the core and the
// application busy in proportion to the configuration, and the user waits for the system proxy, not
// for the session. Without word of a road, a refresh starts at once.
class CoreStartRefresh final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoreStartRefresh)

public:
    static constexpr std::chrono::milliseconds kSpeedTestDelay = std::chrono::seconds(5);

    CoreStartRefresh(LumoStore& store, MenuBarCore& core, QObject* parent = nullptr);
    ~CoreStartRefresh() override;

    // The state's name as the diagnostic line gives it: "stopped", "startFailed", … "running".
    static QString stateName(MenuBarCore::State state);

    // The road of a core start has begun, or has ended (a refresh held back for it starts now).
    void coreStartRoadBegan();
    void coreStartRoadEnded();
    // Refreshes that wait for the road's end: one per entry into running.
    int heldBackRefreshes() const { return m_heldBackRefreshes; }

Q_SIGNALS:
    // A refresh after the core came to run has ended, with its outcome.
    void refreshed(bool ok);

private:
    void onCoreStateChange(MenuBarCore::State state);
    QCoro::Task<> refreshAfterCoreStart();

    LumoStore& m_store;
    MenuBarCore& m_core;
    MenuBarCore::State m_state;
    bool m_onCoreStartRoad = false;
    int m_heldBackRefreshes = 0;
};

} // namespace fw
