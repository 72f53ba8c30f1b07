#include "base/ClientIdentity.h"

#include "base/Keychain.h"

#include <mutex>
#include <QRegularExpression>
#include <QUuid>

namespace fw {

namespace {

// One reader-creator at a time in this process; other processes are kept in line by the Keychain's
// add, which fails for the second of two racing adds.
std::mutex g_clientIDMutex;

std::optional<QString> validStored(const KeychainResult& stored)
{
    if (!stored.ok())
        return std::nullopt;
    // Only ASCII can match, so a Latin-1 reading cannot let a malformed UTF-8 value pass.
    const QString text = QString::fromLatin1(stored.data);
    if (!ClientIdentity::isValidClientID(text))
        return std::nullopt;
    return text;
}

} // namespace

bool ClientIdentity::isValidClientID(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    return pattern.match(text).hasMatch();
}

std::optional<QString> ClientIdentity::clientID(Keychain& keychain)
{
    const QString service = QLatin1String(kService);
    const QString account = QLatin1String(kAccount);
    std::lock_guard lock(g_clientIDMutex);

    const KeychainResult stored = keychain.read(service, account);
    if (auto id = validStored(stored))
        return id;

    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QByteArray data = fresh.toUtf8();
    if (stored.ok()) {
        // A value we cannot use: replace it rather than leave the installation without an ID.
        if (keychain.write(service, account, data).ok())
            return fresh;
        return std::nullopt;
    }

    const KeychainResult added = keychain.add(service, account, data);
    if (added.ok())
        return fresh;
    if (added.status == KeychainStatus::duplicateItem) {
        // Someone stored an ID between our read and our add: theirs is the one.
        if (auto id = validStored(keychain.read(service, account)))
            return id;
    }
    return std::nullopt;
}

} // namespace fw
