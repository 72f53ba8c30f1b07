#include "base/MainQueue.h"

#include "base/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace fw::MainQueue {

void async(std::function<void()> fn)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // Events posted to one receiver are delivered in posting order, from any thread.
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void after(std::chrono::milliseconds delay, std::function<void()> fn)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    const int ms = Clock::scaledMs(delay);
    if (isMainThread()) {
        QTimer::singleShot(ms, app, std::move(fn));
        return;
    }
    // A timer must be started on the thread that owns it: hop to the main thread first.
    async([ms, fn = std::move(fn)]() mutable {
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(fn));
    });
}

bool isMainThread()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace fw::MainQueue
