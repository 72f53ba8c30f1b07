#include "core/StandardCoreConfigFiles.h"

#include "config/ConfigFileManager.h"
#include "config/ICloudManager.h"

#include <memory>
#include <qcoro/qcorofuture.h>
#include <QFuture>
#include <QPromise>

namespace fw {

bool StandardCoreConfigFiles::useiCloud() const
{
    return ICloudManager::shared().useiCloud().value();
}

QCoro::Task<std::optional<QString>> StandardCoreConfigFiles::iCloudDocumentsFolder()
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    QFuture<std::optional<QString>> future = promise->future();
    promise->start();
    ICloudManager::shared().getUrl([promise](const std::optional<QString>& folder) {
        promise->addResult(folder);
        promise->finish();
    });
    co_return co_await future;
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

bool StandardCoreConfigFiles::hasRemoteConfig(const QString&) const
{
    return false;
}

QCoro::Task<std::optional<QString>> StandardCoreConfigFiles::updateRemoteConfig(QString name)
{
    co_return QStringLiteral("no remote config named ") + name;
}

std::optional<QString> StandardCoreConfigFiles::saveCacheConfig(const QString&)
{
    return std::nullopt;
}

} // namespace fw
