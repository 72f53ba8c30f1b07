#pragma once

#include <optional>
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace fw {

// Every request the application sends to the service's backend: one case per endpoint with its path,
// method, parameters and whether it carries the session headers. Values only; `userApiEndpointMapping`
// turns a case into the request that goes out.
class UserApi final
{
public:
    enum class Case
    {
        session,
        signup,
        appleLogin,
        login,
        changePassword,
        forgetPassword,
        deleteAccount,
        confirmDelete,
        deleteAppleAccount,
        feedback,
        bindMail,
        signout,
        feedbackList,
        plan,
    };

    static UserApi session(const std::optional<QString>& region);
    static UserApi signup(const QString& email, const QString& password);
    // `identityToken` and `authorizationCode` are the credential's proofs, for the backend to verify
    // with Apple; the members are sent as null when absent, like the name and the e-mail.
    static UserApi appleLogin(const QString& appleId, const std::optional<QString>& username,
                              const std::optional<QString>& email,
                              const std::optional<QString>& identityToken = std::nullopt,
                              const std::optional<QString>& authorizationCode = std::nullopt);
    static UserApi login(const QString& email, const QString& password);
    static UserApi changePassword(const QString& password, const QString& newPassword);
    static UserApi forgetPassword(const QString& email);
    // The case the platform calls `delete`: asks for deletion with the password.
    static UserApi deleteAccount(const QString& password);
    static UserApi confirmDelete(const QString& verifyCode);
    static UserApi deleteAppleAccount(const QString& appleId);
    static UserApi feedback(const QString& message);
    static UserApi bindMail(const QString& email, const QString& password);
    static UserApi signout();
    static UserApi feedbackList();
    static UserApi plan();

    Case kind() const { return m_case; }
    // Below "/client/v1/".
    QString path() const;
    QByteArray method() const;
    // The JSON body; none for the cases without parameters and for `session`, whose region travels in
    // the query.
    std::optional<QJsonObject> jsonParameters() const { return m_parameters; }
    // `session`'s region, sent as the query parameter "region" when present.
    std::optional<QString> region() const { return m_region; }
    // Whether the case carries "Content-Type" and the "token" header. The sign-in family and the password
    // reset are sent without them: they need no session.
    bool usesStandardHeaders() const;
    // The answers whose "token" is the new session token.
    bool isSignIn() const;

private:
    explicit UserApi(Case kind);
    UserApi(Case kind, QJsonObject parameters);

    Case m_case;
    std::optional<QJsonObject> m_parameters;
    std::optional<QString> m_region;
};

} // namespace fw
