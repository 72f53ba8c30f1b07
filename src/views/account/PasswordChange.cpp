/*
 * Sends a password change through AccountAction and turns the reply into a single finished signal.
 * submit() marks the object busy and hands over the request; the reply handler clears the mark
 * again before it reports. The form check stands apart: submit() does not call isFormValid(), so
 * whoever submits has to ask it first.
 */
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
    // The new password needs no emptiness test of its own: it must equal the confirmation, which
    // is already known to be filled.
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
    // The store is captured apart from `self`, because the sign-out has to be scheduled even when
    // `self` has become null.
    AccountAction::send(send, [self = QPointer(this), store = &store()](const BackendReply& reply) {
        // The password changed on the server whether or not the sheet is still open.
        if (reply.outcome == BackendReply::Outcome::accepted)
            LocalSignOut::later(*store, kSignOutDelay);
        if (!self)
            return;
        self->setBusy(false);
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            Q_EMIT self->finished(AccountMessage::fixed(fw::trNoop("Password changed successfully")), true);
            break;
        case BackendReply::Outcome::refused:
        case BackendReply::Outcome::failed:
            Q_EMIT self->finished(AccountMessage::either(reply.message, kServerError), false);
            break;
        // Nothing is emitted for a replaced request, but the busy mark has already been cleared
        // above.
        case BackendReply::Outcome::replaced:
            break;
        }
    });
    return true;
}

} // namespace fw
