#pragma once

#include <optional>
#include <qcoro/qcorotask.h>
#include <QString>

namespace fw {

// What the core control needs of the configuration side: the cloud folder (ICloudManager), the file
// watcher and the sample configuration (ConfigFileManager), and the remote subscriptions
// (RemoteConfigManager). The application installs an implementation through CoreControlEnvironment.
class CoreConfigFiles
{
public:
    virtual ~CoreConfigFiles() = default;

    // Whether configuration files live in the cloud "Documents" folder instead of the configuration folder.
    virtual bool useiCloud() const = 0;
    // The cloud "Documents" folder (with a trailing "/"), none when it cannot be found.
    virtual QCoro::Task<std::optional<QString>> iCloudDocumentsFolder() = 0;
    // Starts following cloud account changes and decides useiCloud anew.
    virtual void setupICloud() = 0;
    // (Re)starts the watcher on the selected configuration file.
    virtual void watchConfigFile() = 0;
    // Copies the sample configuration to the default file when that is missing.
    virtual void installSampleConfigIfMissing() = 0;
    // Whether a remote subscription of that name exists.
    virtual bool hasRemoteConfig(const QString& name) const = 0;
    // Downloads the first remote subscription of that name, has the core test it and installs it; none
    // on success, else the reason.
    virtual QCoro::Task<std::optional<QString>> updateRemoteConfig(QString name) = 0;
    // Writes `content` as a new file of mode 0600 in the cache folder "cacheConfigs"; its path, or none.
    virtual std::optional<QString> saveCacheConfig(const QString& content) = 0;

    // The file of configuration `name`: "<name>.yaml" in the cloud folder while that is in use, else in
    // the configuration folder; none when the cloud folder is in use but cannot be found.
    QCoro::Task<std::optional<QString>> configFilePath(QString name);
};

} // namespace fw
