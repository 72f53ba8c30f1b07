/*
 * A timer owned by this object drives performRequest(), which launches both jobs and returns; the
 * session fetch carries on as a coroutine of its own and prints its outcome when it ends.
 */
#include "app/BackgroundTaskManager.h"

#include "base/Clock.h"
#include "base/StandardOutput.h"

#include <QTimer>

namespace fw {

namespace {

// Takes the function by value: the copy lives in the coroutine frame, so it outlasts a manager
// destroyed during the fetch.
QCoro::Task<> fetchSession(std::function<QCoro::Task<bool>()> fetch)
{
    const bool fetched = co_await fetch();
    StandardOutput::printLine(fetched ? QStringLiteral("fetch sesssion success")
                                      : QStringLiteral("fetch sesison failed"));
}

} // namespace

BackgroundTaskManager::BackgroundTaskManager(Jobs jobs, QObject* parent)
    : QObject(parent)
    , m_jobs(std::move(jobs))
{}

BackgroundTaskManager::~BackgroundTaskManager()
{
    stop();
}

void BackgroundTaskManager::start()
{
    // Deleting the old timer also drops its pending single shot, whose context it is.
    delete m_timer;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &BackgroundTaskManager::performRequest);
    m_timer->start(Clock::scaledMs(kRefreshInterval));
    // The first event fires as soon as the timer runs, not one interval later.
    QTimer::singleShot(0, m_timer, [this] { performRequest(); });
}

void BackgroundTaskManager::performRequest()
{
    StandardOutput::printLine(QStringLiteral("performRequest"));
    if (m_jobs.fetchSession)
        fetchSession(m_jobs.fetchSession);
    if (m_jobs.checkVersionOnly)
        m_jobs.checkVersionOnly();
}

void BackgroundTaskManager::stop()
{
    // Deleting null does nothing, so stop() may run twice or before start().
    delete m_timer;
    m_timer = nullptr;
    StandardOutput::printLine(QStringLiteral("定时器已停止"));
}

} // namespace fw
