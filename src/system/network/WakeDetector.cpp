/*
 * Compares samples of the suspended time and reports a wake-up when it has jumped. start() takes
 * the first sample and picks what prompts the next ones: a cancelled kernel timer or, failing
 * that, a repeating QTimer. Both paths end in check(), which alone decides whether to emit.
 */
#include "system/network/WakeDetector.h"

#include "base/Clock.h"
#include "system/network/BootClock.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <QSocketNotifier>
#include <QTimer>
#include <sys/timerfd.h>
#include <unistd.h>

namespace fw {

WakeDetector::WakeDetector(Sampler sampler, Trigger trigger, QObject* parent)
    : QObject(parent)
    , m_sampler(sampler ? std::move(sampler) : Sampler(&BootClock::suspendedTime))
    , m_trigger(trigger)
{}

WakeDetector::~WakeDetector()
{
    delete m_clockChangeNotifier;
    if (m_clockChangeFd >= 0)
        ::close(m_clockChangeFd);
}

void WakeDetector::start()
{
    // Without this baseline, the first check() would count all sleep since boot as a new wake-up.
    m_last = m_sampler();
    if (m_trigger == Trigger::clockChange && watchClockChanges())
        return;
    m_trigger = Trigger::interval;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &WakeDetector::check);
    m_timer->start(Clock::scaledMs(kWakeCheckInterval));
}

void WakeDetector::check()
{
    const std::chrono::milliseconds now = m_sampler();
    const std::chrono::milliseconds grown = now - m_last;
    // Replaced even below the threshold, so small growths don't add up: two of 600 ms each emit
    // nothing.
    m_last = now;
    if (grown >= kWakeJumpThreshold)
        Q_EMIT woke();
}

bool WakeDetector::watchClockChanges()
{
    m_clockChangeFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_clockChangeFd < 0)
        return false;
    if (!armClockChangeTimer()) {
        ::close(m_clockChangeFd);
        m_clockChangeFd = -1;
        return false;
    }
    m_clockChangeNotifier = new QSocketNotifier(m_clockChangeFd, QSocketNotifier::Read);
    connect(m_clockChangeNotifier, &QSocketNotifier::activated, this, &WakeDetector::clockChanged);
    return true;
}

bool WakeDetector::armClockChangeTimer()
{
    // A timer at the end of time never expires: it only ever becomes readable by being cancelled.
    itimerspec never = {};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return ::timerfd_settime(m_clockChangeFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) ==
           0;
}

void WakeDetector::clockChanged()
{
    // The read fails with ECANCELED and takes the notice; arming again keeps the next one coming.
    std::uint64_t expirations = 0;
    while (::read(m_clockChangeFd, &expirations, sizeof expirations) < 0 && errno == EINTR) {
    }
    armClockChangeTimer();
    // Setting the wall clock by hand also leads here, but it moves neither of BootClock's clocks,
    // so check() stays silent.
    check();
}

} // namespace fw
