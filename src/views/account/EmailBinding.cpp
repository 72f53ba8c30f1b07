#include "views/account/EmailBinding.h"

#include "backend/BackendReply.h"
#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "models/Account.h"
#include "views/account/CredentialCheck.h"
#include "views/style/Tr.h"

#include <QJsonObject>
#include <QPointer>

namespace fw {

EmailBinding::EmailBinding(LumoStore& store, AccountRequests requests, QObject* parent)
    : AccountAction(store, std::move(requests), parent)
{}

EmailBinding::~EmailBinding() = default;

bool EmailBinding::isFormValid(const QString& email, const QString& password, const QString& confirm)
{
    return !CredentialCheck::signUp(email, password, confirm);
}

bool EmailBinding::submit(const QString& email, const QString& password, const QString& confirm)
{
    if (isBusy())
        return false;
    Q_EMIT started();
    if (const auto failure = CredentialCheck::signUp(email, password, confirm)) {
        Q_EMIT failed(AccountMessage::fixed(*failure));
        return true;
    }
    setBusy(true);
    const auto send = [request = requests().bindMail, email, password](JsonResolver resolve) {
        request(std::move(resolve), email, password);
    };
    AccountAction::send(send, [self = QPointer(this), store = &store()](const BackendReply& reply) {
        const QJsonObject answer = reply.answer.toObject();
        // The account changed on the server whether or not the sheet is still open.
        if (reply.outcome == BackendReply::Outcome::accepted && answer.contains(QLatin1String("account")))
            store->setAccount(Account::fromJsonLenient(answer.value(QLatin1String("account"))));
        if (!self)
            return;
        self->setBusy(false);
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            Q_EMIT self->bound(AccountMessage::fixed(fw::trNoop("Email successfully bound.")));
            MainQueue::after(kCloseDelay, [self] {
                if (self)
                    Q_EMIT self->closeRequested();
            });
            break;
        case BackendReply::Outcome::refused:
        case BackendReply::Outcome::failed:
            Q_EMIT self->failed(AccountMessage::either(reply.message, kServerError));
            break;
        case BackendReply::Outcome::replaced:
            break;
        }
    });
    return true;
}

} // namespace fw
