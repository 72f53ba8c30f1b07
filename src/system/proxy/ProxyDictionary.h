#pragma once

#include <optional>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace fw {

// The proxy settings of one network service in the saved-settings format: a JSON object with the
// system's proxy keys (below). The helper applies and records it, getCurrentProxySetting reports it, and
// restoreProxy takes one per service. Reading is lenient: an enable flag may be a number or a Boolean,
// and an absent member counts as off, empty or 0.
class ProxyDictionary final
{
public:
    static constexpr auto kHTTPEnable = "HTTPEnable";
    static constexpr auto kHTTPProxy = "HTTPProxy";
    static constexpr auto kHTTPPort = "HTTPPort";
    static constexpr auto kHTTPSEnable = "HTTPSEnable";
    static constexpr auto kHTTPSProxy = "HTTPSProxy";
    static constexpr auto kHTTPSPort = "HTTPSPort";
    static constexpr auto kSOCKSEnable = "SOCKSEnable";
    static constexpr auto kSOCKSProxy = "SOCKSProxy";
    static constexpr auto kSOCKSPort = "SOCKSPort";
    static constexpr auto kExcludeSimpleHostnames = "ExcludeSimpleHostnames";
    static constexpr auto kProxyAutoConfigEnable = "ProxyAutoConfigEnable";
    static constexpr auto kProxyAutoConfigURLString = "ProxyAutoConfigURLString";
    static constexpr auto kExceptionsList = "ExceptionsList";

    // The address every enabled entry points at.
    static constexpr auto kLoopbackHost = "127.0.0.1";

    struct Proxy
    {
        bool enabled = false;
        QString host;
        qint64 port = 0;

        bool operator==(const Proxy&) const = default;
    };

    ProxyDictionary() = default;
    explicit ProxyDictionary(QJsonObject object);

    // HTTP and HTTPS at 127.0.0.1 on `port`, SOCKS on `socksPort`, the bypass list, and the PAC URL when
    // one is given and not empty.
    static ProxyDictionary enabled(qint64 port, qint64 socksPort, const std::optional<QString>& pac,
                                   const QStringList& ignoreList);
    // Everything off: empty hosts, no ports, no PAC, an empty bypass list.
    static ProxyDictionary disabled();

    const QJsonObject& toJson() const { return m_object; }

    Proxy http() const;
    Proxy https() const;
    Proxy socks() const;
    // The PAC URL when automatic configuration is on and a URL is set.
    std::optional<QString> pacUrl() const;
    QStringList exceptions() const;
    // Whether any proxy is switched on, automatic configuration included.
    bool isActive() const;

    // Whether some enabled entry sends traffic to this machine's `port` (HTTP, HTTPS) or `socksPort`
    // (SOCKS): such settings are the application's own and never worth restoring.
    bool pointsAtApplication(qint64 port, qint64 socksPort) const;
    // Whether `host` names this machine ("localhost" or a loopback address), where the core listens.
    static bool isLoopbackHost(const QString& host);

    // Whether every known member has a kind and value the desktop stores can take: hosts and list
    // entries without control characters, ports from 0 to 65535.
    bool isWellFormed() const;

    bool operator==(const ProxyDictionary&) const = default;

private:
    Proxy proxy(const char* enableKey, const char* hostKey, const char* portKey) const;

    QJsonObject m_object;
};

} // namespace fw
