/*
 * Runs the connect switch's actions as coroutines on the store and the core. request() lets one
 * action through at a time; toggleConnection() then stops the core, or refreshes the session if
 * that is due, starts the core and waits for a node. After each wait the coroutines check that
 * this object still exists before they touch a member.
 */
#include "views/main/ConnectToggle.h"

#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "base/Clock.h"
#include "base/StandardOutput.h"
#include "base/Utils.h"
#include "views/style/Tr.h"

#include <qcoro/qcorotimer.h>

namespace fw {

namespace {

constexpr auto kErrorTitle = trNoop("Error");
constexpr auto kSessionExpiredMessage = trNoop("Your session has expired. Please log in again.");

bool isComingUp(MenuBarCore::State state)
{
    return state == MenuBarCore::State::starting || state == MenuBarCore::State::running;
}

double seconds(std::chrono::milliseconds duration)
{
    return double(duration.count()) / 1000.0;
}

} // namespace

ConnectToggle::ConnectToggle(LumoStore& store, MenuBarCore& core, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_core(core)
    , m_lastUpdateTimestamp(Clock::nowSeconds())
{}

ConnectToggle::~ConnectToggle() = default;

bool ConnectToggle::isOn(State state)
{
    return state == State::checkingHelper || state == State::helperReady || state == State::starting ||
           state == State::running;
}

// The age must exceed the limit: with a last update at 1000, a start at 1036 is not due and one at
// 1036.5 is.
bool ConnectToggle::isRefreshDue(double now, double lastUpdate)
{
    return now - lastUpdate > seconds(kRefreshAge);
}

void ConnectToggle::appeared()
{
    if (m_isClockStarted)
        return;
    m_isClockStarted = true;
    m_lastUpdateTimestamp = Clock::nowSeconds();
}

void ConnectToggle::request(bool on)
{
    if (m_isProcessing)
        return;
    // The returned task can be dropped: a QCoro task starts at once and runs on without its
    // handle. A stop has no wait in it and is finished when this call returns.
    toggleConnection(on);
}

QCoro::Task<> ConnectToggle::toggleConnection(bool on)
{
    const QPointer<ConnectToggle> self(this);
    setProcessing(true);
    const double now = Clock::nowSeconds();
    if (!on) {
        StandardOutput::printLine(QStringLiteral("stop connect"));
        m_core.stopCore();
    } else {
        if (isRefreshDue(now, m_lastUpdateTimestamp)) {
            // The result is not looked at, so a failed refresh does not keep the core from
            // starting.
            co_await refreshSession();
            if (!self)
                co_return;
        }
        m_core.startCore();
        co_await QCoro::sleepFor(Clock::scaled(kStartWait));
        if (!self)
            co_return;
        // Read before the flag is set below, so the first connect skips the wait for a node and
        // later ones do not.
        if (m_store.notFirstConnect()) {
            co_await waitForNode();
            if (!self)
                co_return;
        }
        m_store.setNotFirstConnect(true);
    }
    m_lastUpdateTimestamp = Clock::nowSeconds();
    m_isClockStarted = true;
    // Cleared before actionFinished, so that a slot on that signal can already make the next
    // request.
    setProcessing(false);
    Q_EMIT actionFinished();
}

// Waits in steps, using the node state read before each step. With a node selected from the outset
// it sleeps once, leaves the loop with next at 1 and sleeps once more below, one second unscaled.
// With no node at all it sleeps six times, leaves with next at 7 and skips the last sleep, three
// seconds. A core that is no longer coming up ends the wait at the next check.
QCoro::Task<> ConnectToggle::waitForNode()
{
    const QPointer<ConnectToggle> self(this);
    int count = 0;
    int next = 0;
    bool selected = m_store.hasSelectedNode();
    while (true) {
        next = count + 1;
        if (next > kMaxRetryCount || !isComingUp(m_core.coreState()))
            break;
        co_await QCoro::sleepFor(Clock::scaled(kNodeCheckInterval));
        if (!self)
            co_return;
        if (selected)
            break;
        count = next;
        selected = m_store.hasSelectedNode();
    }
    StandardOutput::printLine(QStringLiteral("设置代理模式成功: ") + m_store.proxyMode().toLower());
    if (next + 1 <= kMaxRetryCount && isComingUp(m_core.coreState()))
        co_await QCoro::sleepFor(Clock::scaled(kNodeCheckInterval));
}

QCoro::Task<> ConnectToggle::refreshSession()
{
    const QPointer<ConnectToggle> self(this);
    setSessionLoading(true);
    const SessionResult result = co_await m_store.sessionRefresh().fetch();
    if (!self)
        co_return;
    // Other failures pass without a message; only an expired session is shown to the user.
    if (!result.ok && result.code == LocalSignOut::kSessionExpiredCode) {
        // The alert's button may be pressed after this object, the store or the core has gone, so
        // the action holds guarded pointers and does not use `this`.
        const QPointer<LumoStore> store(&m_store);
        const QPointer<MenuBarCore> core(&m_core);
        Utils::present(Utils::alert(
            QLatin1String(kErrorTitle), result.message.value_or(QLatin1String(kSessionExpiredMessage)),
            [store, core] {
                if (store && core)
                    LocalSignOut::perform(*store, [core] { core->removeUserConfig(); });
            },
            m_store.localeIdentifier()));
    }
    setSessionLoading(false);
}

void ConnectToggle::setProcessing(bool processing)
{
    // Setting the same value again emits nothing, so progressChanged always stands for a real
    // change.
    if (processing == m_isProcessing)
        return;
    m_isProcessing = processing;
    Q_EMIT progressChanged();
}

void ConnectToggle::setSessionLoading(bool loading)
{
    if (loading == m_isSessionLoading)
        return;
    m_isSessionLoading = loading;
    Q_EMIT progressChanged();
}

} // namespace fw
