/*
 * Keeps one process-wide termination handler behind a mutex and runs it from the main thread's
 * queue.
 */
#include "config/ApplicationTerminator.h"

#include "base/Logger.h"
#include "base/MainQueue.h"

#include <mutex>
#include <QCoreApplication>

namespace fw {

namespace {

std::mutex g_mutex;
ApplicationTerminator::Handler g_handler;

} // namespace

void ApplicationTerminator::setHandler(Handler handler)
{
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

void ApplicationTerminator::terminate()
{
    MainQueue::async([] {
        Handler handler;
        {
            // The copy lets the handler run outside the lock, so it can call setHandler() without
            // deadlock; std::mutex is not recursive.
            std::lock_guard lock(g_mutex);
            handler = g_handler;
        }
        if (handler) {
            handler();
            return;
        }
        FW_LOG_INFO(QStringLiteral("No termination sequence installed; leaving the event loop"));
        QCoreApplication::quit();
    });
}

} // namespace fw
