/*
 * Records authorisation requests and answers each at once or on demand; both ways go through
 * answer(), which takes the outcome and queues the completion.
 */
#include "support/doubles/ScriptedAppleIdAuthorizer.h"

#include "base/MainQueue.h"

namespace fw {

ScriptedAppleIdAuthorizer::ScriptedAppleIdAuthorizer()
{
    setSharedForTesting(this);
}

ScriptedAppleIdAuthorizer::~ScriptedAppleIdAuthorizer()
{
    setSharedForTesting(nullptr);
}

void ScriptedAppleIdAuthorizer::authorize(const QList<AppleIdScope>& scopes, Completion completion)
{
    m_requests.append(scopes);
    if (holdsAnswers)
        m_pending.append(std::move(completion));
    else
        answer(std::move(completion));
}

void ScriptedAppleIdAuthorizer::answerPending()
{
    // Does nothing when no request is held, and uses up no outcome.
    if (!m_pending.isEmpty())
        answer(m_pending.takeFirst());
}

void ScriptedAppleIdAuthorizer::answer(Completion completion)
{
    // Taken when the request is answered, not when it arrives, so outcomes scripted while it is
    // held still count.
    const AppleAuthorization outcome =
        outcomes.isEmpty() ? AppleAuthorization::failed(QStringLiteral("canceled")) : outcomes.takeFirst();
    MainQueue::async([completion = std::move(completion), outcome] { completion(outcome); });
}

} // namespace fw
