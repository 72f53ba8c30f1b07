#include "support/TestEnvironment.h"

#include "base/Clock.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/AppVersionUtil.h"
#include "config/ConfigManager.h"
#include "config/ICloudManager.h"
#include "config/RemoteConfigManager.h"
#include "core/ClashCommand.h"
#include "core/ClashProcess.h"
#include "core/CoreExecutable.h"
#include "support/TestDeployment.h"
#include "system/control/MenuItemFactory.h"
#include "system/control/RemoteControlManager.h"
#include "system/desktop/KeyboardShortcuts.h"
#include "views/style/InterfaceLanguage.h"

#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace fw::test {

namespace {
std::unique_ptr<QTemporaryDir> g_root;
// The environment the program was started with; a case that changes a variable changes it for itself.
std::optional<QProcessEnvironment> g_startEnvironment;

void restoreStartEnvironment()
{
    if (!g_startEnvironment) {
        g_startEnvironment = QProcessEnvironment::systemEnvironment();
        return;
    }
    const QProcessEnvironment current = QProcessEnvironment::systemEnvironment();
    for (const QString& name : current.keys()) {
        if (!g_startEnvironment->contains(name))
            qunsetenv(name.toLocal8Bit().constData());
    }
    for (const QString& name : g_startEnvironment->keys()) {
        const QString value = g_startEnvironment->value(name);
        if (!current.contains(name) || current.value(name) != value)
            qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
    }
}

void setFolder(const char* variable, const QString& path)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}
} // namespace

QString TestEnvironment::root()
{
    return g_root ? g_root->path() : QString();
}

QString TestEnvironment::home()
{
    return root() + QStringLiteral("/home");
}

QString TestEnvironment::runtimeDir()
{
    return root() + QStringLiteral("/run");
}

QString TestEnvironment::setupFolder()
{
    return home() + QStringLiteral("/.test-setup");
}

void TestEnvironment::setUp()
{
    restoreStartEnvironment();
    // Below /tmp, so Unix socket paths stay under their length limit.
    g_root = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/fwtest-XXXXXX"));
    setFolder("HOME", home());
    setFolder("XDG_CONFIG_HOME", home() + QStringLiteral("/.config"));
    setFolder("XDG_DATA_HOME", home() + QStringLiteral("/.local/share"));
    setFolder("XDG_CACHE_HOME", home() + QStringLiteral("/.cache"));
    setFolder("XDG_STATE_HOME", home() + QStringLiteral("/.local/state"));
    setFolder("XDG_RUNTIME_DIR", runtimeDir());
    QFile::setPermissions(runtimeDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No desktop session: the developer's keyring and notification server stay out of the tests, which
    // start a private bus where they need one.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    Clock::resetForTesting();
    Paths::resetForTesting();
    SettingsStore::resetStandardForTesting();
    Logger::resetForTesting();
    // The tables of a bundle folder that a case pointed at stay with that case.
    Localization::resetCacheForTesting();
    InterfaceLanguage::resetForTesting();
    // Shared instances that read the environment or keep what a case did start again, as at a launch.
    AppVersionUtil::resetForTesting();
    ConfigManager::resetForTesting();
    ICloudManager::resetForTesting();
    RemoteConfigManager::resetForTesting();
    RemoteControlManager::resetForTesting();
    KeyboardShortcuts::resetForTesting();
    CoreExecutable::resetForTesting();
    ClashProcess::resetForTesting();
    ClashCommand::resetForTesting();
    // The proxy list the last answer of a core left, which a case waits to see filled.
    MenuItemFactory::setLatestProxyList(nullptr);
    // Endpoints on loopback only, for this process and every process the test starts.
    TestDeployment().install();
}

void TestEnvironment::tearDown()
{
    // Let queued work of the finished case run while its folders still exist.
    QCoreApplication::processEvents();
    Clock::resetForTesting();
    g_root.reset();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

bool drainMainQueue(int timeoutMs)
{
    auto reached = std::make_shared<bool>(false);
    MainQueue::async([reached] { *reached = true; });
    return waitUntil([reached] { return *reached; }, timeoutMs);
}

QString loggedText()
{
    Logger::shared().flush();
    QString text;
    for (const QString& path : Logger::shared().logFilePaths()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

QString fixturePath(const QString& relative)
{
    return QStringLiteral(FERNWICK_TEST_FIXTURES "/") + relative;
}

} // namespace fw::test
