/*
 * Records each command as a string and leaves its effect to the test. Starting and stopping run
 * the test's hooks but do not change the state; only setState() does. Replies go through
 * MainQueue, so a caller gets them after its own call has returned.
 */
#include "support/FakeMenuBarCore.h"

#include "base/MainQueue.h"

namespace fw::test {

FakeMenuBarCore::FakeMenuBarCore() = default;

FakeMenuBarCore::~FakeMenuBarCore() = default;

void FakeMenuBarCore::setState(State state)
{
    // Stored before the signal, so a slot that reads coreState() sees the new state. Setting the
    // same state again announces it again.
    m_state = state;
    Q_EMIT coreStateChanged(state);
}

void FakeMenuBarCore::startCore()
{
    calls << QStringLiteral("start");
    if (onStart)
        onStart();
}

void FakeMenuBarCore::stopCore()
{
    calls << QStringLiteral("stop");
    if (onStop)
        onStop();
}

void FakeMenuBarCore::removeUserConfig()
{
    calls << QStringLiteral("removeUserConfig");
}

void FakeMenuBarCore::setProxyMode(ClashProxyMode mode)
{
    calls << QStringLiteral("setProxyMode:") + toRaw(mode);
}

void FakeMenuBarCore::selectProxy(const QString& group, const QString& proxy, ReplyHandler done)
{
    calls << QStringLiteral("select:%1/%2").arg(group, proxy);
    // The reply is copied now; changing `selectionReply` later does not alter an answer already
    // queued or held.
    auto answer = [reply = selectionReply, done = std::move(done)] {
        if (done)
            done(reply);
    };
    if (holdSelections)
        pendingSelections.append(answer);
    else
        MainQueue::async(answer);
}

bool FakeMenuBarCore::isSelectionRefused(const CoreReply& reply) const
{
    return reply.statusCode == 400 || reply.statusCode == 404;
}

void FakeMenuBarCore::requestSelectedProxy(const QString& group, SelectionHandler done)
{
    calls << QStringLiteral("requestSelected:") + group;
    MainQueue::async([path = selectedPath, done = std::move(done)] {
        if (done)
            done(path);
    });
}

void FakeMenuBarCore::installUpdate()
{
    calls << QStringLiteral("installUpdate");
}

} // namespace fw::test
