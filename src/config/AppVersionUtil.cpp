/*
 * Remembers the previous run's version in memory while the stored setting already holds the
 * running one.
 */
#include "config/AppVersionUtil.h"

#include "base/SettingsStore.h"
#include "base/SharedInstance.h"

namespace fw {

namespace {
constinit SharedInstance<AppVersionUtil> g_shared;
}

AppVersionUtil& AppVersionUtil::shared()
{
    return g_shared.get([] { return new AppVersionUtil; });
}

void AppVersionUtil::resetForTesting()
{
    g_shared.resetForTesting();
}

AppVersionUtil::AppVersionUtil()
{
    auto& store = SettingsStore::standard();
    const QString key = QLatin1String(kLastVersionNumberKey);
    // Read before the write below, which replaces the stored value.
    m_lastVersionNumber = store.stringValue(key);
    store.set(key, currentVersion());
}

bool AppVersionUtil::isFirstLaunchOfCurrentVersion() const
{
    // An empty optional compares unequal to a string, so a first run counts as well.
    return m_lastVersionNumber != currentVersion();
}

QString AppVersionUtil::currentVersion()
{
    return QStringLiteral(FERNWICK_VERSION);
}

QString AppVersionUtil::currentBuild()
{
    return QStringLiteral(FERNWICK_VERSION);
}

} // namespace fw
