/*
 * Records alerts and answers them from a script that is used up one index at a time.
 */
#include "support/doubles/ScriptedAlertPresenter.h"

#include "base/MainQueue.h"

namespace fw {

ScriptedAlertPresenter::ScriptedAlertPresenter()
{
    setShared(this);
}

ScriptedAlertPresenter::~ScriptedAlertPresenter()
{
    if (shared() == this)
        setShared(nullptr);
}

void ScriptedAlertPresenter::present(const AlertRequest& request, Completion completion)
{
    m_presented.append(request);
    // Chosen when the alert is presented: with answers {1}, the first alert gets 1 and the next
    // gets 0.
    const int answer = answers.isEmpty() ? 0 : answers.takeFirst();
    MainQueue::async([completion = std::move(completion), answer] { completion(answer); });
}

} // namespace fw
