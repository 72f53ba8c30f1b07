#pragma once

#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>
#include <QObject>

class QTimer;

namespace fw {

// Keeps the signed-in session and the update information fresh while the application sits in the
// tray: one refresh right after start and then every two hours. A refresh fetches the session through
// the state store and runs the silent update check, without waiting for either; their outcome is only
// written to the standard output.
//
// The timer runs on the main thread, where both jobs run anyway; it follows the monotonic clock, so
// time asleep does not count towards the interval.
class BackgroundTaskManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackgroundTaskManager)

public:
    static constexpr std::chrono::milliseconds kRefreshInterval = std::chrono::seconds(7200);

    struct Jobs
    {
        // The state store's session fetch: true when it was fetched and applied.
        std::function<QCoro::Task<bool>()> fetchSession;
        // The silent update check.
        std::function<void()> checkVersionOnly;
    };

    explicit BackgroundTaskManager(Jobs jobs, QObject* parent = nullptr);
    // Runs stop().
    ~BackgroundTaskManager() override;

    // Starts the timer: the first refresh at once, then every kRefreshInterval. A running timer is
    // replaced.
    void start();
    // One refresh.
    void performRequest();
    // Cancels the timer and writes "定时器已停止".
    void stop();

    bool isRunning() const { return m_timer != nullptr; }

private:
    Jobs m_jobs;
    QTimer* m_timer = nullptr;
};

} // namespace fw
