/*
 * Builds the socket paths for an installed and a user-run helper, and picks the one a client uses
 * by default.
 */
#include "system/helper/HelperProtocol.h"

#include <QDir>

namespace fw {

QString HelperProtocol::systemSocketPath()
{
    return QStringLiteral("/run/") + QLatin1String(kHelperLabel) + QLatin1Char('/') +
           QLatin1String(kSocketFileName);
}

QString HelperProtocol::userSocketPath()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset or relative runtime folder falls back to the temporary folder.
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        runtime = QDir::tempPath();
    return QDir::cleanPath(runtime) + QLatin1Char('/') + QLatin1String(kHelperLabel) + QLatin1Char('/') +
           QLatin1String(kSocketFileName);
}

QString HelperProtocol::defaultSocketPath()
{
    const QString overridden = qEnvironmentVariable(kSocketPathEnv);
    // The override is used verbatim, and an empty one counts as unset.
    return overridden.isEmpty() ? systemSocketPath() : overridden;
}

} // namespace fw
