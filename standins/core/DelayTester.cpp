/*
 * Plays out delay tests with timers: the outcome is settled when test() is called, from the node
 * that CoreState resolves and the delay Knobs gives, and is delivered later from the event loop.
 * Each outcome goes into the state's history before the caller hears of it. testAll() runs one
 * test() per name and reports when the last has ended.
 */
#include "DelayTester.h"

#include "CoreState.h"
#include "Knobs.h"

#include <memory>
#include <QTimer>

namespace fw::standin {

namespace {

// Outbounds that never carry a test: the core reports an error for them.
bool refusesTests(const QString& type)
{
    return type == QLatin1String("Reject") || type == QLatin1String("Compatible") ||
           type == QLatin1String("Pass") || type == QLatin1String("Dns");
}

} // namespace

// Keeps a reference, so the state must outlive the tester.
DelayTester::DelayTester(CoreState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{}

// `done` is never called from within this call, even for an immediate failure. The timers have
// this object as their context, so destroying it drops the tests still waiting, and their `done`
// is not called.
void DelayTester::test(const QString& name, bool urlGiven, int timeoutMs, std::function<void(Outcome)> done)
{
    // Recorded under the name asked for, not the leaf's, so a tested group has a history of its
    // own.
    auto finish = [this, name, done = std::move(done)](Outcome outcome) {
        m_state.recordDelay(name, outcome.kind == Outcome::Kind::answered ? outcome.delay : 0);
        done(outcome);
    };
    const int timeout = std::max(0, timeoutMs);
    const ProxyEntry* leaf = m_state.resolve(name);
    Knobs::Delay delay =
        leaf ? Knobs::shared().delayFor(leaf->name) : Knobs::Delay{Knobs::Delay::Kind::fail, 0};
    // A node named in the knobs decides for the group that tests through it; the group's own entry
    // in the knobs decides above that.
    if (Knobs::shared().delays.contains(name))
        delay = Knobs::shared().delayFor(name);
    if (!urlGiven || !leaf || refusesTests(leaf->type))
        delay.kind = Knobs::Delay::Kind::fail;
    // Comes after the check above on purpose: a RejectDrop leaf times out even when no URL was
    // given.
    if (leaf && leaf->type == QLatin1String("RejectDrop"))
        delay.kind = Knobs::Delay::Kind::timeout;

    // A node set to 120 ms with a limit of 100 times out after 100 ms; with a limit of 5000 it
    // answers after 120.
    if (timeout == 0 || delay.kind == Knobs::Delay::Kind::timeout ||
        (delay.kind == Knobs::Delay::Kind::answer && delay.ms > timeout)) {
        QTimer::singleShot(timeout, this, [finish] { finish({Outcome::Kind::timedOut, 0}); });
        return;
    }
    if (delay.kind == Knobs::Delay::Kind::fail) {
        QTimer::singleShot(0, this, [finish] { finish({Outcome::Kind::failed, 0}); });
        return;
    }
    // At least 1, because a recorded 0 would read as a failure.
    const int ms = std::max(1, delay.ms);
    QTimer::singleShot(delay.ms, this, [finish, ms] { finish({Outcome::Kind::answered, ms}); });
}

void DelayTester::testAll(const QStringList& names, bool urlGiven, int timeoutMs,
                          std::function<void(const std::map<QString, int>&)> done)
{
    struct Pending
    {
        qsizetype left = 0;
        std::map<QString, int> delays;
        std::function<void(const std::map<QString, int>&)> done;
    };
    auto pending = std::make_shared<Pending>();
    // The full count is set before the first test starts. A name listed twice is tested and
    // counted twice but has one place in the map.
    pending->left = names.size();
    pending->done = std::move(done);
    if (names.isEmpty()) {
        QTimer::singleShot(0, this, [pending] { pending->done(pending->delays); });
        return;
    }
    for (const QString& name : names) {
        test(name, urlGiven, timeoutMs, [pending, name](Outcome outcome) {
            if (outcome.kind == Outcome::Kind::answered)
                pending->delays[name] = outcome.delay;
            if (--pending->left == 0)
                pending->done(pending->delays);
        });
    }
}

} // namespace fw::standin
