#pragma once

#include <optional>
#include <QString>

namespace fw {

// Which version of the application ran last. A few jobs run once per new version (the geo databases are
// copied again); the running version and build also go into the log banner.
class AppVersionUtil final
{
public:
    static constexpr auto kLastVersionNumberKey = "com.Vireon.lastVersionNumber";

    // Made on first use: reads the version of the previous run, then stores the running one in its place,
    // so a later launch of the same version finds its own version there.
    static AppVersionUtil& shared();
    // Has the next use read the settings again, as a new launch would (see SharedInstance).
    static void resetForTesting();

    AppVersionUtil(const AppVersionUtil&) = delete;
    AppVersionUtil& operator=(const AppVersionUtil&) = delete;

    // The previous run's version as found when the instance was made; none on a first run.
    const std::optional<QString>& lastVersionNumber() const { return m_lastVersionNumber; }
    // Whether this is the first launch of the running version (no previous version, or another one).
    bool isFirstLaunchOfCurrentVersion() const;

    // The application's version, which the build stamps in; Linux packages carry one version number,
    // so it is also the build.
    static QString currentVersion();
    static QString currentBuild();

private:
    AppVersionUtil();

    std::optional<QString> m_lastVersionNumber;
};

} // namespace fw
