/*
 * Keeps accounts in a map by id and sessions in a hash from token to account id, so a token leads
 * to its account in two lookups and several tokens may share one account. Lookups hand out
 * pointers into the map, which stay valid while other accounts are added or removed, until that
 * account itself goes. Passwords are turned into a salted digest when set and derived again for
 * comparison. Mail is only appended to a JSON array.
 */
#include "AccountBook.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace fw::standin {

namespace {

constexpr auto kPaidExpiry = "2030-12-31 23:59:59";
constexpr int kPaidLevel = 1;
constexpr int kSaltBytes = 16;
constexpr int kDigestIterations = 10000;
constexpr int kDigestBytes = 32;

// Fills whole 32-bit words, so `bytes` must be a multiple of 4: 16 gives four words, while 18
// would leave the last two bytes uninitialized.
QByteArray randomBytes(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return raw;
}

QString randomHex(int bytes)
{
    return QString::fromLatin1(randomBytes(bytes).toHex());
}

} // namespace

void StandinAccount::setPassword(const QString& password)
{
    // An empty password leaves the account without one, and checkPassword() then refuses every
    // input.
    if (password.isEmpty()) {
        passwordSalt.clear();
        passwordHash.clear();
        return;
    }
    // The salt comes first because digest() reads passwordSalt; a fresh one on each call gives the
    // same password a different hash.
    passwordSalt = randomBytes(kSaltBytes);
    passwordHash = digest(password);
}

bool StandinAccount::checkPassword(const QString& password) const
{
    if (!hasPassword() || password.isEmpty())
        return false;
    const QByteArray candidate = digest(password);
    // Compared in full whatever differs, as a login check should be.
    int difference = 0;
    // Both arrays hold kDigestBytes bytes, so the index fits passwordHash too.
    for (qsizetype i = 0; i < candidate.size(); ++i)
        difference |= candidate.at(i) ^ passwordHash.at(i);
    return difference == 0;
}

QByteArray StandinAccount::digest(const QString& password) const
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), passwordSalt,
                                              kDigestIterations, kDigestBytes);
}

QJsonObject StandinAccount::toJson(const QStringList& regions) const
{
    return {{QStringLiteral("email"), email},
            {QStringLiteral("is_vip"), isVip},
            {QStringLiteral("vip_level"), vipLevel},
            {QStringLiteral("is_active"), isActive},
            {QStringLiteral("vip_expiry"), vipExpiry},
            {QStringLiteral("is_oauth"), isOauth},
            {QStringLiteral("support_region"), QJsonArray::fromStringList(regions)}};
}

AccountBook::AccountBook(QString fixedDeleteCode)
    : m_fixedDeleteCode(std::move(fixedDeleteCode))
{}

StandinAccount& AccountBook::seed(const QString& email, const QString& password)
{
    StandinAccount& account = create(email, password);
    account.isVip = true;
    account.vipLevel = kPaidLevel;
    account.vipExpiry = QString::fromLatin1(kPaidExpiry);
    return account;
}

StandinAccount& AccountBook::create(const QString& email, const QString& password)
{
    StandinAccount account;
    // Ids only count up, so a removed account's id is not handed out again.
    account.id = m_nextId++;
    account.email = email;
    account.setPassword(password);
    return m_accounts[account.id] = account;
}

StandinAccount* AccountBook::byId(int id)
{
    const auto it = m_accounts.find(id);
    return it == m_accounts.end() ? nullptr : &it->second;
}

StandinAccount* AccountBook::byEmail(const QString& email)
{
    if (email.isEmpty())
        return nullptr;
    // The map runs in id order, so if two accounts share an address the older one is found.
    for (auto& [id, account] : m_accounts) {
        if (account.email.compare(email, Qt::CaseInsensitive) == 0)
            return &account;
    }
    return nullptr;
}

StandinAccount* AccountBook::byAppleId(const QString& appleId)
{
    if (appleId.isEmpty())
        return nullptr;
    for (auto& [id, account] : m_accounts) {
        if (account.appleId == appleId)
            return &account;
    }
    return nullptr;
}

StandinAccount* AccountBook::byToken(const QString& token)
{
    // An unknown token and a token whose account is gone both end as nullptr.
    const auto it = m_tokens.constFind(token);
    return it == m_tokens.cend() ? nullptr : byId(it.value());
}

QString AccountBook::issueToken(int accountId, const QString& fixed)
{
    const QString token = fixed.isEmpty() ? randomHex(16) : fixed;
    // A fixed token already in the table moves to this account, since insert() replaces the value.
    m_tokens.insert(token, accountId);
    return token;
}

void AccountBook::revokeToken(const QString& token)
{
    m_tokens.remove(token);
}

int AccountBook::expire(const QString& token)
{
    if (token.isEmpty()) {
        const int count = int(m_tokens.size());
        m_tokens.clear();
        return count;
    }
    return int(m_tokens.remove(token));
}

void AccountBook::revokeAll(int accountId)
{
    m_tokens.removeIf([accountId](const auto& entry) { return entry.value() == accountId; });
}

void AccountBook::remove(int accountId)
{
    // Sessions go along with the account, so no token is left pointing at an erased id.
    revokeAll(accountId);
    m_accounts.erase(accountId);
}

QString AccountBook::mailDeleteCode(StandinAccount& account)
{
    // Replaces any earlier pending code. A random one is drawn from 0 to 999999 and padded to six
    // digits, so 42 becomes "000042".
    account.pendingDeleteCode =
        m_fixedDeleteCode.isEmpty()
            ? QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'))
            : m_fixedDeleteCode;
    m_mailbox.append(QJsonObject{{QStringLiteral("email"), account.email},
                                 {QStringLiteral("subject"), QStringLiteral("delete-account")},
                                 {QStringLiteral("code"), account.pendingDeleteCode}});
    return account.pendingDeleteCode;
}

void AccountBook::mailPasswordReset(const StandinAccount& account)
{
    m_mailbox.append(QJsonObject{{QStringLiteral("email"), account.email},
                                 {QStringLiteral("subject"), QStringLiteral("password-reset")}});
}

} // namespace fw::standin
