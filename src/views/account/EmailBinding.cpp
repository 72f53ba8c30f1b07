#include "views/account/EmailBinding.h"

#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "models/Account.h"
#include "views/account/CredentialCheck.h"
#include "views/settings/BackendReply.h"
#include "views/style/Tr.h"

#include <QJsonObject>
#include <QPointer>

namespace fw {

EmailBinding::EmailBinding(LumoStore& store, AccountRequests requests, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_requests(std::move(requests))
{}

EmailBinding::~EmailBinding() = default;

bool EmailBinding::isFormValid(const QString& email, const QString& password, const QString& confirm)
{
    return !CredentialCheck::signUp(email, password, confirm);
}

bool EmailBinding::submit(const QString& email, const QString& password, const QString& confirm)
{
    if (m_isBusy)
        return false;
    Q_EMIT started();
    if (const auto failure = CredentialCheck::signUp(email, password, confirm)) {
        Q_EMIT failed(AccountMessage::fixed(*failure));
        return true;
    }
    setBusy(true);
    const auto send = [request = m_requests.bindMail, email, password](JsonResolver resolve) {
        request(std::move(resolve), email, password);
    };
    BackendReply::request(this, send, [this](const BackendReply& reply) {
        setBusy(false);
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted: {
            const QJsonObject answer = reply.answer.toObject();
            if (answer.contains(QLatin1String("account")))
                m_store.setAccount(Account::fromJsonLenient(answer.value(QLatin1String("account"))));
            Q_EMIT bound(AccountMessage::fixed(fw::trNoop("Email successfully bound.")));
            MainQueue::after(kCloseDelay, [self = QPointer(this)] {
                if (self)
                    Q_EMIT self->closeRequested();
            });
            break;
        }
        case BackendReply::Outcome::refused:
            Q_EMIT failed(AccountMessage::either(reply.message, kServerError));
            break;
        case BackendReply::Outcome::failed:
            Q_EMIT failed(AccountMessage::fixed(kServerError));
            break;
        case BackendReply::Outcome::replaced:
            break;
        }
    });
    return true;
}

void EmailBinding::setBusy(bool value)
{
    if (value == m_isBusy)
        return;
    m_isBusy = value;
    Q_EMIT busyChanged(value);
}

} // namespace fw
