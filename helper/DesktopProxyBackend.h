#pragma once

#include "system/proxy/DesktopProxyValues.h"
#include "system/proxy/ProxyDictionary.h"

#include <optional>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

class ToolRunner;

// One desktop store of the session's proxy settings. It turns a proxy dictionary into the tool runs that
// write it, each an argument list whose first element is the tool's name, and reads back what the store
// holds of the keys it writes, so that exactly those values can be put back later.
class DesktopProxyBackend
{
public:
    virtual ~DesktopProxyBackend() = default;

    // The name under which this store's saved values are kept.
    virtual QString storeName() const = 0;
    // The tool that must be installed for this store to exist.
    virtual QString toolName() const = 0;
    // The runs, in order. A run whose tool is missing (an optional notification) is skipped.
    virtual QList<QStringList> commands(const ProxyDictionary& settings) const = 0;

    // What the store holds now of the keys commands() writes, as the store's own texts (a key the store
    // does not hold is null); none when the store cannot be read.
    virtual QCoro::Task<std::optional<QJsonObject>> read(const ToolRunner& tools) const = 0;
    // The runs that put back exactly what read() found.
    virtual QList<QStringList> restoreCommands(const QJsonObject& saved) const = 0;
    // The settings that values read() found stand for.
    virtual DesktopProxyValues values(const QJsonObject& saved) const = 0;

    // Whether `proxy` can be written as an address and port.
    static bool isUsable(const ProxyDictionary::Proxy& proxy)
    {
        return proxy.enabled && !proxy.host.isEmpty() && proxy.port > 0;
    }
};

} // namespace fw
