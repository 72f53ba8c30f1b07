#pragma once

#include "views/main/MenuBarCore.h"

#include <chrono>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>

namespace fw {

class LumoStore;

// What the connect switch does when clicked, apart from any widget. A start refreshes the session first
// when the switch's last completed action (or its first appearance on the screen, which the switch
// reports with appeared(); the application builds it long before) lies more than 36 seconds back,
// asks the core to start, waits a second and, from the second connect of an installation on, checks in
// half-second steps (six at most) that the core is coming up with a node selected. A stop asks the core
// to stop. While an action runs, further clicks are ignored. Waits go through the clock seam.
//
// A refresh that the backend refuses as expired (403) shows the alert "Error" with the backend's message
// (or "Your session has expired. Please log in again."), whose "OK" signs the user out; the start goes
// on either way.
class ConnectToggle final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectToggle)

public:
    using State = MenuBarCore::State;

    static constexpr std::chrono::milliseconds kRefreshAge = std::chrono::seconds(36);
    static constexpr std::chrono::milliseconds kStartWait = std::chrono::seconds(1);
    static constexpr std::chrono::milliseconds kNodeCheckInterval = std::chrono::milliseconds(500);
    static constexpr int kMaxRetryCount = 6;

    ConnectToggle(LumoStore& store, MenuBarCore& core, QObject* parent = nullptr);
    ~ConnectToggle() override;

    // Where the switch stands in `state`: on from the helper check to running.
    static bool isOn(State state);
    // Whether a start at `now` refreshes the session first (seconds since 1970 both).
    static bool isRefreshDue(double now, double lastUpdate);

    bool isOn() const { return isOn(m_core.coreState()); }
    bool isProcessing() const { return m_isProcessing; }
    bool isSessionLoading() const { return m_isSessionLoading; }

    // The switch is on the screen: the first call starts the clock of the 36 seconds again (until then it
    // runs from the toggle's making), unless an action has ended before; later calls change nothing.
    void appeared();

    // The switch asks for `on`; nothing happens while an action runs.
    void request(bool on);

Q_SIGNALS:
    // isProcessing or isSessionLoading changed.
    void progressChanged();
    // An action has ended.
    void actionFinished();

private:
    QCoro::Task<> toggleConnection(bool on);
    QCoro::Task<> refreshSession();
    QCoro::Task<> waitForNode();
    void setProcessing(bool processing);
    void setSessionLoading(bool loading);

    LumoStore& m_store;
    MenuBarCore& m_core;
    // Seconds since 1970 of the last completed action, else of the first appearance, else of the making.
    double m_lastUpdateTimestamp;
    // Whether the switch has appeared or an action has ended, so that the clock no longer waits for it.
    bool m_isClockStarted = false;
    bool m_isProcessing = false;
    bool m_isSessionLoading = false;
};

} // namespace fw
