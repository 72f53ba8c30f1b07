#pragma once

#include "backend/JsonAnswer.h"

#include <memory>
#include <optional>
#include <QHash>
#include <QString>

namespace fw {

class ApiTask;
class UserApi;
class UserApiProvider;

// The backend client the application calls: one method per backend call, each sending one UserApi
// request and settling the caller's promise (the resolver) on the main thread: Fulfilled with the
// answer's JSON whatever the HTTP status, Rejected on a transport failure or a body that is no JSON,
// Cancelled when a newer call of the same kind replaced it. Callers ignore Cancelled: the newer call
// reports for both. Call on the main thread.
class ApiService final
{
public:
    static ApiService& shared();

    explicit ApiService(UserApiProvider& provider);
    ApiService(const ApiService&) = delete;
    ApiService& operator=(const ApiService&) = delete;

    void session(JsonResolver resolve, const std::optional<QString>& region);
    void signup(JsonResolver resolve, const QString& email, const QString& password);
    void appleLogin(JsonResolver resolve, const QString& appleId, const std::optional<QString>& username,
                    const std::optional<QString>& email,
                    const std::optional<QString>& identityToken = std::nullopt,
                    const std::optional<QString>& authorizationCode = std::nullopt);
    void login(JsonResolver resolve, const QString& email, const QString& password);
    void changePassword(JsonResolver resolve, const QString& password, const QString& newPassword);
    void forgotPassword(JsonResolver resolve, const QString& email);
    void deleteAccount(JsonResolver resolve, const QString& password);
    void confirmDelete(JsonResolver resolve, const QString& verifyCode);
    void deleteAppleAccount(JsonResolver resolve, const QString& appleId);
    void feedback(JsonResolver resolve, const QString& message);
    void bindMail(JsonResolver resolve, const QString& email, const QString& password);
    void signout(JsonResolver resolve);
    void plan(JsonResolver resolve);

private:
    void send(const QString& key, const UserApi& api, JsonResolver resolve, bool reportSize = false);

    UserApiProvider& m_provider;
    // The last request sent under each key; replaced, never removed.
    QHash<QString, std::shared_ptr<ApiTask>> m_cancellable;
};

} // namespace fw
