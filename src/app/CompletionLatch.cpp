/*
 * A release sets a flag for later waits and emits a signal for those already suspended.
 */
#include "app/CompletionLatch.h"

#include <qcoro/qcorosignal.h>
#include <QPointer>

namespace fw {

CompletionLatch::CompletionLatch(QObject* parent)
    : QObject(parent)
{}

CompletionLatch::~CompletionLatch() = default;

std::function<void()> CompletionLatch::completion()
{
    return [latch = QPointer<CompletionLatch>(this)] {
        if (latch)
            latch->release();
    };
}

void CompletionLatch::release()
{
    if (m_released)
        return;
    // Set before the signal, so code resumed by it already sees the latch released.
    m_released = true;
    Q_EMIT released();
}

QCoro::Task<bool> CompletionLatch::wait(QDeadlineTimer deadline)
{
    if (m_released)
        co_return true;
    const auto left = std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
    const auto result = co_await qCoro(this, &CompletionLatch::released, left);
    // An empty result means the time ran out; the flag still counts a release made by then.
    co_return result.has_value() || m_released;
}

} // namespace fw
