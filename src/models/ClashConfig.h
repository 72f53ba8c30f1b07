#pragma once

#include "base/ClashLogLevel.h"
#include "models/ClashProxyMode.h"
#include "models/JsonResult.h"

#include <memory>
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace fw {

// The running core's general settings as its REST interface reports them ("/configs"). Shared by
// reference: the run state holds the current one, and the mode command changes a copy of it.
class ClashConfig final
{
public:
    struct Tun
    {
        bool enable = false;
        QString device;
        QString stack;

        static JsonResult<Tun> decode(const QJsonValue& value);
        QJsonObject toJson() const;
    };

    qint64 port = 0;
    qint64 socksPort = 0;
    qint64 redirPort = 0;
    bool allowLan = false;
    qint64 mixedPort = 0;
    ClashProxyMode mode = ClashProxyMode::rule;
    ClashLogLevel logLevel = ClashLogLevel::info;
    bool sniffing = false;
    bool ipv6 = false;
    Tun tun;
    QString interfaceName;

    // Every one of the eleven keys is required with its exact kind; other keys are ignored.
    static JsonResult<std::shared_ptr<ClashConfig>> decode(const QJsonValue& value);
    static JsonResult<std::shared_ptr<ClashConfig>> fromJson(const QByteArray& body);
    // All eleven keys, "tun" as a nested object, the enumerations as their raw texts.
    QJsonObject toJson() const;

    // An independent copy made through the JSON coding; none if that round trip fails.
    std::shared_ptr<ClashConfig> copy() const;

    // The mixed port serves both protocols when it is open (1 or more).
    qint64 effectiveHttpPort() const { return mixedPort >= 1 ? mixedPort : port; }
    qint64 effectiveSocksPort() const { return mixedPort >= 1 ? mixedPort : socksPort; }
};

} // namespace fw
