#include "platform/SecretServiceKeychain.h"

#include <future>
#include <memory>
#include <QFileInfo>
#include <qt6keychain/keychain.h>
#include <QThread>

namespace fw {

namespace {

KeychainStatus statusFor(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return KeychainStatus::success;
    case QKeychain::EntryNotFound:
        return KeychainStatus::itemNotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return KeychainStatus::accessDenied;
    // QtKeychain reports a missing bus ("Cannot autolaunch D-Bus") and a Secret Service without a
    // usable collection as OtherError, not only as NoBackendAvailable.
    case QKeychain::NoBackendAvailable:
    case QKeychain::OtherError:
        return KeychainStatus::unavailable;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::NotImplemented:
        break;
    }
    return KeychainStatus::failure;
}

// Whether a session bus can be found the way D-Bus clients look for one: the address in the environment,
// the per-user socket of the runtime folder, or an X11 display to start one for. Without any of them a
// Secret Service job fails anyway, only later: QtKeychain first loads libsecret and tries every backend.
bool sessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// An object living on the keychain worker thread, started on first use and never stopped: QtKeychain's
// executor stays bound to it, and stopping it during static destruction would outlive the application.
QObject* workerContext()
{
    static QObject* const context = [] {
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("SecretServiceKeychain"));
        auto* object = new QObject;
        object->moveToThread(thread);
        thread->start();
        return object;
    }();
    return context;
}

} // namespace

KeychainResult SecretServiceKeychain::run(const std::function<QKeychain::Job*()>& makeJob)
{
    if (!sessionBusReachable())
        return KeychainResult{KeychainStatus::unavailable, {}, QStringLiteral("no D-Bus session bus")};
    // Shared with the worker: a job that outlives our wait still has somewhere to put its result.
    auto promise = std::make_shared<std::promise<KeychainResult>>();
    std::future<KeychainResult> future = promise->get_future();
    const bool queued = QMetaObject::invokeMethod(
        workerContext(),
        [makeJob, promise] {
            QKeychain::Job* job = makeJob();
            job->setAutoDelete(true);
            QObject::connect(job, &QKeychain::Job::finished, job, [promise](QKeychain::Job* finished) {
                KeychainResult result{statusFor(finished->error()), {}, {}};
                if (result.ok()) {
                    if (auto* readJob = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
                        result.data = readJob->binaryData();
                } else {
                    result.errorText = finished->errorString();
                }
                promise->set_value(std::move(result));
            });
            job->start();
        },
        Qt::QueuedConnection);
    if (!queued)
        return KeychainResult{KeychainStatus::failure, {}, QStringLiteral("keychain worker is gone")};
    if (future.wait_for(kJobTimeout) != std::future_status::ready)
        return KeychainResult{
            KeychainStatus::failure, {}, QStringLiteral("the Secret Service did not answer in time")};
    return future.get();
}

KeychainResult SecretServiceKeychain::read(const QString& service, const QString& account)
{
    return run([service, account] {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(account);
        return job;
    });
}

KeychainResult SecretServiceKeychain::add(const QString& service, const QString& account,
                                          const QByteArray& data)
{
    const KeychainResult existing = read(service, account);
    if (existing.ok())
        return KeychainResult{KeychainStatus::duplicateItem, {}, QStringLiteral("item exists")};
    if (existing.status != KeychainStatus::itemNotFound)
        return existing;
    return write(service, account, data);
}

KeychainResult SecretServiceKeychain::write(const QString& service, const QString& account,
                                            const QByteArray& data)
{
    return run([service, account, data] {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setKey(account);
        job->setBinaryData(data);
        return job;
    });
}

KeychainResult SecretServiceKeychain::remove(const QString& service, const QString& account)
{
    return run([service, account] {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setKey(account);
        return job;
    });
}

} // namespace fw
