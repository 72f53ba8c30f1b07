#include "views/account/PasswordChange.h"

#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "views/account/AccountSignOut.h"
#include "views/account/CredentialCheck.h"
#include "views/settings/BackendReply.h"
#include "views/style/Tr.h"

#include <QPointer>

namespace fw {

PasswordChange::PasswordChange(LumoStore& store, AccountRequests requests, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_requests(std::move(requests))
{}

PasswordChange::~PasswordChange() = default;

bool PasswordChange::isFormValid(const QString& current, const QString& newPassword, const QString& confirm)
{
    return !current.isEmpty() && !confirm.isEmpty() && newPassword == confirm &&
           CredentialCheck::isLongEnough(newPassword);
}

bool PasswordChange::submit(const QString& current, const QString& newPassword)
{
    if (m_isBusy)
        return false;
    setBusy(true);
    const auto send = [request = m_requests.changePassword, current, newPassword](JsonResolver resolve) {
        request(std::move(resolve), current, newPassword);
    };
    BackendReply::request(this, send, [this](const BackendReply& reply) {
        setBusy(false);
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            Q_EMIT finished(AccountMessage::fixed(fw::trNoop("Password changed successfully")), true);
            AccountSignOut::signOutLater(m_store, kSignOutDelay);
            break;
        case BackendReply::Outcome::refused:
            Q_EMIT finished(AccountMessage::either(reply.message, kServerError), false);
            break;
        case BackendReply::Outcome::failed:
            Q_EMIT finished(AccountMessage::fixed(kServerError), false);
            break;
        case BackendReply::Outcome::replaced:
            break;
        }
    });
    return true;
}

void PasswordChange::setBusy(bool value)
{
    if (value == m_isBusy)
        return;
    m_isBusy = value;
    Q_EMIT busyChanged(value);
}

} // namespace fw
