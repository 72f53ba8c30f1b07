#pragma once

#include "backend/JsonAnswer.h"
#include "backend/SessionResult.h"
#include "views/account/AccountRequests.h"

#include <functional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw::test {

// Plays the backend for the views: keeps the resolver of the request in flight (with the arguments it
// carried) until the test settles it, and, as the backend client does, cancels a pending request when a
// newer one is sent. The session fetch after a sign-in is answered at once with a scripted outcome.
class ScriptedRequests final
{
public:
    // The account screens' calls, every one of them played by this script.
    AccountRequests requests();
    // The plan catalogue's and the ticket form's calls.
    std::function<void(JsonResolver)> plan();
    std::function<void(JsonResolver, const QString&)> ticket();

    // Settles the pending request with the JSON `body`, or rejects it like a transport failure; what the
    // answer queued then runs.
    void answer(const QByteArray& body);
    void fail();

    bool isPending() const { return bool(m_pending); }
    int sent() const { return m_sent; }
    // The arguments of each request sent, in order.
    const QList<QStringList>& arguments() const { return m_arguments; }
    void clearArguments() { m_arguments.clear(); }
    // The first argument of each request sent (the ticket's message; empty for a request without one).
    QStringList messages() const;
    const QList<AppleLoginForm>& appleForms() const { return m_appleForms; }

    int sessionFetches() const { return m_sessionFetches; }
    void setSessionResult(const SessionResult& result) { m_sessionResult = result; }

private:
    void arrive(JsonResolver resolve, const QStringList& values);
    void settle(const JsonAnswer& answer);

    JsonResolver m_pending;
    int m_sent = 0;
    QList<QStringList> m_arguments;
    QList<AppleLoginForm> m_appleForms;
    int m_sessionFetches = 0;
    SessionResult m_sessionResult = SessionResult::handled();
};

} // namespace fw::test
