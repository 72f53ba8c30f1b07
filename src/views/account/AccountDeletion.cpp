/*
 * Deletes an account in two steps: requestCode sends the password, confirm sends the code and,
 * once the server reports the deletion, schedules the local sign-out. The inherited busy flag
 * admits one request at a time. The first reply is bound to this object, the second to the store,
 * so a completed deletion signs out even after this object is gone.
 */
#include "views/account/AccountDeletion.h"

#include "backend/BackendReply.h"
#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "base/AlertPresenter.h"
#include "views/account/CredentialCheck.h"
#include "views/style/Tr.h"

#include <QJsonObject>
#include <QPointer>

namespace fw {

AccountDeletion::AccountDeletion(LumoStore& store, AccountRequests requests, QObject* parent)
    : AccountAction(store, std::move(requests), parent)
{}

AccountDeletion::~AccountDeletion() = default;

bool AccountDeletion::isCodeComplete(const QString& code)
{
    return CredentialCheck::characterCount(code) == kCodeLength;
}

bool AccountDeletion::isDeletionDone(const QJsonValue& answer)
{
    const QJsonValue code =
        answer.toObject().value(QLatin1String("error")).toObject().value(QLatin1String("code"));
    return code.isDouble() && code.toDouble() == 0;
}

void AccountDeletion::confirmThen(QObject* context, std::function<void()> action)
{
    AlertPresenter::show(
        {fw::tr("Confirm Account Deletion"),
         fw::tr("Are you sure you want to delete your account? This action cannot be undone."),
         {fw::tr("Cancel"), fw::tr("Delete")},
         AlertStyle::critical},
        [context = QPointer(context), action = std::move(action)](int button) {
            // The alert can outlast the screen that asked; its answer is then ignored.
            if (context && button == kDeleteButton)
                action();
        });
}

bool AccountDeletion::requestCode(const QString& password)
{
    if (isBusy())
        return false;
    setBusy(true);
    const auto send = [request = requests().deleteAccount, password](JsonResolver resolve) {
        request(std::move(resolve), password);
    };
    BackendReply::request(this, send, [this](const BackendReply& reply) {
        if (reply.outcome != BackendReply::Outcome::accepted)
            return fail(reply);
        // Busy ends before the signals, so a slot of codeSent can call confirm at once.
        setBusy(false);
        if (reply.answer.toObject().value(QLatin1String("delete")) == QJsonValue(true))
            Q_EMIT codeSent();
        else
            Q_EMIT errorCleared();
    });
    return true;
}

bool AccountDeletion::confirm(const QString& code)
{
    if (isBusy())
        return false;
    setBusy(true);
    const auto send = [request = requests().confirmDelete, code](JsonResolver resolve) {
        request(std::move(resolve), code);
    };
    AccountAction::send(send, [self = QPointer(this), store = &store()](const BackendReply& reply) {
        // Success arrives as a refusal whose error code is 0, so it has to be recognised before
        // refusals are treated as failures.
        const bool deleted = reply.outcome == BackendReply::Outcome::refused && isDeletionDone(reply.answer);
        if (deleted) {
            // The account is gone from the server whether or not the sheet is still open.
            LocalSignOut::later(*store, kCloseDelay, [self] {
                if (!self)
                    return;
                Q_EMIT self->closeRequested();
                self->setBusy(false);
            });
        }
        if (!self)
            return;
        // Busy stays on here until the delayed sign-out calls back, which keeps a further request
        // out meanwhile.
        if (deleted)
            Q_EMIT self->deleted();
        else if (reply.outcome == BackendReply::Outcome::accepted)
            self->setBusy(false);
        else
            self->fail(reply);
    });
    return true;
}

void AccountDeletion::fail(const BackendReply& reply)
{
    setBusy(false);
    // A replaced reply ends the busy state without a message. Neither caller passes an accepted
    // one.
    switch (reply.outcome) {
    case BackendReply::Outcome::refused:
    case BackendReply::Outcome::failed:
        Q_EMIT failed(AccountMessage::either(reply.message, kServerError));
        break;
    case BackendReply::Outcome::accepted:
    case BackendReply::Outcome::replaced:
        break;
    }
}

} // namespace fw
