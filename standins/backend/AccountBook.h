#pragma once

#include <map>
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace fw::standin {

// One account as the stand-in keeps it.
struct StandinAccount
{
    int id = 0;
    QString email;
    QString appleId;
    QString username;
    bool isOauth = false;
    bool isVip = false;
    bool isActive = true;
    int vipLevel = 0;
    QString vipExpiry;
    QString pendingDeleteCode;

    // Only a salted PBKDF2 digest of the password is kept, as a real service keeps it: the stand-in's
    // memory (and anything that ever dumps it) holds no password a user typed.
    bool hasPassword() const { return !passwordHash.isEmpty(); }
    void setPassword(const QString& password);
    bool checkPassword(const QString& password) const;

    // The account members of the session answer, with the regions the account may use.
    QJsonObject toJson(const QStringList& regions) const;

private:
    QByteArray digest(const QString& password) const;

    QByteArray passwordSalt;
    QByteArray passwordHash;
};

// Users, sessions and the mail the backend would send, all in memory: a restart forgets everything.
class AccountBook final
{
public:
    explicit AccountBook(QString fixedDeleteCode);

    // A known user with a paid membership, as the command line and the control route seed them.
    StandinAccount& seed(const QString& email, const QString& password);
    // A new account that signed up by e-mail or through the Apple road.
    StandinAccount& create(const QString& email, const QString& password);

    StandinAccount* byId(int id);
    StandinAccount* byEmail(const QString& email);
    StandinAccount* byAppleId(const QString& appleId);
    StandinAccount* byToken(const QString& token);

    // A new session token for the account; `fixed` when given (several servers sharing one session).
    QString issueToken(int accountId, const QString& fixed = QString());
    void revokeToken(const QString& token);
    // Ends sessions as if they had run out: `token` alone, or every session when it is empty. Later
    // requests with them are refused with 403. The number of sessions ended.
    int expire(const QString& token);
    void revokeAll(int accountId);
    void remove(int accountId);

    // Makes and "mails" a deletion code (the control route shows the mailbox).
    QString mailDeleteCode(StandinAccount& account);
    void mailPasswordReset(const StandinAccount& account);
    QJsonArray mailbox() const { return m_mailbox; }

private:
    std::map<int, StandinAccount> m_accounts;
    QHash<QString, int> m_tokens;
    QJsonArray m_mailbox;
    QString m_fixedDeleteCode;
    int m_nextId = 1;
};

} // namespace fw::standin
