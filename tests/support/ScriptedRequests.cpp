/*
 * Hands out callables that record their arguments and park their resolver in one shared slot,
 * which answer() or fail() settles later. Apart from fetchSession they all go through arrive(), so
 * a request from one screen also displaces a pending one from another. The callables capture this
 * object, which must therefore outlive them.
 */
#include "support/ScriptedRequests.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace fw::test {

AccountRequests ScriptedRequests::requests()
{
    AccountRequests r;
    r.login = [this](JsonResolver resolve, const QString& email, const QString& password) {
        arrive(std::move(resolve), {email, password});
    };
    r.signup = r.login;
    r.bindMail = r.login;
    r.forgotPassword = [this](JsonResolver resolve, const QString& email) {
        arrive(std::move(resolve), {email});
    };
    r.deleteAccount = r.forgotPassword;
    r.confirmDelete = r.forgotPassword;
    r.deleteAppleAccount = r.forgotPassword;
    r.changePassword = [this](JsonResolver resolve, const QString& password, const QString& newPassword) {
        arrive(std::move(resolve), {password, newPassword});
    };
    r.signout = [this](JsonResolver resolve) { arrive(std::move(resolve), {}); };
    r.appleLogin = [this](JsonResolver resolve, const AppleLoginForm& form) {
        // The arguments list gets the appleId alone; the complete form is kept separately for
        // appleForms().
        m_appleForms.append(form);
        arrive(std::move(resolve), {form.appleId});
    };
    r.fetchSession = [this]() -> QCoro::Task<SessionResult> {
        // Completes without waiting and bypasses arrive(), so a session fetch neither cancels the
        // pending request nor counts in sent().
        ++m_sessionFetches;
        co_return m_sessionResult;
    };
    return r;
}

std::function<void(JsonResolver)> ScriptedRequests::plan()
{
    return [this](JsonResolver resolve) { arrive(std::move(resolve), {}); };
}

std::function<void(JsonResolver, const QString&)> ScriptedRequests::ticket()
{
    return [this](JsonResolver resolve, const QString& message) { arrive(std::move(resolve), {message}); };
}

void ScriptedRequests::answer(const QByteArray& body)
{
    // A body that does not parse to a JSON object still fulfils the request, with an empty object
    // and status 200.
    settle(JsonAnswer::fulfilled(QJsonDocument::fromJson(body).object(), 200));
}

void ScriptedRequests::fail()
{
    settle(JsonAnswer::rejected(QStringLiteral("connection refused")));
}

QStringList ScriptedRequests::messages() const
{
    QStringList first;
    // value(0) yields an empty string for a request without arguments, which keeps the indexes in
    // step with arguments().
    for (const QStringList& values : m_arguments)
        first.append(values.value(0));
    return first;
}

void ScriptedRequests::arrive(JsonResolver resolve, const QStringList& values)
{
    // Two requests without an answer between them leave sent() at 2 and one resolver pending; the
    // first has received cancelled().
    if (m_pending)
        std::exchange(m_pending, nullptr)(JsonAnswer::cancelled());
    ++m_sent;
    m_arguments.append(values);
    m_pending = std::move(resolve);
}

void ScriptedRequests::settle(const JsonAnswer& answer)
{
    // The slot is emptied before the resolver runs, so a request sent from inside it stays pending
    // instead of being wiped afterwards.
    if (m_pending)
        std::exchange(m_pending, nullptr)(answer);
    QCoreApplication::processEvents();
}

} // namespace fw::test
