#pragma once

#include <chrono>
#include <functional>
#include <QObject>

class QSocketNotifier;
class QTimer;

namespace fw {

// Notices that the machine woke from sleep: a growth of the suspended time (BootClock) between two
// looks means the machine was asleep in between. Linux tells applications about sleep only through the
// session's system bus, which a process may not be able to reach; the clocks are always there.
//
// The detector looks when the kernel says the wall clock jumped, which it also says on every resume
// (a timer that is cancelled when the clock is set), so an idle machine never wakes the thread. Where
// the kernel refuses such a timer it looks every kWakeCheckInterval instead.
class WakeDetector final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WakeDetector)

public:
    using Sampler = std::function<std::chrono::milliseconds()>;

    // What makes the detector look again.
    enum class Trigger
    {
        // The kernel's notice that the wall clock was set, or that the machine resumed.
        clockChange,
        // A timer every kWakeCheckInterval.
        interval
    };

    // Without clock-change notices, how often the clocks are compared; a wake-up is then seen at most
    // this long after it happened.
    static constexpr std::chrono::milliseconds kWakeCheckInterval = std::chrono::seconds(5);
    // The smallest growth of the suspended time that counts as a sleep; the clocks themselves never
    // drift apart by this much.
    static constexpr std::chrono::milliseconds kWakeJumpThreshold = std::chrono::seconds(1);

    // `sampler` gives the suspended time; BootClock::suspendedTime unless a test passes its own.
    // `trigger` is what start() tries first.
    explicit WakeDetector(Sampler sampler = {}, Trigger trigger = Trigger::clockChange,
                          QObject* parent = nullptr);
    ~WakeDetector() override;

    // Takes the first look and starts watching for the next occasion, on the object's thread.
    void start();
    // One look: emits woke() when the suspended time grew by kWakeJumpThreshold or more since the last.
    void check();
    // What start() ended up watching.
    Trigger trigger() const { return m_trigger; }

Q_SIGNALS:
    void woke();

private:
    bool watchClockChanges();
    bool armClockChangeTimer();
    void clockChanged();

    Sampler m_sampler;
    Trigger m_trigger;
    std::chrono::milliseconds m_last{0};
    int m_clockChangeFd = -1;
    QSocketNotifier* m_clockChangeNotifier = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace fw
