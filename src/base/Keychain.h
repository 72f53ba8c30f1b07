#pragma once

#include <functional>
#include <QByteArray>
#include <QString>

namespace fw {

enum class KeychainStatus
{
    success,
    itemNotFound,
    // `add` found an item under that service and account already.
    duplicateItem,
    // No store answered (no Secret Service on the bus, no bus at all, no folder for the file store).
    unavailable,
    // The store refused access, e.g. the user declined to unlock the keyring.
    accessDenied,
    // Anything else: an I/O error, a store that did not answer in time.
    failure,
};

struct KeychainResult
{
    KeychainStatus status = KeychainStatus::failure;
    // The item's value for a successful `read`; empty otherwise.
    QByteArray data;
    // What the store said when it failed, for the log. Never contains the value.
    QString errorText;

    bool ok() const { return status == KeychainStatus::success; }
};

// Generic passwords, addressed by service and account, as the platform keeps them for us. The values
// are secrets (the session token among them): they never go to the settings file or to the log.
//
// Every operation is synchronous and may run on any thread; it blocks the caller for the store's round
// trip (a D-Bus call for the Secret Service, a small file for the fallback). Implementations are
// thread-safe.
class Keychain
{
public:
    virtual ~Keychain();

    // The item's value; `itemNotFound` when there is none.
    virtual KeychainResult read(const QString& service, const QString& account) = 0;
    // Creates the item; `duplicateItem` (and nothing written) when one exists already.
    virtual KeychainResult add(const QString& service, const QString& account, const QByteArray& data) = 0;
    // Creates the item or replaces its value.
    virtual KeychainResult write(const QString& service, const QString& account, const QByteArray& data) = 0;
    // Deletes the item; `itemNotFound` when there was none.
    virtual KeychainResult remove(const QString& service, const QString& account) = 0;

    // Makes the application's keychain on first use; the application installs its platform's (the
    // Secret Service with the file fallback) at launch, before anything reads a secret.
    using Factory = std::function<Keychain*()>;
    static void setFactory(Factory factory);

    // The application's keychain, made by the installed factory on first use and kept for the process.
    // Without a factory every operation answers `unavailable`.
    static Keychain& shared();
    // Puts `keychain` in place of the application's keychain (tests; nullptr restores it). The caller
    // keeps ownership and must keep it alive while it is installed.
    static void setSharedForTesting(Keychain* keychain);
};

} // namespace fw
