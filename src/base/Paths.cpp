/*
 * Works out where the application keeps its configuration, data, caches and logs, and where its
 * bundled resources lie. The configuration folder is computed once and cached under a mutex; the
 * other paths are derived from the environment on each call. Only the caches folder is created
 * here.
 */
#include "base/Paths.h"

#include <mutex>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fw::Paths {

namespace {

std::mutex g_onceMutex;
std::optional<QString> g_configFolderPath;

QString xdgFolder(const char* variable, const QString& fallbackBelowHome)
{
    // An unset variable reads as empty and so takes the fallback below the home folder.
    const QString value = qEnvironmentVariable(variable);
    // The XDG base-directory rules ignore relative paths in these variables.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + QLatin1Char('/') + fallbackBelowHome;
}

} // namespace

QString configFolderPath()
{
    // The cached text ends in a slash, which defaultConfigFilePath() relies on when it appends the
    // file name directly.
    std::lock_guard lock(g_onceMutex);
    if (!g_configFolderPath)
        g_configFolderPath = QDir::homePath() + QStringLiteral("/.config/fernwick/");
    return *g_configFolderPath;
}

QString defaultConfigFilePath()
{
    return configFolderPath() + QStringLiteral("config.yaml");
}

std::optional<QString> appSupportFolderURL()
{
    // With neither a home folder nor the variable there is no base to build on; privateCoreURL()
    // passes the empty result on.
    if (QDir::homePath().isEmpty() && qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        return std::nullopt;
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QLatin1Char('/') +
           QLatin1String(kBundleIdentifier);
}

std::optional<QString> privateCoreURL()
{
    const auto support = appSupportFolderURL();
    if (!support)
        return std::nullopt;
    return *support + QStringLiteral("/.private_core/com.fernwick.desktop.core");
}

QString cachesFolderPath()
{
    const QString path = xdgFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) + QLatin1Char('/') +
                         QLatin1String(kBundleIdentifier);
    QDir().mkpath(path);
    return path;
}

QString logsFolderPath()
{
    return xdgFolder("XDG_STATE_HOME", QStringLiteral(".local/state")) + QLatin1Char('/') +
           QLatin1String(kBundleIdentifier);
}

QString bundleFolderPath()
{
    const QString overridden = qEnvironmentVariable(kBundleDirEnv);
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    // Qt knows the program's folder only once an application object exists; before that the
    // current folder stands in. A binary in /usr/bin gives /usr/share/fernwick.
    const QString binDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(binDir + QStringLiteral("/../share/fernwick"));
}

std::optional<QString> bundleResourcePath(const QString& name, const QString& type)
{
    // An empty `type` adds no dot: "core" with "gz" gives core.gz, with "" just core.
    const QString path =
        bundleFolderPath() + QLatin1Char('/') + name + (type.isEmpty() ? QString() : QLatin1Char('.') + type);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

std::optional<QString> coreArchiveResourcePath()
{
    return bundleResourcePath(QStringLiteral("com.fernwick.desktop.core"), QStringLiteral("gz"));
}

void resetForTesting()
{
    std::lock_guard lock(g_onceMutex);
    // The next configFolderPath() call reads the home folder afresh.
    g_configFolderPath.reset();
}

} // namespace fw::Paths
