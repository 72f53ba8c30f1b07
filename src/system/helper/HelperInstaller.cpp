/*
 * Turns the installer options into argument lists and runs pkexec with them, without blocking, for
 * at most kInstallerTimeout. Callers pass installArguments() or resetArguments() on to run().
 */
#include "system/helper/HelperInstaller.h"

#include "system/helper/HelperInstallLayout.h"

#include <unistd.h>

namespace fw {

HelperInstaller::Options HelperInstaller::Options::standard()
{
    // The uid is taken here, in the user's own process, because the script itself runs as root.
    return Options{HelperInstallLayout::pkexecPath(), HelperInstallLayout::installerScriptPath(),
                   HelperInstallLayout::bundledHelperPath(), ::getuid()};
}

HelperInstaller::HelperInstaller(Options options)
    : m_options(std::move(options))
{}

QStringList HelperInstaller::installArguments() const
{
    // The script comes first: pkexec runs its first argument as the program.
    return {m_options.scriptPath, QStringLiteral("install"),     QStringLiteral("--helper"),
            m_options.helperPath, QStringLiteral("--serve-uid"), QString::number(m_options.servedUid)};
}

QStringList HelperInstaller::resetArguments() const
{
    return {m_options.scriptPath, QStringLiteral("reset")};
}

QCoro::Task<AsyncProcess::Outcome> HelperInstaller::run(QStringList arguments) const
{
    const QString program = m_options.pkexecProgram;
    co_return co_await AsyncProcess::run(program, std::move(arguments), kInstallerTimeout);
}

} // namespace fw
