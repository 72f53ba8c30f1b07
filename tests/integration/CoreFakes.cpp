/*
 * Stands in for the state store, the configuration files and the application delegate around the
 * core control. The fakes keep the latest values and also append to ordered lists, so a test can
 * check both the outcome and the sequence. InstalledCoreFakes puts the store, system proxy and
 * configuration fakes in place for its own lifetime, while RecordingDelegate passes the run state
 * on to the shared ConfigManager.
 */
#include "CoreFakes.h"

#include "base/Paths.h"
#include "config/ConfigManager.h"
#include "core/CoreControlEnvironment.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace fw::test {

void FakeCoreStore::setIsTunModeEnable(bool enable)
{
    isTunModeEnable = enable;
    // The field keeps the last value and this list keeps the order across all three setters, as in
    // "isTunModeEnable=true".
    writes << QStringLiteral("isTunModeEnable=") + (enable ? "true" : "false");
}

void FakeCoreStore::setCurrentGroupTag(const QString& group)
{
    currentGroupTag = group;
    writes << QStringLiteral("currentGroupTag=") + group;
}

void FakeCoreStore::setCurrentServerTag(const QString& server)
{
    currentServerTag = server;
    writes << QStringLiteral("currentServerTag=") + server;
}

QCoro::Task<std::optional<QString>> FakeConfigFiles::iCloudDocumentsFolder()
{
    // Finishes without suspending, so the result is ready as soon as the task runs.
    co_return iCloudFolder;
}

QCoro::Task<std::optional<QString>> FakeConfigFiles::updateRemoteConfig(QString name)
{
    remoteUpdates << name;
    // A name that is not in the map also gives no error and therefore counts as a success.
    const std::optional<QString> error = remoteConfigs.value(name);
    if (!error) {
        QFile file(Paths::configFolderPath() + name + ".yaml");
        file.open(QIODevice::WriteOnly);
        // Just enough content for a configuration file to exist; a failed update leaves the folder
        // untouched.
        file.write("mixed-port: 7890\n");
    }
    co_return error;
}

std::optional<QString> FakeConfigFiles::saveCacheConfig(const QString& content)
{
    const QString folder = Paths::cachesFolderPath() + "/cacheConfigs";
    QDir().mkpath(folder);
    const QString path = folder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".yaml";
    QFile file(path);
    // NewOnly refuses an existing file, and the permissions are passed to open() so that the file
    // is private from its creation.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return std::nullopt;
    file.write(content.toUtf8());
    cacheFiles << path;
    return path;
}

void RecordingDelegate::showQuitAlert(const QString& message)
{
    events << "showQuitAlert:" + message;
}

void RecordingDelegate::startProxyCoreFailed(const StartMetaError& error)
{
    events << "startProxyCoreFailed:" + error.description();
    errors << error;
    // Recorded first, then the run state is cleared in the shared manager, where other code looks
    // for it.
    ConfigManager::shared().setIsRunning(false);
}

void RecordingDelegate::startProxyCoreSucceeded(const QString& controllerAddress, const QString& coreSecret)
{
    events << "startProxyCoreSucceeded" + (stateNow ? " in " + stateNow() : QString());
    controller = controllerAddress;
    secret = coreSecret;
    const qsizetype colon = controllerAddress.lastIndexOf(':');
    const quint16 corePort = colon < 0 ? 9090 : controllerAddress.mid(colon + 1).toUShort();
    // The hook may return another port, such as that of a recorder, and API calls then go there
    // instead of to the core.
    const quint16 port = portFor ? portFor(corePort) : corePort;
    ConfigManager::shared().setApiPort(QString::number(port));
    ConfigManager::shared().setApiSecret(coreSecret);
    // Set last, so that the port and secret are already in place when the state turns to running.
    ConfigManager::shared().setIsRunning(true);
}

void RecordingDelegate::clashConfigUpdated()
{
    events << "clashConfigUpdated";
}

PrivilegedHelperManager::Environment helperAt(const QString& socketPath)
{
    PrivilegedHelperManager::Environment environment;
    environment.socketPath = socketPath;
    return environment;
}

QStringList loggedLines()
{
    QStringList lines;
    // "<date>  <line>": the line begins after the first two blanks in a row.
    for (const QString& line : loggedText().split('\n', Qt::SkipEmptyParts)) {
        const qsizetype gap = line.indexOf("  ");
        // For "10:00:01  started" the gap is at 8 and the text from 10 on is kept. A line without
        // a gap is kept whole.
        lines << (gap < 0 ? line : line.mid(gap + 2));
    }
    return lines;
}

InstalledCoreFakes::InstalledCoreFakes()
{
    // Hands out pointers to this object's own members, which is why the destructor must take them
    // back and copying is disabled.
    CoreControlEnvironment::installStore(&store);
    CoreControlEnvironment::installSystemProxy(&systemProxy);
    CoreControlEnvironment::installConfigFiles(&configFiles);
}

InstalledCoreFakes::~InstalledCoreFakes()
{
    CoreControlEnvironment::installStore(nullptr);
    CoreControlEnvironment::installSystemProxy(nullptr);
    CoreControlEnvironment::installConfigFiles(nullptr);
}

} // namespace fw::test
