#include "views/account/AccountSignIn.h"

#include "backend/BackendReply.h"
#include "backend/JsonPromise.h"
#include "backend/LumoStore.h"
#include "platform/AppleIdAuthorizer.h"
#include "views/account/AccountMessage.h"
#include "views/account/CredentialCheck.h"
#include "views/style/Tr.h"

#include <QJsonObject>

namespace fw {

AccountSignIn::AccountSignIn(LumoStore& store, AccountRequests requests, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_requests(std::move(requests))
{}

AccountSignIn::~AccountSignIn() = default;

bool AccountSignIn::signIn(const QString& email, const QString& password)
{
    if (m_isBusy)
        return false;
    if (const auto failure = CredentialCheck::signIn(email, password)) {
        fail(fw::tr(*failure));
        return true;
    }
    setBusy(true);
    send(Road::signIn, [request = m_requests.login, email, password](JsonResolver resolve) {
        request(std::move(resolve), email, password);
    });
    return true;
}

bool AccountSignIn::signUp(const QString& email, const QString& password, const QString& confirmPassword)
{
    if (m_isBusy)
        return false;
    if (const auto failure = CredentialCheck::signUp(email, password, confirmPassword)) {
        fail(fw::tr(*failure));
        return true;
    }
    setBusy(true);
    send(Road::signUp, [request = m_requests.signup, email, password](JsonResolver resolve) {
        request(std::move(resolve), email, password);
    });
    return true;
}

bool AccountSignIn::signInWithApple(AppleIdAuthorizer& authorizer)
{
    if (m_isBusy)
        return false;
    setBusy(true);
    authorizer.authorize({AppleIdScope::fullName, AppleIdScope::email},
                         [self = QPointer(this)](const AppleAuthorization& authorization) {
                             if (self)
                                 self->handleAuthorization(authorization);
                         });
    return true;
}

void AccountSignIn::handleAuthorization(const AppleAuthorization& authorization)
{
    // A closed sheet, a failure of the system or a credential that is no Apple ID: nothing to tell.
    if (authorization.outcome != AppleAuthorization::Outcome::appleIdCredential) {
        setBusy(false);
        return;
    }
    const AppleIdCredential& credential = authorization.credential;
    m_store.setAppleId(credential.user);
    m_store.setAppleEmail(credential.email);
    const auto givenName = credential.fullName ? credential.fullName->givenName : std::nullopt;
    m_store.setAppleUsername(givenName.value_or(QString()));

    const AppleLoginForm form{credential.user, m_store.appleUsername(), m_store.appleEmail(),
                              credential.identityToken, credential.authorizationCode};
    send(Road::apple, [request = m_requests.appleLogin, form](JsonResolver resolve) {
        request(std::move(resolve), form);
    });
}

void AccountSignIn::send(Road road, std::function<void(JsonResolver)> request)
{
    run(QPointer(this), road, std::move(request));
}

QCoro::Task<> AccountSignIn::run(QPointer<AccountSignIn> self, Road road,
                                 std::function<void(JsonResolver)> request)
{
    const JsonAnswer answer = co_await awaitJSONPromise(JsonPromise(request));
    if (!self || !self->handleAnswer(road, answer))
        co_return;
    // Copied: the road may outlive its owner while the session loads.
    const auto fetchSession = self->m_requests.fetchSession;
    const SessionResult session = co_await fetchSession();
    if (self)
        self->finish(session.ok);
}

bool AccountSignIn::handleAnswer(Road road, const JsonAnswer& answer)
{
    const BackendReply reply = BackendReply::judge(answer);
    switch (reply.outcome) {
    case BackendReply::Outcome::replaced:
        setBusy(false);
        return false;
    case BackendReply::Outcome::failed:
        fail(fw::tr("Server Error"));
        return false;
    case BackendReply::Outcome::accepted:
    case BackendReply::Outcome::refused:
        break;
    }
    const QJsonValue tokenValue = reply.answer.toObject().value(QLatin1String("token"));
    const QString token = tokenValue.isString() ? tokenValue.toString() : QString();
    const bool refused = reply.outcome == BackendReply::Outcome::refused;

    // Sign-in keeps whatever token came before it judges the answer; the others only a good answer's.
    if (road == Road::signIn)
        m_store.setUserToken(token);
    if (refused) {
        // The backend's words, in the interface language where the tables know them.
        fail(fw::tr(reply.message.value_or(
            QLatin1String(road == Road::signIn ? kIncorrectCredentials : kServerError))));
        return false;
    }
    if (road != Road::signIn)
        m_store.setUserToken(token);
    if (m_store.userToken().isEmpty()) {
        fail(fw::tr("Server Error"));
        return false;
    }
    return true;
}

void AccountSignIn::finish(bool sessionFetched)
{
    if (!sessionFetched) {
        fail(fw::tr("Account Error"));
        return;
    }
    m_store.setIsLogin(true);
    m_store.setRoute(Route::home);
    setBusy(false);
    Q_EMIT signedIn();
}

void AccountSignIn::fail(const QString& message)
{
    setBusy(false);
    Q_EMIT failed(message);
}

void AccountSignIn::setBusy(bool value)
{
    if (value == m_isBusy)
        return;
    m_isBusy = value;
    Q_EMIT busyChanged(value);
}

} // namespace fw
