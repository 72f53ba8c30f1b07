#pragma once

#include "core/ClashProcessDelegate.h"
#include "core/CoreConfigFiles.h"
#include "core/CoreControlStore.h"
#include "core/CoreSystemProxy.h"
#include "core/StartMetaError.h"
#include "system/helper/PrivilegedHelperManager.h"

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw::test {

// The state store as the core control sees it: the mode label it is given, and every write in order.
class FakeCoreStore final : public CoreControlStore
{
public:
    QString mode;
    std::optional<bool> isTunModeEnable;
    QString currentGroupTag;
    QString currentServerTag;
    QStringList writes;

    QString proxyMode() const override { return mode; }
    void setIsTunModeEnable(bool enable) override;
    void setCurrentGroupTag(const QString& group) override;
    void setCurrentServerTag(const QString& server) override;
};

class FakeSystemProxy final : public CoreSystemProxy
{
public:
    bool pointingToApp = false;
    int disableCount = 0;
    int enableCount = 0;

    QCoro::Task<> refresh() override { co_return; }
    bool isSystemProxyPointingToApp() override { return pointingToApp; }
    bool wasLastPointedAtApp() override { return pointingToApp; }
    void disableProxy() override { ++disableCount; }
    void enableProxy() override { ++enableCount; }
};

// The configuration side with a cloud folder that can be switched on and remote subscriptions that
// succeed or fail; cache files are real files of mode 0600 in the caches folder.
class FakeConfigFiles final : public CoreConfigFiles
{
public:
    bool iCloud = false;
    std::optional<QString> iCloudFolder;
    int watchCount = 0;
    int setupCount = 0;
    int sampleInstallCount = 0;
    // Name -> the update's error (none: success, which writes the file).
    QMap<QString, std::optional<QString>> remoteConfigs;
    QStringList remoteUpdates;
    QStringList cacheFiles;

    bool useiCloud() const override { return iCloud; }
    QCoro::Task<std::optional<QString>> iCloudDocumentsFolder() override;
    void setupICloud() override { ++setupCount; }
    void watchConfigFile() override { ++watchCount; }
    void installSampleConfigIfMissing() override { ++sampleInstallCount; }
    bool hasRemoteConfig(const QString& name) const override { return remoteConfigs.contains(name); }
    QCoro::Task<std::optional<QString>> updateRemoteConfig(QString name) override;
    std::optional<QString> saveCacheConfig(const QString& content) override;
};

// Plays the application delegate: records each call in order (with the core state the process shows
// at that moment) and keeps the run state as the application does.
class RecordingDelegate final : public ClashProcessDelegate
{
public:
    QStringList events;
    QList<StartMetaError> errors;
    QString controller;
    QString secret;
    // Runs when the core started, before the run state is stored (e.g. to put a recorder in front).
    std::function<quint16(quint16 corePort)> portFor;
    std::function<QString()> stateNow;

    void showQuitAlert(const QString& message) override;
    void startProxyCoreFailed(const StartMetaError& error) override;
    void startProxyCoreSucceeded(const QString& controller, const QString& secret) override;
    void clashConfigUpdated() override;
};

// The helper manager's environment for a helper at `socketPath`.
PrivilegedHelperManager::Environment helperAt(const QString& socketPath);

// The lines of the application log written so far, without their dates.
QStringList loggedLines();

// Installs fakes into CoreControlEnvironment for one test and removes them again.
class InstalledCoreFakes final
{
public:
    InstalledCoreFakes();
    ~InstalledCoreFakes();
    InstalledCoreFakes(const InstalledCoreFakes&) = delete;
    InstalledCoreFakes& operator=(const InstalledCoreFakes&) = delete;

    FakeCoreStore store;
    FakeSystemProxy systemProxy;
    FakeConfigFiles configFiles;
};

} // namespace fw::test
