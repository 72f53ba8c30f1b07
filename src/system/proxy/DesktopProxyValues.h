#pragma once

#include "system/proxy/ProxyDictionary.h"

#include <QString>
#include <QStringList>

namespace fw {

// A desktop's own proxy settings in the terms GNOME (org.gnome.system.proxy) and KDE (kioslaverc) share:
// a mode, an address per protocol, a PAC URL and a bypass list. Both the helper, which reads them to save
// and answer them, and the application, which watches them, turn them into a proxy dictionary here.
struct DesktopProxyValues
{
    enum class Mode
    {
        none,
        manual,
        automatic,
    };

    struct Endpoint
    {
        QString host;
        qint64 port = 0;

        bool operator==(const Endpoint&) const = default;
    };

    Mode mode = Mode::none;
    Endpoint http;
    Endpoint https;
    Endpoint socks;
    QString autoconfigUrl;
    QStringList ignoreHosts;

    // Only what is in effect: addresses while the mode is manual (an address kept under another mode
    // sends no traffic anywhere), the PAC URL while it is automatic.
    ProxyDictionary toDictionary() const;

    bool operator==(const DesktopProxyValues&) const = default;
};

} // namespace fw
