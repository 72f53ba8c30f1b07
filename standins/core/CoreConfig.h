#pragma once

#include <optional>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <variant>
#include <vector>

namespace fw {
class YamlNode;
}

namespace fw::standin {

// What the core's "/configs" reports and PATCH changes.
struct GeneralSettings
{
    qint64 port = 0;
    qint64 socksPort = 0;
    qint64 redirPort = 0;
    qint64 tproxyPort = 0;
    qint64 mixedPort = 0;
    bool allowLan = false;
    QString bindAddress = QStringLiteral("*");
    QString mode = QStringLiteral("rule");
    QString logLevel = QStringLiteral("info");
    bool ipv6 = true;
    QString interfaceName;
    bool sniffing = false;
    bool geodataMode = false;
    bool tunEnable = false;
    QString tunDevice;
    QString tunStack = QStringLiteral("gVisor");
    QString externalController;
    QString secret;
    QString externalUi;
    std::vector<std::pair<QString, QString>> geoxUrl;
};

// One proxy, built-in outbound or proxy group, in the shape the core reports.
struct ProxyEntry
{
    QString name;
    // The core's adapter type: "Shadowsocks", "Direct", "Selector", ...
    QString type;
    bool udp = false;
    bool xudp = false;
    bool tfo = false;
    bool mptcp = false;
    bool smux = false;
    QString interfaceName;
    QString dialerProxy;
    qint64 routingMark = 0;
    // Groups only.
    bool isGroup = false;
    QStringList members;
    bool hidden = false;
    QString icon;
    QString testUrl;
    QString expectedStatus;
    // The proxy provider that holds this node, empty for top-level entries.
    QString provider;
};

struct ProxyProviderEntry
{
    QString name;
    // "HTTP", "File", "Inline" or "Compatible".
    QString vehicleType;
    QStringList proxies;
    QString testUrl;
    QString expectedStatus = QStringLiteral("*");
    // Where a File or HTTP provider keeps its proxies, relative paths below the home folder resolved.
    QString path;
};

struct RuleProviderEntry
{
    QString name;
    QString behavior;
    QString format;
    QString vehicleType;
    qint64 ruleCount = 0;
};

struct RuleEntry
{
    QString type;
    QString payload;
    QString proxy;
    qint64 size = -1;
};

// A configuration file as the core understands it: general settings, every proxy and group (in the
// order the GLOBAL group lists them, then the entries it does not list), providers and rules.
struct CoreConfig
{
    GeneralSettings general;
    std::vector<ProxyEntry> proxies;
    std::vector<ProxyProviderEntry> proxyProviders;
    std::vector<RuleProviderEntry> ruleProviders;
    std::vector<RuleEntry> rules;

    const ProxyEntry* proxy(const QString& name) const;
    const ProxyProviderEntry* proxyProvider(const QString& name) const;
    const RuleProviderEntry* ruleProvider(const QString& name) const;

    // The parsed configuration, or the parser's message. `homeDir` resolves providers' relative paths.
    static std::variant<CoreConfig, QString> parse(const QByteArray& yaml, const QString& homeDir);
    static std::variant<CoreConfig, QString> parseFile(const QString& path, const QString& homeDir);

    // Proxies of a File or HTTP provider's local copy; an unreadable copy holds none.
    static std::vector<ProxyEntry> readProviderFile(const QString& path, const QString& providerName);

private:
    void buildIndex();
    QHash<QString, qsizetype> m_index;
};

// The core's JSON name for a proxy protocol of the configuration file ("ss" -> "Shadowsocks"), none for
// a protocol it does not know.
std::optional<QString> adapterTypeName(const QString& configType);
// The core's CamelCase name of a rule type ("DOMAIN-SUFFIX" -> "DomainSuffix"), none when unknown.
std::optional<QString> ruleTypeName(const QString& configType);

} // namespace fw::standin
