/*
 * Connects the request functions used by the account screens to the application's backend client.
 * Each of them passes its resolver and arguments on to the shared ApiService, which it looks up
 * when called, not when the table is built. The session fetch is the exception: it goes through
 * the store and returns a task instead of settling a resolver.
 */
#include "views/account/AccountRequests.h"

#include "backend/ApiService.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"

#include <QPointer>

namespace fw {

namespace {

// A free coroutine: its frame holds its own copy of the pointer, whatever becomes of the caller's
// function object while it waits.
QCoro::Task<SessionResult> fetchFrom(QPointer<LumoStore> store)
{
    // The store may have been destroyed since the table was made; the fetch then ends as one
    // without an answer, so the awaiting caller still gets a result.
    if (!store)
        co_return SessionResult::noAnswer();
    co_return co_await store->sessionRefresh().fetch();
}

} // namespace

// Fills in every member, so callers can invoke them without testing for an empty function. The
// store is needed for fetchSession alone.
AccountRequests AccountRequests::application(LumoStore& store)
{
    AccountRequests requests;
    // The resolver is taken by value and moved on, so the service becomes its holder. Nothing is
    // captured, so copies of this function depend on no other object.
    requests.login = [](JsonResolver resolve, const QString& email, const QString& password) {
        ApiService::shared().login(std::move(resolve), email, password);
    };
    requests.signup = [](JsonResolver resolve, const QString& email, const QString& password) {
        ApiService::shared().signup(std::move(resolve), email, password);
    };
    requests.forgotPassword = [](JsonResolver resolve, const QString& email) {
        ApiService::shared().forgotPassword(std::move(resolve), email);
    };
    requests.appleLogin = [](JsonResolver resolve, const AppleLoginForm& form) {
        // The form is spread into positional arguments, several of them of the same type, so a
        // swapped order would still compile.
        ApiService::shared().appleLogin(std::move(resolve), form.appleId, form.username, form.email,
                                        form.identityToken, form.authorizationCode);
    };
    // A guarded pointer instead of a reference, because copies of the table may outlive the store.
    requests.fetchSession = [store = QPointer<LumoStore>(&store)] { return fetchFrom(store); };
    requests.changePassword = [](JsonResolver resolve, const QString& password, const QString& newPassword) {
        ApiService::shared().changePassword(std::move(resolve), password, newPassword);
    };
    requests.bindMail = [](JsonResolver resolve, const QString& email, const QString& password) {
        ApiService::shared().bindMail(std::move(resolve), email, password);
    };
    requests.deleteAccount = [](JsonResolver resolve, const QString& password) {
        ApiService::shared().deleteAccount(std::move(resolve), password);
    };
    requests.confirmDelete = [](JsonResolver resolve, const QString& code) {
        ApiService::shared().confirmDelete(std::move(resolve), code);
    };
    requests.deleteAppleAccount = [](JsonResolver resolve, const QString& appleId) {
        ApiService::shared().deleteAppleAccount(std::move(resolve), appleId);
    };
    requests.signout = [](JsonResolver resolve) { ApiService::shared().signout(std::move(resolve)); };
    return requests;
}

} // namespace fw
