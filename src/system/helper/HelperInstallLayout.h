#pragma once

#include <QString>

namespace fw {

// Where the privileged helper lives once installed, and where the application finds its own copy and
// the installer. The installer script (helper/install/fernwick-helper-installer.in) writes the same
// paths; the one unit name is used by both.
class HelperInstallLayout final
{
public:
    HelperInstallLayout() = delete;

    // The systemd unit that runs the installed helper: the helper's label plus ".service".
    static QString unitName();
    // The installed helper, owned by root: /usr/local/libexec/<label>.
    static QString installedToolPath();
    // The installed unit file: /etc/systemd/system/<unit name>.
    static QString unitPath();
    // Where the installed helper keeps its state: /var/lib/<label>, the unit's StateDirectory.
    static QString stateFolderPath();
    // Where a helper the user runs keeps its state unless told otherwise: $XDG_STATE_HOME/<label>
    // ($HOME/.local/state when that is unset or relative).
    static QString userStateFolderPath();
    // The file in the state folder that records the proxy settings the helper applied last; it holds no
    // secret, so the served user may read it and watch its folder.
    static constexpr auto kProxyStateFileName = "proxy_state.json";

    // The application's own copy of the helper, next to the application's executable (build/bin in a
    // development tree); its version is the one the installed helper must report.
    static QString bundledHelperPath();
    // The fixed installer the application runs through pkexec: <bundle>/helper/fernwick-helper-installer.
    static QString installerScriptPath();
    static constexpr auto kInstallerFileName = "fernwick-helper-installer";

    // pkexec at its fixed place: the program that asks for the administrator's password is never
    // looked up on a PATH.
    static QString pkexecPath();
};

} // namespace fw
