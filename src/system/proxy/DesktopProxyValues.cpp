/*
 * Reduces a desktop's stored settings to those its mode puts in effect, so leftovers of another
 * mode reach the dictionary neither as a host nor as a port. It depends on the fields alone, and
 * equal values give equal dictionaries.
 */
#include "system/proxy/DesktopProxyValues.h"

#include <QJsonArray>

namespace fw {

ProxyDictionary DesktopProxyValues::toDictionary() const
{
    QJsonObject object{{ProxyDictionary::kExceptionsList, QJsonArray::fromStringList(ignoreHosts)}};
    const auto put = [&](const Endpoint& endpoint, const char* enableKey, const char* hostKey,
                         const char* portKey) {
        // Host and port are both needed: "proxy.lan" with port 0 in manual mode gives flag 0, an
        // empty host and no port member.
        const bool on = mode == Mode::manual && !endpoint.host.isEmpty() && endpoint.port > 0;
        object.insert(QLatin1String(enableKey), on ? 1 : 0);
        object.insert(QLatin1String(hostKey), on ? endpoint.host : QString());
        if (on)
            object.insert(QLatin1String(portKey), endpoint.port);
    };
    put(http, ProxyDictionary::kHTTPEnable, ProxyDictionary::kHTTPProxy, ProxyDictionary::kHTTPPort);
    put(https, ProxyDictionary::kHTTPSEnable, ProxyDictionary::kHTTPSProxy, ProxyDictionary::kHTTPSPort);
    put(socks, ProxyDictionary::kSOCKSEnable, ProxyDictionary::kSOCKSProxy, ProxyDictionary::kSOCKSPort);
    // Automatic mode without a URL counts as off too.
    const bool pac = mode == Mode::automatic && !autoconfigUrl.isEmpty();
    object.insert(QLatin1String(ProxyDictionary::kProxyAutoConfigEnable), pac ? 1 : 0);
    if (pac)
        object.insert(QLatin1String(ProxyDictionary::kProxyAutoConfigURLString), autoconfigUrl);
    return ProxyDictionary(object);
}

} // namespace fw
