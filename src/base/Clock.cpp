#include "base/Clock.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace fw {

namespace {
std::atomic<double> g_scale{1.0};
std::atomic<qint64> g_offsetMs{0};
} // namespace

Clock::Duration Clock::scaled(Duration d)
{
    const double ms = double(d.count()) * g_scale.load(std::memory_order_relaxed);
    return Duration(std::max<qint64>(0, qint64(ms)));
}

int Clock::scaledMs(Duration d)
{
    return int(std::min<qint64>(scaled(d).count(), INT_MAX));
}

QDateTime Clock::now()
{
    return QDateTime::currentDateTimeUtc().addMSecs(g_offsetMs.load(std::memory_order_relaxed));
}

double Clock::nowSeconds()
{
    return double(now().toMSecsSinceEpoch()) / 1000.0;
}

double Clock::scale()
{
    return g_scale.load(std::memory_order_relaxed);
}

void Clock::setScaleForTesting(double scale)
{
    g_scale.store(std::max(0.0, scale));
}

void Clock::advanceForTesting(std::chrono::seconds by)
{
    g_offsetMs.fetch_add(qint64(by.count()) * 1000);
}

void Clock::resetForTesting()
{
    g_scale.store(1.0);
    g_offsetMs.store(0);
}

} // namespace fw
