#include "config/AppVersionUtil.h"

#include "base/SettingsStore.h"

namespace fw {

AppVersionUtil& AppVersionUtil::shared()
{
    static AppVersionUtil instance;
    return instance;
}

AppVersionUtil::AppVersionUtil()
{
    auto& store = SettingsStore::standard();
    const QString key = QLatin1String(kLastVersionNumberKey);
    m_lastVersionNumber = store.stringValue(key);
    store.set(key, currentVersion());
}

bool AppVersionUtil::isFirstLaunchOfCurrentVersion() const
{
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
