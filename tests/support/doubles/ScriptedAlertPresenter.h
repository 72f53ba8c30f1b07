#pragma once

#include "base/AlertPresenter.h"

#include <QList>

namespace fw {

// The test double of the alert presenter: records every alert and answers it, in a later turn of the
// event loop, with the next scripted button index (the first button when the script is empty).
// Installs itself as the shared presenter for its lifetime.
class ScriptedAlertPresenter final : public AlertPresenter
{
public:
    ScriptedAlertPresenter();
    ~ScriptedAlertPresenter() override;
    ScriptedAlertPresenter(const ScriptedAlertPresenter&) = delete;
    ScriptedAlertPresenter& operator=(const ScriptedAlertPresenter&) = delete;

    // Button indices to answer with, in order.
    QList<int> answers;

    const QList<AlertRequest>& presented() const { return m_presented; }

    void present(const AlertRequest& request, Completion completion) override;

private:
    QList<AlertRequest> m_presented;
};

} // namespace fw
