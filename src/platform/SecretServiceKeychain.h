#pragma once

#include "base/Keychain.h"

#include <chrono>
#include <functional>

namespace QKeychain {
class Job;
}

namespace fw {

// Generic passwords in the desktop's Secret Service (GNOME Keyring, KWallet) through QtKeychain.
//
// QtKeychain's jobs finish through the event loop of the thread that started them, and QtKeychain
// queues all jobs of the process in one executor bound to the thread of the first job. So that callers
// on any thread, the main thread included, can wait without spinning a nested event loop, every job of
// the process runs on one worker thread kept for the process, and the caller blocks until the job has
// finished. Nothing else in the application may use QtKeychain directly.
//
// No bus to be found answers `unavailable` without asking QtKeychain, and a bus without a usable Secret
// Service within milliseconds; that is the signal for FallbackKeychain to use the file.
// `add` reads first and writes only when nothing was found: that is not atomic against other
// processes, which the single-instance application does not have.
class SecretServiceKeychain final : public Keychain
{
public:
    // A job that has not finished after this long counts as failed; the Secret Service may be waiting
    // for the user to unlock the keyring. D-Bus itself gives up on a call after 25 s. Deliberately not
    // scaled by the test clock: it bounds an outside service that tests never let hang, and a shrunken
    // clock must not turn a keyring that answers in a few milliseconds into a failure.
    static constexpr std::chrono::milliseconds kJobTimeout = std::chrono::seconds(30);

    KeychainResult read(const QString& service, const QString& account) override;
    KeychainResult add(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult remove(const QString& service, const QString& account) override;

private:
    // Creates the job on the worker thread, starts it and waits for its result.
    static KeychainResult run(const std::function<QKeychain::Job*()>& makeJob);
};

} // namespace fw
