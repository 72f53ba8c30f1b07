/*
 * Takes a submission through a token and a session to a signed-in store. The e-mail flows check
 * their input first and the Apple flow obtains a credential first; then they share start() and
 * run(), which hands the answer to handleAnswer() and the session result to finish(). The entry
 * methods raise the busy flag before anything is sent, and each end of a flow has to lower it, or
 * later submissions would be ignored. Work that waits holds this object through a QPointer and
 * tests it before use.
 */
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
    : AccountAction(store, std::move(requests), parent)
{}

AccountSignIn::~AccountSignIn() = default;

// Input that fails the local check still returns true: the submission was taken, and failed()
// tells the reason. Nothing is sent and the busy flag is not raised for it.
bool AccountSignIn::signIn(const QString& email, const QString& password)
{
    if (isBusy())
        return false;
    if (const auto failure = CredentialCheck::signIn(email, password)) {
        fail(fw::tr(*failure));
        return true;
    }
    setBusy(true);
    // The request function and both texts are copied into the closure, so calling it needs nothing
    // from this object.
    start(Flow::signIn, [request = requests().login, email, password](JsonResolver resolve) {
        request(std::move(resolve), email, password);
    });
    return true;
}

bool AccountSignIn::signUp(const QString& email, const QString& password, const QString& confirmPassword)
{
    if (isBusy())
        return false;
    if (const auto failure = CredentialCheck::signUp(email, password, confirmPassword)) {
        fail(fw::tr(*failure));
        return true;
    }
    setBusy(true);
    start(Flow::signUp, [request = requests().signup, email, password](JsonResolver resolve) {
        request(std::move(resolve), email, password);
    });
    return true;
}

bool AccountSignIn::signInWithApple(AppleIdAuthorizer& authorizer)
{
    if (isBusy())
        return false;
    // Raised before authorize(), so that a callback arriving before that call returns can still
    // lower it. Raised afterwards, the flag would stay up.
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
    store().setAppleId(credential.user);
    store().setAppleEmail(credential.email);
    // A missing name and a name without a given part both come out as nullopt, and are stored as
    // an empty text.
    const auto givenName = credential.fullName ? credential.fullName->givenName : std::nullopt;
    store().setAppleUsername(givenName.value_or(QString()));

    // The name and e-mail are read back from the store, so this has to follow the three writes
    // above.
    const AppleLoginForm form{credential.user, store().appleUsername(), store().appleEmail(),
                              credential.identityToken, credential.authorizationCode};
    start(Flow::apple, [request = requests().appleLogin, form](JsonResolver resolve) {
        request(std::move(resolve), form);
    });
}

void AccountSignIn::start(Flow flow, std::function<void(JsonResolver)> request)
{
    run(QPointer(this), flow, std::move(request));
}

// The parameters are taken by value because the coroutine's frame outlives the call in start();
// references would dangle after the first wait.
QCoro::Task<> AccountSignIn::run(QPointer<AccountSignIn> self, Flow flow,
                                 std::function<void(JsonResolver)> request)
{
    // A false from handleAnswer() ends the coroutine with nothing left to do, since that method
    // has already lowered the busy flag and reported what there was to report.
    const JsonAnswer answer = co_await awaitJSONPromise(JsonPromise(request));
    if (!self || !self->handleAnswer(flow, answer))
        co_return;
    // Copied: the flow may outlive its owner while the session loads.
    const auto fetchSession = self->requests().fetchSession;
    const SessionResult session = co_await fetchSession();
    if (self)
        self->finish(session.ok);
}

bool AccountSignIn::handleAnswer(Flow flow, const JsonAnswer& answer)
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
    // Anything but a textual token becomes an empty text. An accepted answer {"token": 42} is
    // therefore stored as empty and ends in "Server Error" at the last check below.
    const QJsonValue tokenValue = reply.answer.toObject().value(QLatin1String("token"));
    const QString token = tokenValue.isString() ? tokenValue.toString() : QString();
    const bool refused = reply.outcome == BackendReply::Outcome::refused;

    // Sign-in keeps whatever token came before it judges the answer; the others only a good answer's.
    if (flow == Flow::signIn)
        store().setUserToken(token);
    if (refused) {
        // The backend's words, in the interface language where the tables know them.
        fail(fw::tr(reply.message.value_or(
            QLatin1String(flow == Flow::signIn ? kIncorrectCredentials : kServerError))));
        return false;
    }
    if (flow != Flow::signIn)
        store().setUserToken(token);
    // By now each flow has stored this answer's token, so the test cannot pass on one left by an
    // earlier sign-in.
    if (store().userToken().isEmpty()) {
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
    // The store is marked and routed and the busy flag lowered before the signal, so a slot of
    // signedIn() meets the finished state.
    store().setIsLogin(true);
    store().setRoute(Route::home);
    setBusy(false);
    Q_EMIT signedIn();
}

void AccountSignIn::fail(const QString& message)
{
    // Lowered before the signal, so a slot connected directly to failed() can submit again at
    // once.
    setBusy(false);
    Q_EMIT failed(message);
}

} // namespace fw
