#pragma once

#include "core/CoreConfigFiles.h"

namespace fw {

// The configuration side as the application has it: the cloud folder of ICloudManager, the watcher and
// the sample configuration of ConfigFileManager, the remote subscriptions and cache files of
// RemoteConfigManager.
class StandardCoreConfigFiles final : public CoreConfigFiles
{
public:
    bool useiCloud() const override;
    QCoro::Task<std::optional<QString>> iCloudDocumentsFolder() override;
    void setupICloud() override;
    void watchConfigFile() override;
    void installSampleConfigIfMissing() override;
    bool hasRemoteConfig(const QString& name) const override;
    QCoro::Task<std::optional<QString>> updateRemoteConfig(QString name) override;
    std::optional<QString> saveCacheConfig(const QString& content) override;
};

} // namespace fw
