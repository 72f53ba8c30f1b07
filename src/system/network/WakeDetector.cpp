#include "system/network/WakeDetector.h"

#include "base/Clock.h"
#include "system/network/BootClock.h"

#include <QTimer>

namespace fw {

WakeDetector::WakeDetector(Sampler sampler, QObject* parent)
    : QObject(parent)
    , m_sampler(sampler ? std::move(sampler) : Sampler(&BootClock::suspendedTime))
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &WakeDetector::check);
}

WakeDetector::~WakeDetector() = default;

void WakeDetector::start()
{
    m_last = m_sampler();
    m_timer->start(Clock::scaledMs(kWakeCheckInterval));
}

void WakeDetector::check()
{
    const std::chrono::milliseconds now = m_sampler();
    const std::chrono::milliseconds grown = now - m_last;
    m_last = now;
    if (grown >= kWakeJumpThreshold)
        Q_EMIT woke();
}

} // namespace fw
