/*
 * Holds the run state shared across the application and gives access to its stored settings. The
 * instance's plain fields are read and written under m_mutex, while its relays publish changes to
 * subscribers. Outside the instance live the settings read once per process and the saved proxy
 * selections, which have their own mutex; the selected configuration name, outbound mode and
 * logging level go to the settings store on each call. Requests to the core combine apiUrl with
 * requestSecret, both of which prefer the override values.
 */
#include "config/ConfigManager.h"

#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/SharedInstance.h"
#include "config/ConfigFolderListing.h"
#include "config/SettingObservation.h"

#include <QMetaType>

namespace fw {

namespace {

// Serves for default values as well as setting keys; the text must be Latin-1.
QString key(const char* name)
{
    return QLatin1String(name);
}

// Only a stored Boolean counts; anything else (a number, a text) gives false.
bool storedBool(const char* name)
{
    const QVariant value = SettingsStore::standard().object(key(name));
    // Without the type test, toBool() would also turn a stored 1 or the text "true" into true.
    return value.metaType().id() == QMetaType::Bool && value.toBool();
}

// The optional tells "not loaded yet" from "loaded but empty", so an empty list is not loaded
// again on each use.
struct SavedSelections
{
    std::mutex mutex;
    std::optional<QList<SavedProxyModel>> list;

    // The caller must hold the mutex, and may use the returned reference only while it does.
    QList<SavedProxyModel>& loadedLocked()
    {
        if (!list)
            list = SavedProxyModel::load();
        return *list;
    }
};

SavedSelections& savedSelections()
{
    static SavedSelections selections;
    return selections;
}

// The settings read once per process.
struct ReadOnceSettings
{
    QString tunDNS;
    bool useYacdDashboard = false;
    bool useAlphaCore = false;

    // All three settings are read together, so the first use of one also fixes the values of the
    // other two.
    static ReadOnceSettings* read()
    {
        const QVariant dns = SettingsStore::standard().object(key(ConfigManager::kTunDNSKey));
        return new ReadOnceSettings{
            dns.metaType().id() == QMetaType::QString ? dns.toString() : key(ConfigManager::kDefaultTunDNS),
            storedBool(ConfigManager::kUseYacdDashboardKey), storedBool(ConfigManager::kUseAlphaCoreKey)};
    }
};

// constinit guarantees constant initialisation, so these objects are ready even for code that runs
// during the dynamic initialisation of other globals.
constinit SharedInstance<ConfigManager> g_shared;
constinit SharedInstance<ReadOnceSettings> g_readOnce;

} // namespace

ConfigManager& ConfigManager::shared()
{
    // The lambda stands inside a member function, which is what lets it call the private
    // constructor.
    return g_shared.get([] { return new ConfigManager; });
}

void ConfigManager::resetForTesting()
{
    g_shared.resetForTesting();
    g_readOnce.resetForTesting();
    auto& selections = savedSelections();
    std::lock_guard lock(selections.mutex);
    selections.list.reset();
}

ConfigManager::ConfigManager()
    : m_proxyPortAutoSetObservable(
          SettingObservation::boolValue(key(kProxyPortAutoSetKey)).map([](const std::optional<bool>& value) {
              return value.value_or(true);
          }))
    , m_showNetSpeedIndicatorObservable(SettingObservation::boolValue(key(kShowNetSpeedIndicatorKey)))
    , m_benchMarkUrl(
          SettingsStore::standard().stringValue(key(kBenchMarkUrlKey)).value_or(key(kDefaultBenchMarkUrl)))
    , m_disableShowCurrentProxyInMenu(storedBool(kDisableShowCurrentProxyInMenuKey))
{}

ConfigManager::~ConfigManager() = default;

QString ConfigManager::apiPort() const
{
    // The returned copy is made while the lock is held, so a later setter on another thread cannot
    // affect it. The other locked getters work the same way.
    std::lock_guard lock(m_mutex);
    return m_apiPort;
}

void ConfigManager::setApiPort(const QString& port)
{
    std::lock_guard lock(m_mutex);
    m_apiPort = port;
}

QString ConfigManager::apiSecret() const
{
    std::lock_guard lock(m_mutex);
    return m_apiSecret;
}

void ConfigManager::setApiSecret(const QString& secret)
{
    std::lock_guard lock(m_mutex);
    m_apiSecret = secret;
}

bool ConfigManager::allowExternalControl() const
{
    std::lock_guard lock(m_mutex);
    return m_allowExternalControl;
}

void ConfigManager::setAllowExternalControl(bool allow)
{
    std::lock_guard lock(m_mutex);
    m_allowExternalControl = allow;
}

std::optional<QUrl> ConfigManager::overrideApiURL() const
{
    std::lock_guard lock(m_mutex);
    return m_overrideApiURL;
}

void ConfigManager::setOverrideApiURL(const std::optional<QUrl>& url)
{
    std::lock_guard lock(m_mutex);
    m_overrideApiURL = url;
}

std::optional<QString> ConfigManager::overrideSecret() const
{
    std::lock_guard lock(m_mutex);
    return m_overrideSecret;
}

void ConfigManager::setOverrideSecret(const std::optional<QString>& secret)
{
    std::lock_guard lock(m_mutex);
    m_overrideSecret = secret;
}

// A present but empty override still wins: with override "" and core secret "abc" the result is
// "". The fields are read directly because calling the locking getters here would lock the
// non-recursive mutex twice.
QString ConfigManager::requestSecret() const
{
    std::lock_guard lock(m_mutex);
    return m_overrideSecret ? *m_overrideSecret : m_apiSecret;
}

bool ConfigManager::isRunning() const
{
    return m_isRunningVariable.value();
}

void ConfigManager::setIsRunning(bool running)
{
    // The relay takes the value first, so an observer of the notification that asks isRunning()
    // already sees the new state.
    m_isRunningVariable.accept(running);
    NotificationCenter::defaultCenter().post(QLatin1String(kClashRunningStateChanged));
}

QString ConfigManager::benchMarkUrl() const
{
    std::lock_guard lock(m_mutex);
    return m_benchMarkUrl;
}

// Changes the value in memory only; the stored setting stays as it is.
void ConfigManager::setBenchMarkUrl(const QString& url)
{
    std::lock_guard lock(m_mutex);
    m_benchMarkUrl = url;
}

bool ConfigManager::disableShowCurrentProxyInMenu() const
{
    std::lock_guard lock(m_mutex);
    return m_disableShowCurrentProxyInMenu;
}

void ConfigManager::setDisableShowCurrentProxyInMenu(bool disable)
{
    std::lock_guard lock(m_mutex);
    m_disableShowCurrentProxyInMenu = disable;
}

QString ConfigManager::apiUrl()
{
    const ConfigManager& manager = shared();
    if (const auto url = manager.overrideApiURL())
        return url->toString(QUrl::FullyEncoded);
    return QStringLiteral("http://127.0.0.1:") + manager.apiPort();
}

QString ConfigManager::selectConfigName()
{
    return SettingsStore::standard().stringValue(key(kSelectConfigNameKey)).value_or(key(kDefaultConfigName));
}

void ConfigManager::setSelectConfigName(const QString& name)
{
    SettingsStore::standard().set(key(kSelectConfigNameKey), name);
}

ClashProxyMode ConfigManager::selectOutBoundMode()
{
    const auto stored = SettingsStore::standard().stringValue(key(kSelectOutBoundModeKey));
    // An absent setting and an unrecognised text both end as nullopt here, so one fallback covers
    // both.
    const auto mode = stored ? clashProxyModeFromRaw(*stored) : std::nullopt;
    return mode.value_or(ClashProxyMode::rule);
}

void ConfigManager::setSelectOutBoundMode(ClashProxyMode mode)
{
    SettingsStore::standard().set(key(kSelectOutBoundModeKey), toRaw(mode));
}

ClashLogLevel ConfigManager::selectLoggingApiLevel()
{
    const auto stored = SettingsStore::standard().stringValue(key(kSelectLoggingApiLevelKey));
    const auto level = stored ? clashLogLevelFromRaw(*stored) : std::nullopt;
    return level.value_or(ClashLogLevel::info);
}

QString ConfigManager::tunDNS()
{
    return g_readOnce.get(&ReadOnceSettings::read).tunDNS;
}

bool ConfigManager::useYacdDashboard()
{
    return g_readOnce.get(&ReadOnceSettings::read).useYacdDashboard;
}

bool ConfigManager::useAlphaCore()
{
    return g_readOnce.get(&ReadOnceSettings::read).useAlphaCore;
}

QList<SavedProxyModel> ConfigManager::savedProxySelections()
{
    auto& selections = savedSelections();
    std::lock_guard lock(selections.mutex);
    // The copy is made before the lock is released, so callers never share the guarded list.
    return selections.loadedLocked();
}

void ConfigManager::setSavedProxySelections(const QList<SavedProxyModel>& list)
{
    auto& selections = savedSelections();
    std::lock_guard lock(selections.mutex);
    // Once a list is set here, the stored one is no longer loaded, even if nothing had read it
    // before.
    selections.list = list;
}

// With selections for "a", "c" and "b" and the names "a" and "b", those for "a" and "b" stay. An
// empty name list removes all of them.
void ConfigManager::pruneSavedProxySelections(const QStringList& configNames)
{
    QList<SavedProxyModel> kept;
    {
        auto& selections = savedSelections();
        std::lock_guard lock(selections.mutex);
        QList<SavedProxyModel>& list = selections.loadedLocked();
        list.removeIf(
            [&configNames](const SavedProxyModel& model) { return !configNames.contains(model.config); });
        kept = list;
    }
    // Saving works on a copy after the lock is released, so other threads do not wait for the
    // store.
    SavedProxyModel::save(kept);
}

QStringList ConfigManager::getConfigFilesList()
{
    // The fallback applies only to a folder that cannot be listed; one without configurations
    // gives an empty list.
    return ConfigFolderListing::configNamesIn(Paths::configFolderPath())
        .value_or(QStringList{key(kDefaultConfigName)});
}

} // namespace fw
