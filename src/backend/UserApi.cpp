/*
 * Describes each backend request as a value: a case plus, where needed, a JSON body or a region.
 * The static factories are the way to build one, as the constructors are private, and they fix the
 * member names of the body. Path, method and header use are not stored but derived from the case
 * by the switches below. A new endpoint therefore needs a factory and a path, and a look at
 * whether the defaults of the other switches suit it.
 */
#include "backend/UserApi.h"

namespace fw {

namespace {

// Null keeps the member in the body, so the backend can tell an absent value from an empty text.
QJsonValue optionalText(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

// Leaves the parameters unset, which jsonParameters() reports as none rather than as an empty
// object.
UserApi::UserApi(Case kind)
    : m_case(kind)
{}

UserApi::UserApi(Case kind, QJsonObject parameters)
    : m_case(kind)
    , m_parameters(std::move(parameters))
{}

UserApi UserApi::session(const std::optional<QString>& region)
{
    UserApi api(Case::session);
    // The region is kept apart from the parameters because this is a GET request and its region
    // goes into the query, not a body.
    api.m_region = region;
    return api;
}

UserApi UserApi::signup(const QString& email, const QString& password)
{
    return {Case::signup, {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}}};
}

UserApi UserApi::appleLogin(const QString& appleId, const std::optional<QString>& username,
                            const std::optional<QString>& email, const std::optional<QString>& identityToken,
                            const std::optional<QString>& authorizationCode)
{
    // Absent values are sent as JSON null, not left out.
    return {Case::appleLogin,
            {{QStringLiteral("email"), optionalText(email)},
             {QStringLiteral("username"), optionalText(username)},
             {QStringLiteral("apple_id"), appleId},
             {QStringLiteral("identity_token"), optionalText(identityToken)},
             {QStringLiteral("authorization_code"), optionalText(authorizationCode)}}};
}

UserApi UserApi::login(const QString& email, const QString& password)
{
    // The body has the same members as those of signup and bindMail; only the case, and with it
    // the path and headers, tells them apart.
    return {Case::login, {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}}};
}

UserApi UserApi::changePassword(const QString& password, const QString& newPassword)
{
    return {Case::changePassword,
            {{QStringLiteral("password"), password}, {QStringLiteral("new_password"), newPassword}}};
}

UserApi UserApi::forgetPassword(const QString& email)
{
    return {Case::forgetPassword, {{QStringLiteral("email"), email}}};
}

UserApi UserApi::deleteAccount(const QString& password)
{
    return {Case::deleteAccount, {{QStringLiteral("password"), password}}};
}

UserApi UserApi::confirmDelete(const QString& verifyCode)
{
    // Goes to the same path as deleteAccount but as DELETE, carrying the code instead of the
    // password.
    return {Case::confirmDelete, {{QStringLiteral("auth_code"), verifyCode}}};
}

UserApi UserApi::deleteAppleAccount(const QString& appleId)
{
    return {Case::deleteAppleAccount, {{QStringLiteral("apple_id"), appleId}}};
}

UserApi UserApi::feedback(const QString& message)
{
    return {Case::feedback, {{QStringLiteral("message"), message}}};
}

UserApi UserApi::bindMail(const QString& email, const QString& password)
{
    return {Case::bindMail, {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}}};
}

UserApi UserApi::signout()
{
    // Has no body although it is sent as POST.
    return UserApi(Case::signout);
}

UserApi UserApi::feedbackList()
{
    return UserApi(Case::feedbackList);
}

UserApi UserApi::plan()
{
    return UserApi(Case::plan);
}

QString UserApi::path() const
{
    // Has no default, so a compiler that checks enum switches can point out a case that lacks a
    // path.
    switch (m_case) {
    case Case::session:
        return QStringLiteral("/client/v1/session");
    case Case::signup:
        return QStringLiteral("/client/v1/signup");
    case Case::appleLogin:
        return QStringLiteral("/client/v1/login/ios/oauth");
    case Case::login:
        return QStringLiteral("/client/v1/login");
    case Case::changePassword:
        return QStringLiteral("/client/v1/account/password");
    case Case::forgetPassword:
        return QStringLiteral("/client/v1/account/forget");
    case Case::deleteAccount:
    // Two cases share this path and differ by method: POST with the password, DELETE with the
    // code.
    case Case::confirmDelete:
        return QStringLiteral("/client/v1/account/delete");
    case Case::deleteAppleAccount:
        return QStringLiteral("/client/v1/account/delete/apple");
    case Case::feedback:
    // Shared as well: POST sends a ticket, GET fetches the list.
    case Case::feedbackList:
        return QStringLiteral("/client/v1/ticket");
    case Case::bindMail:
        return QStringLiteral("/client/v1/account/bind");
    case Case::signout:
        return QStringLiteral("/client/v1/logout");
    case Case::plan:
        return QStringLiteral("/client/v1/plan");
    }
    // Only reached for a value outside the enum.
    return {};
}

QByteArray UserApi::method() const
{
    switch (m_case) {
    case Case::session:
    case Case::feedbackList:
    case Case::plan:
        return QByteArrayLiteral("GET");
    case Case::confirmDelete:
        return QByteArrayLiteral("DELETE");
    // A case added to the enum is sent as POST unless it is listed above.
    default:
        return QByteArrayLiteral("POST");
    }
}

// Lists the exceptions, so a new case carries the headers by default. This is not the reverse of
// isSignIn(): forgetPassword goes out without them, yet its answer is not one that brings a token.
bool UserApi::usesStandardHeaders() const
{
    switch (m_case) {
    case Case::signup:
    case Case::appleLogin:
    case Case::login:
    case Case::forgetPassword:
        return false;
    default:
        return true;
    }
}

// Chosen by case, while TokenPlugin recognises the same three endpoints by their paths.
bool UserApi::isSignIn() const
{
    return m_case == Case::signup || m_case == Case::login || m_case == Case::appleLogin;
}

} // namespace fw
