#pragma once

#include "Reply.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <QHash>
#include <QJsonArray>
#include <QStringList>

class QHttpServerRequest;

namespace fw::standin {

class AccountBook;
class AppleAuthority;
class ServiceCatalogue;
struct StandinAccount;

// The service's "/client/v1/" routes: what each one checks and answers. Calls that need a session read
// the "token" header; a missing, empty or unknown token is refused with code 403. Refusals carry the
// backend's own wording, which is not the application's fallback text for the same case, so a test can
// tell which of the two a screen shows.
class ClientApi final
{
public:
    ClientApi(AccountBook& accounts, AppleAuthority& apple, const ServiceCatalogue& catalogue,
              QStringList regions, QString serverName, QString latestVersion);

    Reply signup(const QHttpServerRequest& request);
    Reply login(const QHttpServerRequest& request);
    Reply appleLogin(const QHttpServerRequest& request);
    Reply session(const QHttpServerRequest& request);
    Reply changePassword(const QHttpServerRequest& request);
    Reply forgetPassword(const QHttpServerRequest& request);
    Reply deleteAccount(const QHttpServerRequest& request);
    Reply confirmDelete(const QHttpServerRequest& request);
    Reply deleteAppleAccount(const QHttpServerRequest& request);
    Reply feedback(const QHttpServerRequest& request);
    Reply feedbackList(const QHttpServerRequest& request);
    Reply bindMail(const QHttpServerRequest& request);
    Reply signout(const QHttpServerRequest& request);
    Reply plan(const QHttpServerRequest& request);
    Reply ping(const QHttpServerRequest& request);
    Reply appcast(const QHttpServerRequest& request);

    // The account that the request's "token" header names, if any.
    StandinAccount* authorised(const QHttpServerRequest& request) const;

private:
    // Runs `handle` for a request with a valid session whose JSON body has the named text members.
    Reply withSession(const QHttpServerRequest& request, std::initializer_list<const char*> keys,
                      const std::function<Reply(StandinAccount*, const QStringList&)>& handle);

    AccountBook& m_accounts;
    AppleAuthority& m_apple;
    const ServiceCatalogue& m_catalogue;
    QStringList m_regions;
    QString m_serverName;
    QString m_latestVersion;
    QHash<int, QJsonArray> m_tickets;
};

} // namespace fw::standin
