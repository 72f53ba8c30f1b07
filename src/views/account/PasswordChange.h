#pragma once

#include "views/account/AccountAction.h"
#include "views/account/AccountMessage.h"

#include <chrono>
#include <QObject>
#include <QString>

namespace fw {

class LumoStore;

// Changing the password of a signed-in e-mail account, without a widget. The current and the new password
// are sent as typed; the repeated one only guards the form. A changed password ends the sign-in one second
// later on this machine (the user signs in again with the new one), even when the sheet has gone by then.
// One request at a time.
class PasswordChange final : public AccountAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordChange)

public:
    static constexpr std::chrono::milliseconds kSignOutDelay{1000};

    PasswordChange(LumoStore& store, AccountRequests requests, QObject* parent = nullptr);
    ~PasswordChange() override;

    // Every field filled, the new password repeated exactly and long enough; the current one has no rule.
    static bool isFormValid(const QString& current, const QString& newPassword, const QString& confirm);

    // False, doing nothing, while a request runs.
    bool submit(const QString& current, const QString& newPassword);

Q_SIGNALS:
    // The one result line: the success text or why it failed (the backend's words verbatim).
    void finished(const fw::AccountMessage& message, bool changed);
};

} // namespace fw
