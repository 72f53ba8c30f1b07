#pragma once

#include <functional>
#include <qcoro/qcorotask.h>
#include <QDeadlineTimer>
#include <QObject>

namespace fw {

// Turns a completion callback that may never come into something a coroutine can wait for with a
// limit: hand completion() to the call, then co_await wait(deadline).
class CompletionLatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompletionLatch)

public:
    explicit CompletionLatch(QObject* parent = nullptr);
    ~CompletionLatch() override;

    // A callback that releases the latch; safe to call after the latch is gone.
    std::function<void()> completion();
    void release();
    bool isReleased() const { return m_released; }

    // True once released (also when that happened before the wait), false when `deadline` (real time)
    // passed first.
    QCoro::Task<bool> wait(QDeadlineTimer deadline);

Q_SIGNALS:
    void released();

private:
    bool m_released = false;
};

} // namespace fw
