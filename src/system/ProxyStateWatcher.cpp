/*
 * Asks the helper for its proxy state at start and on each timer tick, with m_inFlight keeping
 * requests from overlapping.
 */
#include "system/ProxyStateWatcher.h"

#include "base/Clock.h"
#include "system/HelperProxyState.h"

#include <QPointer>
#include <QTimer>

namespace fw {

namespace {

// The arguments are taken by value because they must outlive the suspension; inFlight points into
// the watcher, so it may be written only while the QPointer is still set.
QCoro::Task<> refreshOnce(QPointer<ProxyStateWatcher> watcher, QString socketPath, bool* inFlight)
{
    QCoro::Task<bool> refresh =
        HelperProxyState::refresh(std::move(socketPath), ProxyStateWatcher::kRequestTimeout);
    co_await refresh;
    if (watcher)
        *inFlight = false;
}

} // namespace

ProxyStateWatcher::ProxyStateWatcher(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &ProxyStateWatcher::refreshNow);
}

ProxyStateWatcher::~ProxyStateWatcher() = default;

void ProxyStateWatcher::start()
{
    m_timer->start(Clock::scaledMs(kRefreshInterval));
    refreshNow();
}

void ProxyStateWatcher::refreshNow()
{
    if (m_inFlight)
        return;
    m_inFlight = true;
    refreshOnce(QPointer<ProxyStateWatcher>(this), m_socketPath, &m_inFlight);
}

} // namespace fw
