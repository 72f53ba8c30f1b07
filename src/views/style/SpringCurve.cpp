#include "views/style/SpringCurve.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// The step at which the settling time and the extremes are looked for, in seconds.
constexpr double kScanStep = 0.001;

} // namespace

SpringCurve::SpringCurve(const Parameters& parameters)
{
    // m·x″ + c·x′ + k·x = 0 with x(0) = −1 and x′(0) = v: x = e^(−βt)·(…) with β = c / 2m and the
    // undamped frequency ω₀ = √(k / m).
    const double mass = std::max(parameters.mass, 1e-9);
    const double natural = std::sqrt(std::max(parameters.stiffness, 0.0) / mass);
    m_decay = std::max(parameters.damping, 0.0) / (2 * mass);
    const double start = -1;
    const double velocity = parameters.initialVelocity;

    if (std::abs(m_decay - natural) < 1e-9) {
        m_regime = Regime::critical;
        m_a = start;
        m_b = velocity + m_decay * start;
    } else if (m_decay < natural) {
        m_regime = Regime::underdamped;
        m_frequency = std::sqrt(natural * natural - m_decay * m_decay);
        m_a = start;
        m_b = (velocity + m_decay * start) / m_frequency;
    } else {
        // x = a·e^(r₁t) + b·e^(r₂t), with m_frequency holding √(β² − ω₀²).
        m_regime = Regime::overdamped;
        m_frequency = std::sqrt(m_decay * m_decay - natural * natural);
        const double r1 = -m_decay + m_frequency;
        const double r2 = -m_decay - m_frequency;
        m_b = (velocity - r1 * start) / (r2 - r1);
        m_a = start - m_b;
    }

    m_settlingDuration = kMaxSettlingDuration;
    double lastAway = 0;
    for (double t = 0; t <= kMaxSettlingDuration; t += kScanStep) {
        const double x = displacement(t);
        m_lowest = std::min(m_lowest, 1 + x);
        m_highest = std::max(m_highest, 1 + x);
        if (std::abs(x) >= kRestThreshold)
            lastAway = t;
        else if (t - lastAway > 1 / std::max(m_decay, 1e-9))
            break;
    }
    m_settlingDuration = std::min(lastAway + kScanStep, kMaxSettlingDuration);
}

double SpringCurve::progress(double seconds) const
{
    return 1 + displacement(std::max(seconds, 0.0));
}

double SpringCurve::displacement(double t) const
{
    const double envelope = std::exp(-m_decay * t);
    switch (m_regime) {
    case Regime::underdamped:
        return envelope * (m_a * std::cos(m_frequency * t) + m_b * std::sin(m_frequency * t));
    case Regime::critical:
        return envelope * (m_a + m_b * t);
    case Regime::overdamped:
        return m_a * std::exp((-m_decay + m_frequency) * t) + m_b * std::exp((-m_decay - m_frequency) * t);
    }
    return 0;
}

} // namespace fw
