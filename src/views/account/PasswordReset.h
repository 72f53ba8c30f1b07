#pragma once

#include "views/account/AccountAction.h"

#include <chrono>
#include <QObject>
#include <QPointer>
#include <QString>

namespace fw {

class LumoStore;

// The signed-out request for a password-reset mail, without a widget. The e-mail is checked as typed and
// sent with blanks and tabs removed at both ends. An accepted request says so, and two seconds later asks
// its page to close and then signs out locally (the store back to the landing route, the core on
// "config"); that sequence runs even when the page has gone in the meantime. A refused request reads the
// backend's message, or "Account not found"; no answer reads "Server Error". One request at a time: a
// submission while one runs is ignored, and a request replaced by a newer one of its kind ends quietly.
class PasswordReset final : public AccountAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordReset)

public:
    static constexpr std::chrono::milliseconds kCloseDelay{2000};

    PasswordReset(LumoStore& store, AccountRequests requests, QObject* parent = nullptr);
    ~PasswordReset() override;

    // False, doing nothing, while a request runs.
    bool submit(const QString& email);

    // `email` without the blanks and tabs at its ends; line breaks stay.
    static QString addressOf(const QString& email);

Q_SIGNALS:
    void sent();
    // A fixed text in the interface language, or the backend's own verbatim.
    void failed(const QString& message);
    void closeRequested();
};

} // namespace fw
