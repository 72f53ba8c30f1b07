#include "views/account/PasswordChange.h"

#include "backend/BackendReply.h"
#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "views/account/CredentialCheck.h"
#include "views/style/Tr.h"

#include <QPointer>

namespace fw {

PasswordChange::PasswordChange(LumoStore& store, AccountRequests requests, QObject* parent)
    : AccountAction(store, std::move(requests), parent)
{}

PasswordChange::~PasswordChange() = default;

bool PasswordChange::isFormValid(const QString& current, const QString& newPassword, const QString& confirm)
{
    return !current.isEmpty() && !confirm.isEmpty() && newPassword == confirm &&
           CredentialCheck::isLongEnough(newPassword);
}

bool PasswordChange::submit(const QString& current, const QString& newPassword)
{
    if (isBusy())
        return false;
    setBusy(true);
    const auto send = [request = requests().changePassword, current, newPassword](JsonResolver resolve) {
        request(std::move(resolve), current, newPassword);
    };
    BackendReply::request(this, send, [this](const BackendReply& reply) {
        setBusy(false);
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            Q_EMIT finished(AccountMessage::fixed(fw::trNoop("Password changed successfully")), true);
            LocalSignOut::later(store(), kSignOutDelay);
            break;
        case BackendReply::Outcome::refused:
        case BackendReply::Outcome::failed:
            Q_EMIT finished(AccountMessage::either(reply.message, kServerError), false);
            break;
        case BackendReply::Outcome::replaced:
            break;
        }
    });
    return true;
}

} // namespace fw
