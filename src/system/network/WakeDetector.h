#pragma once

#include <chrono>
#include <functional>
#include <QObject>

class QTimer;

namespace fw {

// Notices that the machine woke from sleep: it looks at the suspended time (BootClock) now and then,
// and a growth between two looks means the machine was asleep in between. Linux tells applications
// about sleep only through the session's system bus, which a process may not be able to reach; the
// clocks are always there.
class WakeDetector final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WakeDetector)

public:
    using Sampler = std::function<std::chrono::milliseconds()>;

    // How often the clocks are compared; a wake-up is seen at most this long after it happened.
    static constexpr std::chrono::milliseconds kWakeCheckInterval = std::chrono::seconds(5);
    // The smallest growth of the suspended time that counts as a sleep; the clocks themselves never
    // drift apart by this much.
    static constexpr std::chrono::milliseconds kWakeJumpThreshold = std::chrono::seconds(1);

    // `sampler` gives the suspended time; BootClock::suspendedTime unless a test passes its own.
    explicit WakeDetector(Sampler sampler = {}, QObject* parent = nullptr);
    ~WakeDetector() override;

    // Takes the first look and starts looking every kWakeCheckInterval, on the object's thread.
    void start();
    // One look: emits woke() when the suspended time grew by kWakeJumpThreshold or more since the last.
    void check();

Q_SIGNALS:
    void woke();

private:
    Sampler m_sampler;
    std::chrono::milliseconds m_last{0};
    QTimer* m_timer;
};

} // namespace fw
