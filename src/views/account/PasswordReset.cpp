#include "views/account/PasswordReset.h"

#include "backend/BackendReply.h"
#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "views/account/CredentialCheck.h"
#include "views/style/Tr.h"

namespace fw {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

PasswordReset::PasswordReset(LumoStore& store, AccountRequests requests, QObject* parent)
    : AccountAction(store, std::move(requests), parent)
{}

PasswordReset::~PasswordReset() = default;

QString PasswordReset::addressOf(const QString& email)
{
    qsizetype begin = 0;
    qsizetype end = email.size();
    while (begin < end && isBlank(email.at(begin)))
        ++begin;
    while (end > begin && isBlank(email.at(end - 1)))
        --end;
    return email.mid(begin, end - begin);
}

bool PasswordReset::submit(const QString& email)
{
    if (isBusy())
        return false;
    if (const auto failure = CredentialCheck::email(email)) {
        Q_EMIT failed(fw::tr(*failure));
        return true;
    }
    setBusy(true);
    const auto send = [request = requests().forgotPassword, address = addressOf(email)](
                          JsonResolver resolve) { request(std::move(resolve), address); };
    BackendReply::request(this, send, [this](const BackendReply& reply) {
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            setBusy(false);
            Q_EMIT sent();
            // The sign-out follows once the page has gone: it changes what the landing screen shows.
            LocalSignOut::later(store(), kCloseDelay, [self = QPointer(this)] {
                if (self)
                    Q_EMIT self->closeRequested();
            });
            break;
        case BackendReply::Outcome::refused:
            setBusy(false);
            Q_EMIT failed(reply.message.value_or(fw::tr("Account not found")));
            break;
        case BackendReply::Outcome::failed:
            setBusy(false);
            Q_EMIT failed(fw::tr("Server Error"));
            break;
        case BackendReply::Outcome::replaced:
            setBusy(false);
            break;
        }
    });
    return true;
}

} // namespace fw
