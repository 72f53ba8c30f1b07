#pragma once

#include "views/account/AccountAction.h"
#include "views/style/Tr.h"

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

namespace fw {

class AppleIdAuthorizer;
struct AppleAuthorization;
class LumoStore;

// The three flows into an account, without a widget: e-mail sign-in, e-mail sign-up and Sign in with
// Apple. Each checks what it can locally, sends its request, keeps the session token of the answer in
// the store, fetches the session and, when that succeeds, marks the store signed in (the "isLogin"
// setting with it) with the route home.
//
// The flows differ where the screens always have: sign-in stores the answer's token (or the empty text)
// before it judges the error, and an error without a message reads "Incorrect email or password";
// sign-up and Apple judge the error first, leave the token alone on an error and read "Server Error"
// then. An answer with no textual token reads "Server Error", a failed session fetch "Account Error".
//
// One flow at a time: a submission while one runs is ignored. A request that no answer settles (a
// transport failure, a body that is no JSON) reads "Server Error" and ends the flow; the Apple flow too,
// which never fetches a session with whatever token an earlier sign-in left. A request that a newer one
// of its kind replaced ends quietly: whoever sent the newer one reports.
class AccountSignIn final : public AccountAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSignIn)

public:
    enum class Flow
    {
        signIn,
        signUp,
        apple,
    };

    // What a refused sign-in without a message of the backend's own says.
    static constexpr auto kIncorrectCredentials = fw::trNoop("Incorrect email or password");

    AccountSignIn(LumoStore& store, AccountRequests requests, QObject* parent = nullptr);
    ~AccountSignIn() override;

    // Each returns false, and does nothing, while a flow runs.
    bool signIn(const QString& email, const QString& password);
    bool signUp(const QString& email, const QString& password, const QString& confirmPassword);
    // Asks `authorizer` for an Apple ID credential with the name and e-mail; a failed or cancelled
    // authorisation and a credential of another kind end the flow without a word.
    bool signInWithApple(AppleIdAuthorizer& authorizer);

Q_SIGNALS:
    void signedIn();
    // What to tell the user, in the interface language: a fixed text, or the backend's own words looked
    // up in the tables (as they came where the tables have no entry).
    void failed(const QString& message);

private:
    // The flow from the request on; a coroutine of its own that stops when `self` is gone.
    static QCoro::Task<> run(QPointer<AccountSignIn> self, Flow flow,
                             std::function<void(JsonResolver)> request);

    void fail(const QString& message);
    void start(Flow flow, std::function<void(JsonResolver)> request);
    void handleAuthorization(const AppleAuthorization& authorization);
    // Judges an answer; true when the session is to be fetched.
    bool handleAnswer(Flow flow, const JsonAnswer& answer);
    void finish(bool sessionFetched);
};

} // namespace fw
