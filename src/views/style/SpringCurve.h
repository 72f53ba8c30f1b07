#pragma once

namespace fw {

// A damped spring pulling a body from its start (progress 0) to rest (progress 1): the motion of a
// spring animation, as a function of time. The initial velocity is in distances per second, positive
// towards rest and negative away from it.
class SpringCurve final
{
public:
    struct Parameters
    {
        double mass = 1;
        double stiffness = 100;
        double damping = 10;
        double initialVelocity = 0;
    };

    // Rest is reached once the body stays this close to it, in distances.
    static constexpr double kRestThreshold = 0.001;
    // The longest settling time reported, in seconds, for springs that hardly slow down.
    static constexpr double kMaxSettlingDuration = 10;

    explicit SpringCurve(const Parameters& parameters);

    // Where the body is `seconds` after the start.
    double progress(double seconds) const;
    // From when on, in seconds, the body stays at rest.
    double settlingDuration() const { return m_settlingDuration; }
    // The farthest the body gets beyond the start (≤ 0) and beyond rest (≥ 1) before it settles.
    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }

private:
    // The displacement from rest: −1 at the start, 0 at rest.
    double displacement(double seconds) const;

    enum class Regime
    {
        underdamped,
        critical,
        overdamped,
    };

    Regime m_regime;
    double m_decay = 0;
    double m_frequency = 0;
    double m_a = 0;
    double m_b = 0;
    double m_settlingDuration = 0;
    double m_lowest = 0;
    double m_highest = 1;
};

} // namespace fw
