#pragma once

#include "system/proxy/DesktopProxyValues.h"

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>

namespace fw {

// KDE's proxy settings: the group "Proxy Settings" of the KConfig file kioslaverc in the user's
// configuration folder. Read by the helper (to save and report what the desktop holds) and by the
// application (to follow changes another program makes); written only by the helper, with kwriteconfig.
class KioslavercFile final
{
public:
    KioslavercFile() = delete;

    static constexpr auto kFileName = "kioslaverc";
    static constexpr auto kGroup = "Proxy Settings";
    // The keys the helper writes.
    static constexpr auto kProxyType = "ProxyType";
    static constexpr auto kHttpProxy = "httpProxy";
    static constexpr auto kHttpsProxy = "httpsProxy";
    static constexpr auto kSocksProxy = "socksProxy";
    static constexpr auto kConfigScript = "Proxy Config Script";
    static constexpr auto kNoProxyFor = "NoProxyFor";
    // A file larger than this is no settings file of KDE's.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // $XDG_CONFIG_HOME/kioslaverc of `environment`, else $HOME/.config/kioslaverc.
    static QString path(const QProcessEnvironment& environment);
    // The entries of the group "Proxy Settings" of a KConfig text, values unescaped; none when the
    // text has no such group.
    static std::optional<QMap<QString, QString>> proxyGroup(const QByteArray& text);
    // The settings those entries describe.
    static DesktopProxyValues values(const QMap<QString, QString>& entries);
    // "http://host port" (KDE's own form) or "http://host:port".
    static DesktopProxyValues::Endpoint endpoint(const QString& entry);
};

} // namespace fw
