#pragma once

#include <optional>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace fw {

// The daemon's command line.
//
//   com.fernwick.desktop.proxyconfighelper [--socket PATH] [--serve-uid UID] [--state-dir DIR]
//                                          [--dns-backend recording|resolvectl] [--time-scale X]
//
// Installed, it runs as root without --socket and with --serve-uid set to the user it serves (the
// installer writes both into its service unit); it listens on HelperProtocol::systemSocketPath() and
// keeps its state in /var/lib/<label>. In user mode (tests, the local run) it is started by the user on
// a socket path of their choosing and serves that user; its state goes to $XDG_STATE_HOME/<label>.
struct HelperOptions
{
    enum class DnsBackendKind
    {
        automatic,
        recording,
        resolvectl
    };

    QString socketPath;
    uid_t servedUid = 0;
    QString stateFolder;
    DnsBackendKind dnsBackend = DnsBackendKind::automatic;
    // Scales every delay and time-out of the helper, like Clock::setScaleForTesting in the tests.
    double timeScale = 1.0;
    bool printVersion = false;
    // Installed as root on the system socket.
    bool systemMode = false;

    // None with `error` set when the command line is not usable.
    static std::optional<HelperOptions> parse(const QStringList& arguments, QString* error);

    // The state folder's mode for a helper running as `helperUid` that serves `servedUid`. A helper that
    // serves another user (installed: root serving the desktop user) opens the folder to reading (0755,
    // as the unit's StateDirectoryMode), so that user's application can watch the proxy state file in
    // it; a helper serving its own user keeps it private (0700). The files inside are private either
    // way, but for the proxy state file (JsonStateFile::kReadable).
    static QFileDevice::Permissions stateFolderPermissions(uid_t servedUid, uid_t helperUid);
};

} // namespace fw
