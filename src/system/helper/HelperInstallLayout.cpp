/*
 * Composes the helper's paths by joining fixed folders, or folders found at run time, with the one
 * protocol label, so the tool, its unit and its state folders change name together. None of these
 * functions checks that its path exists.
 */
#include "system/helper/HelperInstallLayout.h"

#include "base/Paths.h"
#include "system/helper/HelperProtocol.h"

#include <QCoreApplication>
#include <QDir>

namespace fw {

namespace {

QString label()
{
    return QLatin1String(HelperProtocol::kHelperLabel);
}

} // namespace

QString HelperInstallLayout::unitName()
{
    return label() + QStringLiteral(".service");
}

QString HelperInstallLayout::installedToolPath()
{
    return QStringLiteral("/usr/local/libexec/") + label();
}

QString HelperInstallLayout::unitPath()
{
    return QStringLiteral("/etc/systemd/system/") + unitName();
}

QString HelperInstallLayout::stateFolderPath()
{
    return QStringLiteral("/var/lib/") + label();
}

QString HelperInstallLayout::userStateFolderPath()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value would depend on the working directory, so it counts as unset.
    // XDG_STATE_HOME=/data/state/ gives /data/state/<label>, because cleanPath drops the trailing
    // slash.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base) + QLatin1Char('/') + label();
}

QString HelperInstallLayout::bundledHelperPath()
{
    // Needs a live QCoreApplication, which is where Qt gets the folder from.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + label();
}

QString HelperInstallLayout::installerScriptPath()
{
    return Paths::bundleFolderPath() + QStringLiteral("/helper/") + QLatin1String(kInstallerFileName);
}

QString HelperInstallLayout::pkexecPath()
{
    return QStringLiteral("/usr/bin/pkexec");
}

} // namespace fw
