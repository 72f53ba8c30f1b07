/*
 * Checks an e-mail address, sends the request for a reset mail and maps each outcome of the reply
 * to a signal. A bad address is reported before anything is sent, so the object never becomes busy
 * for it. An accepted reply reports success at once and schedules the closing and the sign-out for
 * later.
 */
#include "views/account/PasswordReset.h"

#include "backend/BackendReply.h"
#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "views/account/AccountMessage.h"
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
    // The failure is emitted before submit() returns, and the result is still true: false is kept
    // for a submission ignored while another runs.
    if (const auto failure = CredentialCheck::email(email)) {
        Q_EMIT failed(fw::tr(*failure));
        return true;
    }
    setBusy(true);
    const auto send = [request = requests().forgotPassword, address = addressOf(email)](
                          JsonResolver resolve) { request(std::move(resolve), address); };
    AccountAction::send(send, [self = QPointer(this), store = &store()](const BackendReply& reply) {
        if (reply.outcome == BackendReply::Outcome::accepted) {
            // The sign-out follows once the page has gone: it changes what the landing screen shows.
            LocalSignOut::later(*store, kCloseDelay, [self] {
                // Tested when the delay is over, not when it starts, since this object may be
                // deleted in between.
                if (self)
                    Q_EMIT self->closeRequested();
            });
        }
        if (!self)
            return;
        self->setBusy(false);
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            Q_EMIT self->sent();
            break;
        case BackendReply::Outcome::refused:
            Q_EMIT self->failed(
                AccountMessage::either(reply.message, fw::trNoop("Account not found")).text());
            break;
        case BackendReply::Outcome::failed:
            Q_EMIT self->failed(fw::tr("Server Error"));
            break;
        case BackendReply::Outcome::replaced:
            break;
        }
    });
    return true;
}

} // namespace fw
