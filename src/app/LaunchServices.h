#pragma once

#include "config/GeoDatabaseKind.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>

namespace fw {

// What the application's launch asks of the other subsystems: the backend servers, the configuration
// folder and its files, the rule databases, the update check and the first session.
class LaunchServices
{
public:
    virtual ~LaunchServices();

    virtual QStringList builtInApiServers() = 0;
    // The backend servers that answered, best first.
    virtual QCoro::Task<QStringList> rankApiServers(QStringList servers) = 0;
    virtual bool checkConfigDir() = 0;
    virtual void checkRule(GeoDatabaseKind kind) = 0;
    virtual void checkInstall() = 0;
    virtual void installSampleConfigIfMissing() = 0;
    virtual bool useiCloud() = 0;
    // Prunes the remembered selections against the cloud folder's configurations.
    virtual void pruneSelectionsInICloud() = 0;
    // The configuration names of the local configuration folder.
    virtual QStringList localConfigNames() = 0;
    virtual void updateCoreLogLevel() = 0;
    virtual void watchConfigFile() = 0;
    virtual bool remoteConfigAutoUpdateEnable() = 0;
    virtual void remoteConfigUpdateCheck() = 0;
    virtual void registerOpenSettingWindowShortcut() = 0;
    virtual void checkVersionOnly() = 0;
    virtual QCoro::Task<bool> fetchSession() = 0;
};

} // namespace fw
