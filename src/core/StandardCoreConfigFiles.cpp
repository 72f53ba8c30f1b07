/*
 * Forwards the configuration operations to the application's shared managers and turns their
 * completion callbacks into tasks that a coroutine can await. Both remote-config methods find
 * their subscription by name through one helper, and the update then hands the model it found to
 * the manager.
 */
#include "core/StandardCoreConfigFiles.h"

#include "config/ConfigFileManager.h"
#include "config/ICloudManager.h"
#include "config/RemoteConfigManager.h"

#include <memory>
#include <qcoro/qcorofuture.h>
#include <QFile>
#include <QFuture>
#include <QPromise>

namespace fw {

namespace {

using TextCompletion = std::function<void(const std::optional<QString>&)>;

// Awaits an operation that reports once, on the main thread, through a completion.
QCoro::Task<std::optional<QString>> awaitCompletion(std::function<void(TextCompletion)> start)
{
    // Shared because std::function needs a copyable callable and QPromise can only be moved; the
    // callback's copy also keeps the promise alive while the operation runs.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    // The future is taken before the operation starts, so a completion that is called at once, as
    // for an unknown name below, is not lost: the await finds the future already finished.
    QFuture<std::optional<QString>> future = promise->future();
    promise->start();
    start([promise](const std::optional<QString>& text) {
        // A completion with none still adds a result, because a finished future without one has no
        // value to give to the await.
        promise->addResult(text);
        promise->finish();
    });
    co_return co_await future;
}

std::shared_ptr<RemoteConfigModel> remoteConfig(const QString& name)
{
    // The first match wins when two subscriptions share a name.
    for (const auto& config : RemoteConfigManager::shared().configs()) {
        if (config->name == name)
            return config;
    }
    return nullptr;
}

} // namespace

bool StandardCoreConfigFiles::useiCloud() const
{
    return ICloudManager::shared().useiCloud().value();
}

QCoro::Task<std::optional<QString>> StandardCoreConfigFiles::iCloudDocumentsFolder()
{
    return awaitCompletion([](TextCompletion done) { ICloudManager::shared().getUrl(std::move(done)); });
}

void StandardCoreConfigFiles::setupICloud()
{
    ICloudManager::shared().setup();
}

void StandardCoreConfigFiles::watchConfigFile()
{
    ConfigFileManager::shared().watchConfigFile();
}

void StandardCoreConfigFiles::installSampleConfigIfMissing()
{
    ConfigFileManager::installSampleConfigIfMissing();
}

bool StandardCoreConfigFiles::hasRemoteConfig(const QString& name) const
{
    return remoteConfig(name) != nullptr;
}

QCoro::Task<std::optional<QString>> StandardCoreConfigFiles::updateRemoteConfig(QString name)
{
    const std::shared_ptr<RemoteConfigModel> config = remoteConfig(name);
    // An unknown name is reported as a text through the same kind of task, so the caller handles
    // it like any other outcome of the await.
    if (!config)
        return awaitCompletion(
            [name](TextCompletion done) { done(QStringLiteral("no remote config named ") + name); });
    // The lambda holds the model by shared pointer, which keeps it alive until the task ends even
    // if the manager drops it from its list.
    return awaitCompletion(
        [config](TextCompletion done) { RemoteConfigManager::refresh(config, std::move(done)); });
}

std::optional<QString> StandardCoreConfigFiles::saveCacheConfig(const QString& content)
{
    return RemoteConfigManager::saveCacheConfig(content);
}

} // namespace fw
