#pragma once

#include "platform/AsyncProcess.h"

#include <chrono>
#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace fw {

// Runs the application's fixed installer script as root through pkexec, which asks for an
// administrator's password. The script ships with the application and takes its few values as
// separate arguments, so no path, however odd its characters, is ever read as shell syntax:
//
//     pkexec <bundle>/helper/fernwick-helper-installer install --helper <path> --serve-uid <uid>
//     pkexec <bundle>/helper/fernwick-helper-installer reset
//
// The script checks the helper against the SHA-256 recorded when the application was built before it
// installs anything.
class HelperInstaller final
{
public:
    struct Options
    {
        QString pkexecProgram;
        QString scriptPath;
        // The helper to install: the application's own copy.
        QString helperPath;
        // The user the installed helper serves: the one running the application.
        uid_t servedUid = 0;

        static Options standard();
    };

    // Long enough for a person to find and type the password; a prompt left open longer is given up.
    static constexpr std::chrono::milliseconds kInstallerTimeout = std::chrono::minutes(10);

    explicit HelperInstaller(Options options);

    const Options& options() const { return m_options; }

    // pkexec's argument lists for the two commands.
    QStringList installArguments() const;
    QStringList resetArguments() const;

    // Runs pkexec with `arguments`.
    QCoro::Task<AsyncProcess::Outcome> run(QStringList arguments) const;

    // The installer's own exit status when the password prompt was dismissed or refused.
    static constexpr int kPkexecDismissed = 126;
    static constexpr int kPkexecNotAuthorized = 127;

private:
    Options m_options;
};

} // namespace fw
