/*
 * Scales waiting times and shifts the wall clock through three process-wide atomics. Delays use
 * one factor, and time-outs borrow it until they are given their own. With the defaults, real
 * lengths and real time come out unchanged.
 */
#include "base/Clock.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace fw {

namespace {
std::atomic<double> g_scale{1.0};
// Negative: time-outs follow the delays' scale.
std::atomic<double> g_timeoutScale{-1.0};
std::atomic<qint64> g_offsetMs{0};

Clock::Duration times(Clock::Duration d, double scale)
{
    // The fraction is cut off: 5 ms at scale 0.5 gives 2 ms. A negative duration becomes 0.
    return Clock::Duration(std::max<qint64>(0, qint64(double(d.count()) * scale)));
}

int clampedMs(Clock::Duration d)
{
    // Timers take an int, so anything beyond about 24.8 days is held at INT_MAX instead of
    // wrapping negative.
    return int(std::min<qint64>(d.count(), INT_MAX));
}
} // namespace

Clock::Duration Clock::scaled(Duration d)
{
    return times(d, g_scale.load(std::memory_order_relaxed));
}

int Clock::scaledMs(Duration d)
{
    return clampedMs(scaled(d));
}

Clock::Duration Clock::timeout(Duration d)
{
    const double own = g_timeoutScale.load(std::memory_order_relaxed);
    return own < 0 ? scaled(d) : times(d, own);
}

int Clock::timeoutMs(Duration d)
{
    return clampedMs(timeout(d));
}

QDateTime Clock::now()
{
    return QDateTime::currentDateTimeUtc().addMSecs(g_offsetMs.load(std::memory_order_relaxed));
}

double Clock::nowSeconds()
{
    return double(now().toMSecsSinceEpoch()) / 1000.0;
}

void Clock::applyScaleFromEnvironment()
{
    bool ok = false;
    const double scale = qEnvironmentVariable(kScaleEnvironmentVariable).toDouble(&ok);
    // An unset or non-numeric variable leaves ok false and the current scale in place.
    if (ok && scale > 0)
        setScaleForTesting(scale);
    const double timeoutScale = qEnvironmentVariable(kTimeoutScaleEnvironmentVariable).toDouble(&ok);
    if (ok && timeoutScale > 0)
        setTimeoutScaleForTesting(timeoutScale);
}

double Clock::scale()
{
    return g_scale.load(std::memory_order_relaxed);
}

void Clock::setScaleForTesting(double scale)
{
    g_scale.store(std::max(0.0, scale));
}

void Clock::setTimeoutScaleForTesting(double scale)
{
    // Clamping at 0 keeps the negative "follow the delays" marker out of reach here; only
    // resetForTesting() restores it.
    g_timeoutScale.store(std::max(0.0, scale));
}

void Clock::advanceForTesting(std::chrono::seconds by)
{
    g_offsetMs.fetch_add(qint64(by.count()) * 1000);
}

void Clock::resetForTesting()
{
    g_scale.store(1.0);
    g_timeoutScale.store(-1.0);
    g_offsetMs.store(0);
}

} // namespace fw
