#pragma once

#include "views/account/AccountAction.h"
#include "views/account/AccountMessage.h"

#include <chrono>
#include <functional>
#include <QObject>
#include <QString>

namespace fw {

struct BackendReply;
class LumoStore;

// Deleting an account in two steps, without a widget. Step one sends the password (empty for an account
// made through Apple, which has none) and the backend mails a code when its answer says "delete": true.
// Step two sends the code as typed. The backend reports the deletion as done only through an "error"
// whose "code" is the number 0; then, two seconds later, the sheet is asked to close and this machine signs
// out, even when the sheet has gone meanwhile. Any other error is told with its message, or "Server Error".
// One request at a time across both steps.
class AccountDeletion final : public AccountAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountDeletion)

public:
    static constexpr int kCodeLength = 6;
    // Index of "Delete" in the confirmation's buttons; "Cancel" comes first and is the default.
    static constexpr int kDeleteButton = 1;
    static constexpr std::chrono::milliseconds kCloseDelay{2000};

    AccountDeletion(LumoStore& store, AccountRequests requests, QObject* parent = nullptr);
    ~AccountDeletion() override;

    // Exactly six characters as the user sees them, of any kind.
    static bool isCodeComplete(const QString& code);
    // Whether `answer` reports the account as deleted.
    static bool isDeletionDone(const QJsonValue& answer);

    // Asks whether the account shall really go, and runs `action` on "Delete" unless `context` has gone.
    static void confirmThen(QObject* context, std::function<void()> action);

    // Each false, doing nothing, while a request runs.
    bool requestCode(const QString& password);
    bool confirm(const QString& code);

Q_SIGNALS:
    void codeSent();
    // Step one was taken without moving on: the last error no longer applies.
    void errorCleared();
    void failed(const fw::AccountMessage& message);
    void deleted();
    void closeRequested();

private:
    void fail(const BackendReply& reply);
};

} // namespace fw
