#pragma once

#include "system/ProxyDictionary.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

// One desktop store of the session's proxy settings. It turns a proxy dictionary into the tool runs that
// write it, each an argument list whose first element is the tool's name.
class DesktopProxyBackend
{
public:
    virtual ~DesktopProxyBackend() = default;

    // The tool that must be installed for this store to exist.
    virtual QString toolName() const = 0;
    // The runs, in order. A run whose tool is missing (an optional notification) is skipped.
    virtual QList<QStringList> commands(const ProxyDictionary& settings) const = 0;

    // Whether `proxy` can be written as an address and port.
    static bool isUsable(const ProxyDictionary::Proxy& proxy)
    {
        return proxy.enabled && !proxy.host.isEmpty() && proxy.port > 0;
    }
};

} // namespace fw
