#pragma once

#include "core/FreePortSet.h"
#include "yaml/YamlNode.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace fw {

// The core's start configuration: a small file that opens the REST interface on a free local port,
// serves the dashboard, takes over the user's proxy ports (moved to free ones where needed) and geo
// settings, and holds one marker rule by which the application recognises that the core still runs
// it. The user's own file is loaded over it through the REST interface once the core is up.
class ClashMetaConfig final
{
public:
    struct Config
    {
        std::optional<QString> externalUI;
        QString externalController = QStringLiteral("127.0.0.1:9090");
        std::optional<QString> secret;
        std::optional<qint64> port;
        std::optional<qint64> socksPort;
        std::optional<qint64> mixedPort;
        std::optional<bool> geodataMode;
        std::optional<std::vector<std::pair<QString, QString>>> geoxUrl;
        QString logLevel;
        QStringList rules;
        // Whether the user's file turns TUN on ("tun": {"enable": true}). Not a key of the start file: the
        // core takes TUN from the user's file once that is loaded, but the helper hands out the network
        // capabilities TUN needs only when it starts the core.
        bool tun = false;

        // The core's keys in the order "external-controller", "external-ui", "mixed-port", "port",
        // "socks-port", "log-level", "geodata-mode", "geox-url", "secret", "rules"; absent optionals
        // are left out.
        YamlNode toYaml() const;
        // None unless "external-controller", "log-level" and "rules" are there with their types.
        static std::optional<Config> fromYaml(const YamlNode& node);

        bool operator==(const Config&) const = default;
    };

    static constexpr qint64 kDefaultMixedPort = 7890;
    static constexpr qint64 kDefaultControllerPort = 9090;
    // The free-port set holds 1 up to this, not up to 65535.
    static constexpr qint64 kHighestFreePort = FreePortSet::kHighest;

    // "FernwickInitConfigQWERTYUIOP" in lower case.
    static QString initConfigMarker();
    // "DOMAIN-KEYWORD,<marker>,REJECT"
    static QString markerRule();

    // The defaults, with a fresh random secret: the REST interface is never left open to every local
    // program when the user's file names no secret.
    static Config defaultConfig();
    // The bundle's dashboard folder ("dashboard/yacd" or "dashboard/xd" by ConfigManager's
    // useYacdDashboard, read once per process), none when the bundle holds no such dashboard.
    static std::optional<QString> dashboardPath();
    static std::optional<QString> dashboardPath(bool useYacd);
    // Takes the controller, a non-empty secret, the proxy ports, the geo settings and whether TUN is on
    // from the user's file; a file that cannot be read leaves `config` as it is.
    static void readUserConfig(const QString& path, Config& config);
    // Moves the ports to free ones, given the helper's comma-separated list of ports in use.
    static void assignPorts(const QString& usedPorts, Config& config);
    static std::optional<qint64> pickFreePort(std::optional<qint64> port, FreePortSet& free);
    static qint64 controllerPort(const Config& config);
    // Writes the configuration (0600) as a new "cacheConfigs/<UUID>.yaml" in the caches folder and
    // removes the start configurations written before it; the path, or empty when writing failed.
    static QString writeConfigFile(const Config& config);

    // 32 random bytes from the system's secure source, as hex.
    static QString generateSecret();
    // "+/-digits" and nothing else (no blanks), within 64 bits.
    static std::optional<qint64> decimalInteger(const QString& text);
};

} // namespace fw
