#pragma once

#include <functional>
#include <map>
#include <QObject>
#include <QString>
#include <QStringList>

namespace fw::standin {

class CoreState;

// Simulated URL tests: nothing is sent anywhere; each node answers after the delay the knobs give it,
// fails, or never answers. Results are recorded in the node's history as the core does (0 for a
// failure or a time-out).
class DelayTester final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DelayTester)

public:
    struct Outcome
    {
        enum class Kind
        {
            answered,
            failed,
            timedOut
        };
        Kind kind = Kind::failed;
        int delay = 0;
    };

    DelayTester(CoreState& state, QObject* parent = nullptr);

    // Tests `name` (a group through its current selection) within `timeoutMs`, records the result
    // under `name` and calls `done` once.
    void test(const QString& name, bool urlGiven, int timeoutMs, std::function<void(Outcome)> done);
    // Tests every name at once; `done` gets the delays of those that answered.
    void testAll(const QStringList& names, bool urlGiven, int timeoutMs,
                 std::function<void(const std::map<QString, int>&)> done);

private:
    CoreState& m_state;
};

} // namespace fw::standin
