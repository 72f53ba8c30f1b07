#pragma once

#include "platform/AppleIdAuthorizer.h"

#include <QList>

namespace fw {

// The test double of Sign in with Apple: available unless told otherwise, records the scopes of every
// request and answers each, in a later turn of the main queue, with the next scripted outcome (a failure
// when the script is empty). With `holdsAnswers` it keeps the completions until answerPending(). Installs
// itself as the shared authorizer for its lifetime.
class ScriptedAppleIdAuthorizer final : public AppleIdAuthorizer
{
public:
    ScriptedAppleIdAuthorizer();
    ~ScriptedAppleIdAuthorizer() override;
    ScriptedAppleIdAuthorizer(const ScriptedAppleIdAuthorizer&) = delete;
    ScriptedAppleIdAuthorizer& operator=(const ScriptedAppleIdAuthorizer&) = delete;

    bool available = true;
    QList<AppleAuthorization> outcomes;
    bool holdsAnswers = false;

    const QList<QList<AppleIdScope>>& requests() const { return m_requests; }
    int pendingCount() const { return int(m_pending.size()); }
    // Answers the oldest held request with the next scripted outcome.
    void answerPending();

    bool isAvailable() const override { return available; }
    void authorize(const QList<AppleIdScope>& scopes, Completion completion) override;

private:
    void answer(Completion completion);

    QList<QList<AppleIdScope>> m_requests;
    QList<Completion> m_pending;
};

} // namespace fw
