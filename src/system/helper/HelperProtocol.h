#pragma once

#include <chrono>
#include <QString>

namespace fw {

// The wire contract between the application and the privileged helper daemon
// "com.fernwick.desktop.proxyconfighelper", shared by both sides.
//
// Transport: a Unix stream socket in a folder that only the served user can enter (mode 0700). One
// connection carries one request: the caller writes one line, a compact JSON object ending in "\n":
//
//     {"method": "<name>", "args": {...}}
//
// and the helper answers with one line and closes:
//
//     {"reply": <value>}       the method's reply (methods that have one)
//     {"error": "<text>"}      the request was refused: not JSON, unknown method, missing or mistyped
//                              arguments, a line over kMaxRequestBytes, or a peer that is not allowed
//
// stopMeta and updateTun have no reply: the helper closes the connection once it has taken the request.
//
// Methods ("args" members; integers are JSON numbers without a fraction, 64-bit signed):
//
//  1 getVersion              {}                                       reply: string, the helper's version
//  2 startMeta               {"path", "confPath", "confFilePath",      reply: string or null; a MetaServer
//                             "confJSON": string,                     JSON text on success, else the reason
//                             "tun": bool (may be absent)}
//  3 stopMeta                {}                                       no reply
//  4 updateTun               {"state": bool, "dns": string}           no reply
//  5 getUsedPorts            {}                                       reply: string or null, "7890,9090"
//  6 enableProxy             {"port", "socksPort": integer,           reply: string or null; null is
//                             "pac": string or null (may be absent),  success, a text an error message
//                             "filterInterface": bool,
//                             "ignoreList": [string]}
//  7 disableProxy            {"filterInterface": bool}                reply: as enableProxy
//  8 restoreProxy            {"currentPort", "socksPort": integer,    reply: as enableProxy
//                             "info": object, "filterInterface": bool}
//  9 getCurrentProxySetting  {}                                       reply: object, see below
//
// Proxy settings. The desktop keeps one set of proxy settings per session (GNOME and KDE stores alike);
// the helper presents it as the single network service kProxyServiceId. getCurrentProxySetting replies
// {"<service id>": <proxy dictionary>} for what the helper applied last ({} before the first change),
// the shape of the saved settings that restoreProxy takes in "info". A proxy dictionary uses the keys of
// ProxyDictionary. "filterInterface" selects among network services; with the one desktop service it
// changes nothing.
class HelperProtocol final
{
public:
    // The helper's label: its installed file name and the name of its runtime folder.
    static constexpr auto kHelperLabel = "com.fernwick.desktop.proxyconfighelper";
    // The socket's file name inside its folder.
    static constexpr auto kSocketFileName = "helper.sock";
    // Where the installed (root) helper listens: /run/<label>/helper.sock.
    static QString systemSocketPath();
    // Where a helper started by the user listens: $XDG_RUNTIME_DIR/<label>/helper.sock.
    static QString userSocketPath();
    // The application's choice: $FERNWICK_HELPER_SOCKET when set (a helper run in user mode), else the
    // installed helper's socket.
    static QString defaultSocketPath();
    static constexpr auto kSocketPathEnv = "FERNWICK_HELPER_SOCKET";

    // The one network service of the desktop's proxy settings.
    static constexpr auto kProxyServiceId = "desktop";

    // A request line, newline included, may be at most this long; a longer one is refused unread.
    static constexpr qsizetype kMaxRequestBytes = 1024 * 1024;
    // A reply line may be at most this long (a start reply carries the core's start-up output).
    static constexpr qsizetype kMaxReplyBytes = 16 * 1024 * 1024;

    // How long a caller waits for a reply. A start waits for the core's REST interface, which the helper
    // gives up on after kCoreStartGiveUp; the caller allows a little more.
    static constexpr auto kRequestTimeout = std::chrono::seconds(15);
    static constexpr auto kCoreStartGiveUp = std::chrono::seconds(30);
    static constexpr auto kStartMetaTimeout = std::chrono::seconds(40);
};

} // namespace fw
