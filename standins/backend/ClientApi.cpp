/*
 * Implements the client-facing API: each handler reads a request, checks it and returns a Reply,
 * while accounts and tokens live in the account book and only tickets are kept here. Sign-up and
 * both logins issue a token, which the client then sends in its "token" header. Handlers that need
 * a session and a JSON body go through withSession, which checks the token, then the fields, and
 * only then runs the handler's own lambda. Refusals carry an HTTP status and a separate numeric
 * code from the table below.
 */
#include "ClientApi.h"

#include "AccountBook.h"
#include "AppleAuthority.h"
#include "RefusalText.h"
#include "ServiceCatalogue.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace fw::standin {

namespace {

// The stand-in's error codes. 403 is the one the application reads: an expired session.
constexpr int kBadRequest = 400;
constexpr int kSessionExpired = 403;
// These codes travel in the reply body beside the HTTP status: a failed login is HTTP 401 with
// code 1001. Their values must stay distinct, since one status can cover several causes; 401 also
// goes with 1005 and 1011.
constexpr int kWrongCredentials = 1001;
constexpr int kEmailTaken = 1002;
constexpr int kInvalidCredentials = 1003;
constexpr int kAccountNotFound = 1004;
constexpr int kWrongPassword = 1005;
constexpr int kWrongCode = 1006;
constexpr int kAppleIdMismatch = 1007;
constexpr int kAlreadyBound = 1008;
constexpr int kEmptyMessage = 1009;
constexpr int kRegionUnavailable = 1010;
constexpr int kAppleNotVerified = 1011;
// The deletion confirmation reports success as an error object with code 0: that is how the
// application's deletion sheet recognises a finished deletion.
constexpr int kDeleted = 0;
// Applied to new passwords only, so five characters are refused and six accepted. Login compares
// without a length check, which lets seeded accounts have shorter ones.
constexpr int kMinimumPasswordLength = 6;

// An empty body counts as a parse error, so it gives nullopt just like malformed JSON or a
// top-level array.
std::optional<QJsonObject> jsonBody(const QHttpServerRequest& request)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Tells an absent member from an empty one: a missing key, null or a number gives nullopt, while
// "" is returned as a present, empty text.
std::optional<QString> text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

// The named text members of the request's JSON body, in order; none when the body is no JSON object or a
// member is missing or not a text.
std::optional<QStringList> textMembers(const QHttpServerRequest& request,
                                       std::initializer_list<const char*> keys)
{
    const auto body = jsonBody(request);
    if (!body)
        return std::nullopt;
    QStringList values;
    // Values are appended in the order of the keys, and a single failure discards them all. A
    // caller that gets a list can therefore index it by key position without checking its size.
    for (const char* key : keys) {
        const auto value = text(*body, key);
        if (!value)
            return std::nullopt;
        values.append(*value);
    }
    return values;
}

Reply badRequest()
{
    return Reply::error(400, kBadRequest, QLatin1String(RefusalText::kUnreadableRequest));
}

// Answers a missing token header, an empty one and an unknown token alike, so the client has a
// single case to handle.
Reply expired()
{
    return Reply::error(403, kSessionExpired, QLatin1String(RefusalText::kSessionEnded));
}

Reply success()
{
    return Reply::json({{QStringLiteral("success"), true}});
}

Reply tokenReply(const QString& token)
{
    return Reply::json({{QStringLiteral("token"), token}});
}

// Requires something on both sides of the first "@". "a@b" passes with the sign at 1 of 3
// characters; "@b" fails the first test and "a@" the second. This is a plausibility check, not
// full address validation.
bool plausibleCredentials(const QString& email, const QString& password)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at > 0 && at < email.size() - 1 && password.size() >= kMinimumPasswordLength;
}

// Reports presence separately because the returned string is empty both for a missing header and
// for an empty one. The first match wins, and the name is compared without regard to case.
QString tokenHeader(const QHttpServerRequest& request, bool* present)
{
    *present = false;
    for (const auto& [name, value] : request.headers()) {
        if (name.compare("token", Qt::CaseInsensitive) == 0) {
            *present = true;
            return QString::fromUtf8(value);
        }
    }
    return {};
}

} // namespace

ClientApi::ClientApi(AccountBook& accounts, AppleAuthority& apple, const ServiceCatalogue& catalogue,
                     QStringList regions, QString serverName, QString latestVersion)
    : m_accounts(accounts)
    , m_apple(apple)
    , m_catalogue(catalogue)
    , m_regions(std::move(regions))
    , m_serverName(std::move(serverName))
    , m_latestVersion(std::move(latestVersion))
{}

// The session is checked before the body, so a request with a dead token and a bad body gets 403,
// not 400. The lambda can rely on a non-null account and on one field per key, in the order of
// `keys`.
Reply ClientApi::withSession(const QHttpServerRequest& request, std::initializer_list<const char*> keys,
                             const std::function<Reply(StandinAccount*, const QStringList&)>& handle)
{
    StandinAccount* account = authorised(request);
    if (!account)
        return expired();
    const auto fields = textMembers(request, keys);
    if (!fields)
        return badRequest();
    return handle(account, *fields);
}

// Returns null unless the request carries a non-empty token that the account book knows. An empty
// token is turned away here and never looked up.
StandinAccount* ClientApi::authorised(const QHttpServerRequest& request) const
{
    bool present = false;
    const QString token = tokenHeader(request, &present);
    if (!present || token.isEmpty())
        return nullptr;
    return m_accounts.byToken(token);
}

// Checks run from cheap to specific: unreadable body 400, implausible credentials 422, e-mail in
// use 409. The account is created only after all three pass, and the reply's token signs the new
// user in without a separate login.
Reply ClientApi::signup(const QHttpServerRequest& request)
{
    const auto fields = textMembers(request, {"email", "password"});
    if (!fields)
        return badRequest();
    const QString email = fields->at(0);
    const QString password = fields->at(1);
    if (!plausibleCredentials(email, password))
        return Reply::error(422, kInvalidCredentials, QLatin1String(RefusalText::kInvalidCredentials));
    if (m_accounts.byEmail(email))
        return Reply::error(409, kEmailTaken, QLatin1String(RefusalText::kEmailTaken));
    return tokenReply(m_accounts.issueToken(m_accounts.create(email, password).id));
}

Reply ClientApi::login(const QHttpServerRequest& request)
{
    const auto fields = textMembers(request, {"email", "password"});
    if (!fields)
        return badRequest();
    const QString email = fields->at(0);
    const QString password = fields->at(1);
    StandinAccount* account = m_accounts.byEmail(email);
    // An unknown e-mail and a wrong password get the same answer, so the reply doesn't show which
    // of the two was wrong.
    if (!account || !account->checkPassword(password))
        return Reply::error(401, kWrongCredentials, QLatin1String(RefusalText::kWrongCredentials));
    return tokenReply(m_accounts.issueToken(account->id));
}

// Signs in by Apple identifier and creates the account on first use. The proofs are redeemed
// before any lookup, so a refused attempt creates nothing.
Reply ClientApi::appleLogin(const QHttpServerRequest& request)
{
    const auto body = jsonBody(request);
    // A set appleId implies that the body was parsed, which allows the plain dereferences below.
    // Only the identifier is required here; a missing proof is passed to redeem as an empty
    // string.
    const auto appleId = body ? text(*body, "apple_id") : std::nullopt;
    if (!appleId || appleId->isEmpty())
        return badRequest();
    // Only with the proofs Apple issued for this identifier, as the real backend checks them with Apple.
    if (!m_apple.redeem(*appleId, text(*body, "identity_token").value_or(QString()),
                        text(*body, "authorization_code").value_or(QString())))
        return Reply::error(401, kAppleNotVerified, QLatin1String(RefusalText::kAppleNotConfirmed));
    StandinAccount* account = m_accounts.byAppleId(*appleId);
    if (!account) {
        // Apple hands out the e-mail and name only at the first authorisation; later ones carry null.
        StandinAccount& created = m_accounts.create(text(*body, "email").value_or(QString()), QString());
        // The identifier is what later logins search by. isOauth marks an account without a
        // password: deleteAccount then skips its password check and bindMail accepts the account.
        created.appleId = *appleId;
        created.username = text(*body, "username").value_or(QString());
        created.isOauth = true;
        account = &created;
    }
    return tokenReply(m_accounts.issueToken(account->id));
}

Reply ClientApi::session(const QHttpServerRequest& request)
{
    StandinAccount* account = authorised(request);
    if (!account)
        return expired();
    const QUrlQuery query = request.query();
    // Without a region the first configured one is used, or "us" if none is configured. With
    // regions "de" and "us", no parameter selects "de", while "fr" is refused with 400. A named
    // region must be in the list, even if that list is empty.
    QString region = query.queryItemValue(QStringLiteral("region"), QUrl::FullyDecoded);
    if (region.isEmpty())
        region = m_regions.value(0, QStringLiteral("us"));
    else if (!m_regions.contains(region))
        return Reply::error(400, kRegionUnavailable, QLatin1String(RefusalText::kRegionNotOffered));
    return Reply::json(m_catalogue.session(*account, region, m_regions));
}

// The current password is checked before the new one's length, so a request that fails both gets
// 401. The handler issues no new token and revokes none.
Reply ClientApi::changePassword(const QHttpServerRequest& request)
{
    return withSession(
        request, {"password", "new_password"}, [](StandinAccount* account, const QStringList& fields) {
            const QString current = fields.at(0);
            const QString next = fields.at(1);
            if (!account->checkPassword(current))
                return Reply::error(401, kWrongPassword, QLatin1String(RefusalText::kWrongPassword));
            if (next.size() < kMinimumPasswordLength)
                return Reply::error(422, kInvalidCredentials,
                                    QLatin1String(RefusalText::kNewPasswordTooShort));
            account->setPassword(next);
            return success();
        });
}

// Needs no session, as the caller can't log in. The password stays unchanged here; only a reset
// mail is requested, and an unknown e-mail gets 404 instead.
Reply ClientApi::forgetPassword(const QHttpServerRequest& request)
{
    const auto fields = textMembers(request, {"email"});
    if (!fields)
        return badRequest();
    const QString email = fields->at(0);
    const StandinAccount* account = m_accounts.byEmail(email);
    if (!account)
        return Reply::error(404, kAccountNotFound, QLatin1String(RefusalText::kNoSuchAccount));
    m_accounts.mailPasswordReset(*account);
    return success();
}

// First of two steps: it requests a mailed code and removes nothing; confirmDelete does the
// removal. The "password" member must be present even for an Apple account, where an empty text
// will do, or withSession answers 400.
Reply ClientApi::deleteAccount(const QHttpServerRequest& request)
{
    return withSession(request, {"password"}, [this](StandinAccount* account, const QStringList& fields) {
        const QString password = fields.at(0);
        // Accounts made through Apple have no password to check.
        if (!account->isOauth && !account->checkPassword(password))
            return Reply::error(401, kWrongPassword, QLatin1String(RefusalText::kWrongPassword));
        m_accounts.mailDeleteCode(*account);
        return Reply::json({{QStringLiteral("delete"), true}});
    });
}

Reply ClientApi::confirmDelete(const QHttpServerRequest& request)
{
    return withSession(request, {"auth_code"}, [this](StandinAccount* account, const QStringList& fields) {
        const QString code = fields.at(0);
        // The empty test matters: with no deletion pending, the stored code is empty, and an empty
        // auth_code would otherwise match it and delete the account.
        if (account->pendingDeleteCode.isEmpty() || code != account->pendingDeleteCode)
            return Reply::error(400, kWrongCode, QLatin1String(RefusalText::kWrongCode));
        // Tickets go first because their key is read from the account, and `account` must not be
        // used once the account book has removed it.
        m_tickets.remove(account->id);
        m_accounts.remove(account->id);
        return Reply::error(200, kDeleted, QLatin1String(RefusalText::kAccountDeleted));
    });
}

// Deletes in one step, without a mailed code, if the identifier matches the session's own account.
// After bindMail has cleared isOauth this route refuses, and deletion goes through the password
// and code instead.
Reply ClientApi::deleteAppleAccount(const QHttpServerRequest& request)
{
    return withSession(request, {"apple_id"}, [this](StandinAccount* account, const QStringList& fields) {
        const QString appleId = fields.at(0);
        if (!account->isOauth || account->appleId != appleId)
            return Reply::error(400, kAppleIdMismatch, QLatin1String(RefusalText::kAppleIdMismatch));
        m_tickets.remove(account->id);
        m_accounts.remove(account->id);
        return success();
    });
}

Reply ClientApi::feedback(const QHttpServerRequest& request)
{
    return withSession(request, {"message"}, [this](StandinAccount* account, const QStringList& fields) {
        const QString message = fields.at(0);
        // Trimming serves the test only: a message of blanks is refused, but an accepted one is
        // stored with its spaces intact.
        if (message.trimmed().isEmpty())
            return Reply::error(422, kEmptyMessage, QLatin1String(RefusalText::kEmptyMessage));
        QJsonArray& tickets = m_tickets[account->id];
        // The reference from operator[] starts as an empty array for a first message, and
        // appending to it changes the stored list directly. The id is computed before the append,
        // so numbering begins at 1 and runs separately for each account.
        tickets.append(
            QJsonObject{{QStringLiteral("id"), tickets.size() + 1}, {QStringLiteral("message"), message}});
        return success();
    });
}

Reply ClientApi::feedbackList(const QHttpServerRequest& request)
{
    const StandinAccount* account = authorised(request);
    if (!account)
        return expired();
    // value() returns an empty array for an account without tickets and, unlike operator[], adds
    // no entry to the map.
    return Reply::json({{QStringLiteral("tickets"), m_tickets.value(account->id)}});
}

// Turns an Apple account into one with e-mail and password. All checks come before the first
// assignment, so a refusal leaves the account as it was.
Reply ClientApi::bindMail(const QHttpServerRequest& request)
{
    return withSession(
        request, {"email", "password"}, [this](StandinAccount* account, const QStringList& fields) {
            const QString email = fields.at(0);
            const QString password = fields.at(1);
            if (!account->isOauth)
                return Reply::error(400, kAlreadyBound, QLatin1String(RefusalText::kAlreadyBound));
            if (!plausibleCredentials(email, password))
                return Reply::error(422, kInvalidCredentials,
                                    QLatin1String(RefusalText::kInvalidCredentials));
            const StandinAccount* owner = m_accounts.byEmail(email);
            // Comparing ids lets an account keep an address it already holds, such as the one
            // Apple supplied when it was created; only another account's address is a conflict.
            if (owner && owner->id != account->id)
                return Reply::error(409, kEmailTaken, QLatin1String(RefusalText::kEmailTaken));
            account->email = email;
            account->setPassword(password);
            // From here on the account counts as a password account: a second bind is refused and
            // deleteAccount demands the password. appleId is left as it is.
            account->isOauth = false;
            return Reply::json({{QStringLiteral("account"), account->toJson(m_regions)}});
        });
}

// Revokes just the token this request carried, not the account's other tokens. `present` is needed
// only to call tokenHeader, since authorised has already proved that the header is there.
Reply ClientApi::signout(const QHttpServerRequest& request)
{
    if (!authorised(request))
        return expired();
    bool present = false;
    m_accounts.revokeToken(tokenHeader(request, &present));
    return success();
}

Reply ClientApi::plan(const QHttpServerRequest&)
{
    // The catalogue is public: the subscription page may show it before anyone signs in.
    return Reply::json(m_catalogue.plans());
}

// Needs no session, so it shows that the server is up and, through the name, which one answered.
Reply ClientApi::ping(const QHttpServerRequest&)
{
    return Reply::json(
        {{QStringLiteral("ping"), QStringLiteral("pong")}, {QStringLiteral("server"), m_serverName}});
}

// Also open without a session. The version comes from the constructor and stays fixed for the
// object's life, while the feed itself is built by the catalogue on each request.
Reply ClientApi::appcast(const QHttpServerRequest&)
{
    return Reply::bytes(QByteArrayLiteral("application/rss+xml"), m_catalogue.appcast(m_latestVersion));
}

} // namespace fw::standin
