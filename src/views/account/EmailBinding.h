#pragma once

#include "views/account/AccountAction.h"
#include "views/account/AccountMessage.h"

#include <chrono>
#include <QObject>
#include <QString>

namespace fw {

class LumoStore;

// Binding an e-mail address and a password to an account made through Sign in with Apple, without a
// widget. The inputs pass the sign-up checks and are sent as typed. An accepted binding stores the account
// record the backend returns (an answer without one leaves the stored account as it was, rather than
// wiping it), says so, and asks its sheet to close one second later. One request at a time.
class EmailBinding final : public AccountAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailBinding)

public:
    static constexpr std::chrono::milliseconds kCloseDelay{1000};

    EmailBinding(LumoStore& store, AccountRequests requests, QObject* parent = nullptr);
    ~EmailBinding() override;

    static bool isFormValid(const QString& email, const QString& password, const QString& confirm);

    // False, doing nothing, while a request runs.
    bool submit(const QString& email, const QString& password, const QString& confirm);

Q_SIGNALS:
    // A new submission starts: both lines go.
    void started();
    void bound(const fw::AccountMessage& message);
    void failed(const fw::AccountMessage& message);
    void closeRequested();
};

} // namespace fw
