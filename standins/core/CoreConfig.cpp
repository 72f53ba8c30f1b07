/*
 * Turns YAML configuration text into a CoreConfig, or into the text of the first error that stops
 * it. The parser reads the sections in a fixed order because later ones build on earlier ones:
 * groups take in the nodes of proxy providers, and rules are checked against the finished outbound
 * list and the rule providers. The name index is built last, over the complete list. The main
 * configuration is strict, whereas a provider's node list drops bad entries and a provider file
 * that cannot be read counts as empty.
 */
#include "CoreConfig.h"

#include "yaml/LibYaml.h"
#include "yaml/YamlNode.h"
#include "yaml/YamlScalarSchema.h"

#include <functional>
#include <QDir>
#include <QFile>
#include <QSet>

namespace fw::standin {

namespace {

// Configuration spelling on the left, reported type name on the right. The match is
// case-sensitive, and a type without a row here makes its proxy invalid.
constexpr std::pair<const char*, const char*> kAdapterTypes[] = {
    {"ss", "Shadowsocks"},
    {"ssr", "ShadowsocksR"},
    {"snell", "Snell"},
    {"socks5", "Socks5"},
    {"http", "Http"},
    {"vmess", "Vmess"},
    {"vless", "Vless"},
    {"trojan", "Trojan"},
    {"hysteria", "Hysteria"},
    {"hysteria2", "Hysteria2"},
    {"wireguard", "WireGuard"},
    {"tuic", "Tuic"},
    {"ssh", "Ssh"},
    {"mieru", "Mieru"},
    {"anytls", "AnyTLS"},
    {"direct", "Direct"},
    {"reject", "Reject"},
    {"dns", "Dns"},
};

// As above for groups; a group type without a row fails the whole configuration.
constexpr std::pair<const char*, const char*> kGroupTypes[] = {
    {"select", "Selector"},          {"url-test", "URLTest"}, {"fallback", "Fallback"},
    {"load-balance", "LoadBalance"}, {"relay", "Relay"},
};

// The keys are upper case because splitRule() upper-cases the type before the lookup. Both CIDR
// spellings map to one name. rules() compares against "RuleSet" and "SubRules" from the right
// column, so those two must change together with it.
constexpr std::pair<const char*, const char*> kRuleTypes[] = {
    {"DOMAIN", "Domain"},
    {"DOMAIN-SUFFIX", "DomainSuffix"},
    {"DOMAIN-KEYWORD", "DomainKeyword"},
    {"DOMAIN-REGEX", "DomainRegex"},
    {"DOMAIN-WILDCARD", "DomainWildcard"},
    {"GEOSITE", "GeoSite"},
    {"GEOIP", "GeoIP"},
    {"SRC-GEOIP", "SrcGeoIP"},
    {"IP-ASN", "IPASN"},
    {"SRC-IP-ASN", "SrcIPASN"},
    {"IP-CIDR", "IPCIDR"},
    {"IP-CIDR6", "IPCIDR"},
    {"SRC-IP-CIDR", "SrcIPCIDR"},
    {"IP-SUFFIX", "IPSuffix"},
    {"SRC-IP-SUFFIX", "SrcIPSuffix"},
    {"SRC-PORT", "SrcPort"},
    {"DST-PORT", "DstPort"},
    {"IN-PORT", "InPort"},
    {"IN-USER", "InUser"},
    {"IN-NAME", "InName"},
    {"IN-TYPE", "InType"},
    {"PROCESS-NAME", "Process"},
    {"PROCESS-PATH", "ProcessPath"},
    {"PROCESS-NAME-REGEX", "ProcessNameRegex"},
    {"PROCESS-PATH-REGEX", "ProcessPathRegex"},
    {"RULE-SET", "RuleSet"},
    {"NETWORK", "Network"},
    {"DSCP", "DSCP"},
    {"UID", "Uid"},
    {"SUB-RULE", "SubRules"},
    {"MATCH", "Match"},
    {"AND", "AND"},
    {"OR", "OR"},
    {"NOT", "NOT"},
};

// Outbounds every configuration has; the first two also lead the GLOBAL group.
constexpr std::pair<const char*, const char*> kBuiltIns[] = {
    {"DIRECT", "Direct"}, {"REJECT", "Reject"},         {"REJECT-DROP", "RejectDrop"},
    {"PASS", "Pass"},     {"COMPATIBLE", "Compatible"},
};
// Splits kBuiltIns: entries 0 and 1 open the outbound list, entries 2 to 4 come after the groups.
constexpr int kBuiltInsInGlobal = 2;

// A linear scan is enough for tables this small; none means the key has no row.
template<size_t N>
std::optional<QString> lookUp(const std::pair<const char*, const char*> (&table)[N], const QString& key)
{
    for (const auto& [from, to] : table) {
        if (key == QLatin1String(from))
            return QString::fromLatin1(to);
    }
    return std::nullopt;
}

// Scalars as the core's weakly typed decoding reads them into a text field.
std::optional<QString> scalarText(const YamlNode* node)
{
    if (!node)
        return std::nullopt;
    // The order decides for a scalar that more than one getter would accept: text first, then
    // integer, real and Boolean. A list or mapping that none of them takes gives none, just as an
    // absent node does.
    if (auto text = node->toText())
        return text;
    if (auto integer = node->toInteger())
        return QString::number(*integer);
    if (auto real = node->toDouble())
        return QString::number(*real);
    if (auto boolean = node->toBool())
        return *boolean ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

// Typed reading of settings: a present value of the wrong kind is an unmarshal error, as in the core.
class FieldReader
{
public:
    // Keeps a reference, so the mapping must outlive the reader.
    explicit FieldReader(const YamlNode& map)
        : m_map(map)
    {}

    // As with the other readers, an absent or null value leaves `out` as it was, so defaults are
    // set before the call.
    void integer(const char* key, qint64& out) { read(key, out, &YamlNode::toInteger, "int"); }
    // The core also takes YAML 1.1's yes/no/on/off into a Boolean setting.
    void boolean(const char* key, bool& out) { read(key, out, &YamlScalarSchema::settingBoolean, "bool"); }
    // Wider than the other readers: a number or Boolean is taken as its text, and only a value
    // without any scalar reading is an error.
    void text(const char* key, QString& out)
    {
        const YamlNode* node = m_map.find(QLatin1String(key));
        if (!node || node->isNull())
            return;
        if (auto value = scalarText(node))
            out = *value;
        else
            fail(key, "string");
    }

    // Collected instead of returned, so one message can name several bad fields. Whoever reads
    // fields must look here afterwards.
    QStringList errors;

private:
    template<typename T, typename Getter>
    void read(const char* key, T& out, Getter getter, const char* typeName)
    {
        const YamlNode* node = m_map.find(QLatin1String(key));
        if (!node || node->isNull())
            return;
        // std::invoke lets one template take both a member function of YamlNode and a function
        // that is given the node.
        if (auto value = std::invoke(getter, *node))
            out = *value;
        else
            fail(key, typeName);
    }

    void fail(const char* key, const char* typeName)
    {
        errors.append(QStringLiteral("field %1: cannot unmarshal into %2")
                          .arg(QLatin1String(key), QLatin1String(typeName)));
    }

    const YamlNode& m_map;
};

// With the home directory "/h", "./p/a.yaml" becomes "/h/p/a.yaml". An empty path stays empty;
// joined, it would name the home directory itself.
QString resolvePath(const QString& path, const QString& homeDir)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(homeDir + QLatin1Char('/') + path);
}

// Gives either the entry or an error text. `index` counts from 0 and serves only the messages.
std::variant<ProxyEntry, QString> parseProxy(const YamlNode& node, qsizetype index)
{
    if (!node.isMapping())
        return QStringLiteral("proxy %1: not a mapping").arg(index);
    ProxyEntry entry;
    const auto name = scalarText(node.find(QStringLiteral("name")));
    // An empty name is refused like a missing one, since groups and rules refer to outbounds by
    // name.
    if (!name || name->isEmpty())
        return QStringLiteral("proxy %1: missing name").arg(index);
    entry.name = *name;
    const auto configType = scalarText(node.find(QStringLiteral("type")));
    if (!configType)
        return QStringLiteral("proxy %1: missing type").arg(index);
    const auto type = adapterTypeName(*configType);
    if (!type)
        return QStringLiteral("proxy %1: unsupport proxy type: %2").arg(index).arg(*configType);
    entry.type = *type;
    FieldReader fields(node);
    fields.boolean("udp", entry.udp);
    fields.boolean("xudp", entry.xudp);
    fields.boolean("tfo", entry.tfo);
    fields.boolean("mptcp", entry.mptcp);
    fields.text("interface-name", entry.interfaceName);
    fields.text("dialer-proxy", entry.dialerProxy);
    fields.integer("routing-mark", entry.routingMark);
    // Looser than the fields above: an `enabled` that is not a Boolean counts as off and raises no
    // error.
    if (const YamlNode* smux = node.find(QStringLiteral("smux"))) {
        const YamlNode* enabled = smux->find(QStringLiteral("enabled"));
        entry.smux = enabled && enabled->toBool().value_or(false);
    }
    // Checked once after the reads, so that two bad fields appear in one message, joined by "; ".
    if (!fields.errors.isEmpty())
        return QStringLiteral("proxy %1: %2").arg(index).arg(fields.errors.join(QStringLiteral("; ")));
    return entry;
}

// The lenient counterpart of the loop in Parser::proxies(): an invalid entry or a repeated name is
// skipped and the rest is kept. Of the names A, A, B the first A and B remain. Names are compared
// within this list only.
std::vector<ProxyEntry> parseProxyList(const YamlNode& list, const QString& providerName)
{
    std::vector<ProxyEntry> result;
    result.reserve(list.items().size());
    QSet<QString> seen;
    seen.reserve(qsizetype(list.items().size()));
    for (qsizetype i = 0; i < qsizetype(list.items().size()); ++i) {
        auto parsed = parseProxy(list.items()[size_t(i)], i);
        if (auto* entry = std::get_if<ProxyEntry>(&parsed); entry && !seen.contains(entry->name)) {
            // The name has to be recorded before the entry is moved away in the last step.
            seen.insert(entry->name);
            entry->provider = providerName;
            result.push_back(std::move(*entry));
        }
    }
    return result;
}

// An absent node gives an empty list, and items that are not scalars are left out, so the result
// can be shorter than the YAML list.
QStringList textList(const YamlNode* node)
{
    QStringList list;
    if (!node)
        return list;
    for (const auto& item : node->items()) {
        if (auto text = scalarText(&item))
            list.append(*text);
    }
    return list;
}

struct HealthCheck
{
    QString url;
    // Kept when the provider states no expected status.
    QString expectedStatus = QStringLiteral("*");
};

// Without a health-check section the URL stays empty and the status "*".
HealthCheck healthCheckOf(const YamlNode& node)
{
    HealthCheck check;
    if (const YamlNode* hc = node.find(QStringLiteral("health-check"))) {
        check.url = scalarText(hc->find(QStringLiteral("url"))).value_or(QString());
        check.expectedStatus =
            scalarText(hc->find(QStringLiteral("expected-status"))).value_or(check.expectedStatus);
    }
    return check;
}

// Callers pass an empty text for a missing type, which ends in none and so in their error.
std::optional<QString> vehicleTypeOf(const QString& configType)
{
    if (configType == QLatin1String("http"))
        return QStringLiteral("HTTP");
    if (configType == QLatin1String("file"))
        return QStringLiteral("File");
    if (configType == QLatin1String("inline"))
        return QStringLiteral("Inline");
    return std::nullopt;
}

// A file that cannot be opened or parsed counts as 0 rules, not as an error, so the configuration
// still loads.
qint64 countRules(const QString& path, const QString& format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray content = file.readAll();
    if (format == QLatin1String("TextRule")) {
        qint64 count = 0;
        // "a\n# b\n\nc\n" counts as 2: blank lines and comment lines are left out, also when
        // indented.
        for (const QByteArray& line : content.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !trimmed.startsWith('#'))
                ++count;
        }
        return count;
    }
    const auto parsed = LibYaml::parse(content);
    // The parse result is tested first because the node may be used only after a successful parse.
    if (!parsed || !parsed.node->find(QStringLiteral("payload")))
        return 0;
    return qint64(parsed.node->find(QStringLiteral("payload"))->items().size());
}

// Splits "TYPE,payload,target[,options]"; logic rules carry commas inside their parenthesised payload.
struct RuleParts
{
    QString type;
    QString payload;
    QString target;
};

// "domain,a.com,Proxy,x" gives the type "DOMAIN", the payload "a.com" and the target "Proxy";
// further parts are dropped. None means that a part the type needs is missing.
std::optional<RuleParts> splitRule(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char(','));
    RuleParts rule;
    rule.type = parts.value(0).trimmed().toUpper();
    // The catch-all has no payload, so its target is the second part: "MATCH,DIRECT".
    if (rule.type == QLatin1String("MATCH")) {
        if (parts.size() < 2)
            return std::nullopt;
        rule.target = parts[1].trimmed();
        return rule;
    }
    if (rule.type == QLatin1String("AND") || rule.type == QLatin1String("OR") ||
        rule.type == QLatin1String("NOT")) {
        // "NOT,((UID,0)),DIRECT" has its first comma at 3 and its last ')' at 12, so the payload
        // is the 9 characters "((UID,0))" and the rest is ",DIRECT".
        const qsizetype open = line.indexOf(QLatin1Char(','));
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        // A missing ')' gives -1, which is below `open`, so this test covers it too.
        if (open < 0 || close < open)
            return std::nullopt;
        rule.payload = line.mid(open + 1, close - open).trimmed();
        // Skipping empty parts removes the piece before the comma that follows the ')'; the target
        // is then the first part.
        const QStringList rest = line.mid(close + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (rest.isEmpty())
            return std::nullopt;
        rule.target = rest[0].trimmed();
        return rule;
    }
    // Other types need all three parts; an empty payload between two commas still passes.
    if (parts.size() < 3)
        return std::nullopt;
    rule.payload = parts[1].trimmed();
    rule.target = parts[2].trimmed();
    return rule;
}

// Made for a single run: proxies() moves the collected provider nodes out, and the YAML root is
// held by reference and must outlive the object.
class Parser
{
public:
    Parser(const YamlNode& root, const QString& homeDir)
        : m_root(root)
        , m_homeDir(homeDir)
    {}

    // The order matters. Groups look up providers by name, and rules need both the complete
    // outbound list and the rule providers. After an error `config` is partly filled, and the
    // caller drops it.
    std::optional<QString> run(CoreConfig& config)
    {
        if (auto error = general(config.general))
            return error;
        if (auto error = proxyProviders(config))
            return error;
        if (auto error = proxies(config))
            return error;
        if (auto error = ruleProviders(config))
            return error;
        return rules(config);
    }

private:
    // Fills the settings over their defaults, then checks the ones with a fixed set of values.
    std::optional<QString> general(GeneralSettings& g)
    {
        FieldReader fields(m_root);
        fields.integer("port", g.port);
        fields.integer("socks-port", g.socksPort);
        fields.integer("redir-port", g.redirPort);
        fields.integer("tproxy-port", g.tproxyPort);
        fields.integer("mixed-port", g.mixedPort);
        fields.boolean("allow-lan", g.allowLan);
        fields.text("bind-address", g.bindAddress);
        fields.text("mode", g.mode);
        fields.text("log-level", g.logLevel);
        fields.boolean("ipv6", g.ipv6);
        fields.text("interface-name", g.interfaceName);
        fields.boolean("geodata-mode", g.geodataMode);
        fields.text("external-controller", g.externalController);
        fields.text("secret", g.secret);
        fields.text("external-ui", g.externalUi);
        if (const YamlNode* sniffer = m_root.find(QStringLiteral("sniffer")))
            FieldReader(*sniffer).boolean("enable", g.sniffing);
        if (const YamlNode* tun = m_root.find(QStringLiteral("tun"))) {
            FieldReader tunFields(*tun);
            tunFields.boolean("enable", g.tunEnable);
            tunFields.text("device", g.tunDevice);
            tunFields.text("stack", g.tunStack);
            // The nested reader has a list of its own; joining it here reports tun errors together
            // with the top-level ones.
            fields.errors += tunFields.errors;
        }
        if (const YamlNode* geox = m_root.find(QStringLiteral("geox-url"))) {
            // A value that is not a scalar is kept under its key as an empty text.
            for (const auto& [key, value] : geox->entries())
                g.geoxUrl.emplace_back(key, scalarText(&value).value_or(QString()));
        }
        if (!fields.errors.isEmpty())
            return QStringLiteral("yaml: unmarshal errors: ") + fields.errors.join(QStringLiteral("; "));
        // Lower-casing first makes "Rule" and "rule" the same and stores one spelling.
        g.mode = g.mode.toLower();
        if (g.mode != QLatin1String("rule") && g.mode != QLatin1String("global") &&
            g.mode != QLatin1String("direct"))
            return QStringLiteral("invalid mode: %1").arg(g.mode);
        // The same treatment as the mode: "INFO" is stored as "info", an unknown level is refused.
        g.logLevel = g.logLevel.toLower();
        if (!QStringList{"debug", "info", "warning", "error", "silent"}.contains(g.logLevel))
            return QStringLiteral("invalid log level: %1").arg(g.logLevel);
        // Only the user interface's path is made absolute here; provider paths are resolved where
        // they are read.
        g.externalUi = resolvePath(g.externalUi, m_homeDir);
        return std::nullopt;
    }

    // Runs before proxies(), which needs the provider list for `use` and the nodes gathered here.
    std::optional<QString> proxyProviders(CoreConfig& config)
    {
        const YamlNode* providers = m_root.find(QStringLiteral("proxy-providers"));
        if (!providers)
            return std::nullopt;
        for (const auto& [name, node] : providers->entries()) {
            ProxyProviderEntry provider;
            provider.name = name;
            // Reserved: proxies() adds a provider of that name itself.
            if (name == QLatin1String("default"))
                return QStringLiteral("can not defined a provider called `default`");
            const auto vehicle =
                vehicleTypeOf(scalarText(node.find(QStringLiteral("type"))).value_or(QString()));
            if (!vehicle)
                return QStringLiteral("parse proxy provider %1 error: unsupport vehicle type").arg(name);
            provider.vehicleType = *vehicle;
            const HealthCheck check = healthCheckOf(node);
            provider.testUrl = check.url;
            provider.expectedStatus = check.expectedStatus;
            provider.path =
                resolvePath(scalarText(node.find(QStringLiteral("path"))).value_or(QString()), m_homeDir);
            std::vector<ProxyEntry> nodes;
            // Inline nodes stand in the configuration. The other two kinds, HTTP included, are
            // read from the local path; nothing is fetched here, and a missing file leaves the
            // provider empty.
            if (*vehicle == QLatin1String("Inline")) {
                if (const YamlNode* payload = node.find(QStringLiteral("payload")))
                    nodes = parseProxyList(*payload, name);
            } else {
                nodes = CoreConfig::readProviderFile(provider.path, name);
            }
            provider.proxies.reserve(qsizetype(nodes.size()));
            // The provider keeps only names, while the full entries wait in m_providerNodes for
            // proxies(). The name is copied before the move empties the entry.
            for (auto& entry : nodes) {
                provider.proxies.append(entry.name);
                m_providerNodes.push_back(std::move(entry));
            }
            config.proxyProviders.push_back(std::move(provider));
        }
        return std::nullopt;
    }

    // Builds the final outbound list from proxies, groups, built-ins and provider nodes, then adds
    // the provider "default". Any error returns before the list is touched.
    std::optional<QString> proxies(CoreConfig& config)
    {
        std::vector<ProxyEntry> user;
        QSet<QString> names;
        // Starting with the built-in names makes a proxy or group called "DIRECT" a duplicate.
        // GLOBAL is absent, so a configuration may define its own.
        for (const auto& [name, type] : kBuiltIns)
            names.insert(QLatin1String(name));
        if (const YamlNode* list = m_root.find(QStringLiteral("proxies"))) {
            user.reserve(list->items().size());
            names.reserve(qsizetype(list->items().size() + std::size(kBuiltIns)));
            for (qsizetype i = 0; i < qsizetype(list->items().size()); ++i) {
                // One bad entry fails the whole configuration here, unlike in a provider's list.
                auto parsed = parseProxy(list->items()[size_t(i)], i);
                if (auto* error = std::get_if<QString>(&parsed))
                    return *error;
                auto& entry = std::get<ProxyEntry>(parsed);
                if (names.contains(entry.name))
                    return QStringLiteral("proxy %1 is the duplicate name").arg(entry.name);
                names.insert(entry.name);
                user.push_back(std::move(entry));
            }
        }

        std::vector<ProxyEntry> groups;
        if (const YamlNode* list = m_root.find(QStringLiteral("proxy-groups"))) {
            for (qsizetype i = 0; i < qsizetype(list->items().size()); ++i) {
                // `user` is complete and not yet moved from, which group() relies on for the
                // include-all settings.
                auto parsed = group(list->items()[size_t(i)], i, config, user);
                if (auto* error = std::get_if<QString>(&parsed))
                    return *error;
                auto& entry = std::get<ProxyEntry>(parsed);
                // Groups share the set with proxies, so a group cannot reuse a proxy's name
                // either.
                if (names.contains(entry.name))
                    return QStringLiteral("proxy group %1: the duplicate name").arg(entry.name);
                names.insert(entry.name);
                groups.push_back(std::move(entry));
            }
        }
        // Provider nodes have a separate set: they are valid members, but sharing a name with a
        // proxy or group is not a duplicate. Members are checked after the last group is read, so
        // a group may list one that is defined further down.
        const QSet<QString> providerNodes = providerNodeNames();
        for (qsizetype i = 0; i < qsizetype(groups.size()); ++i) {
            for (const QString& member : groups[size_t(i)].members) {
                if (!names.contains(member) && !providerNodes.contains(member))
                    return QStringLiteral("proxy group[%1]: '%2' not found").arg(i).arg(member);
            }
        }
        if (auto loop = findLoop(groups))
            return QStringLiteral("loop is detected in ProxyGroup, please check following ProxyGroups: [%1]")
                .arg(*loop);

        // Takes an index into kBuiltIns, because the built-ins are added in two portions.
        auto builtIn = [](int i) {
            ProxyEntry entry;
            entry.name = QLatin1String(kBuiltIns[i].first);
            entry.type = QLatin1String(kBuiltIns[i].second);
            entry.udp = true;
            return entry;
        };
        // Thousands of entries: the list is made once at its size (GLOBAL included), not grown step by step.
        const size_t count = std::size(kBuiltIns) + user.size() + groups.size() + m_providerNodes.size();
        config.proxies.reserve(count + 1);
        // With a proxy A and a group G, GLOBAL gets DIRECT, REJECT, A, G. The list itself
        // continues with REJECT-DROP, PASS, COMPATIBLE, the provider nodes and, if it was not
        // configured, GLOBAL.
        QStringList globalMembers;
        globalMembers.reserve(qsizetype(kBuiltInsInGlobal + user.size() + groups.size()));
        for (int i = 0; i < kBuiltInsInGlobal; ++i) {
            config.proxies.push_back(builtIn(i));
            globalMembers.append(config.proxies.back().name);
        }
        bool hasGlobal = false;
        // Proxies come before groups, whatever the order of the two sections in the YAML.
        for (auto* part : {&user, &groups}) {
            for (auto& entry : *part) {
                // A configured GLOBAL suppresses the generated one and is kept out of the member
                // list, so it is not counted as its own member. Both tests need the name and so
                // come before the move.
                hasGlobal = hasGlobal || entry.name == QLatin1String("GLOBAL");
                if (entry.name != QLatin1String("GLOBAL"))
                    globalMembers.append(entry.name);
                config.proxies.push_back(std::move(entry));
            }
        }
        for (int i = kBuiltInsInGlobal; i < int(std::size(kBuiltIns)); ++i)
            config.proxies.push_back(builtIn(i));
        // Placed after the configured entries: the index keeps the first of a name, so a proxy or
        // group wins over a provider node that shares its name.
        for (auto& entry : m_providerNodes)
            config.proxies.push_back(std::move(entry));
        // The generated group offers proxies and groups, but no provider nodes directly.
        if (!hasGlobal) {
            ProxyEntry global;
            global.name = QStringLiteral("GLOBAL");
            global.type = QStringLiteral("Selector");
            global.udp = true;
            global.isGroup = true;
            global.members = globalMembers;
            config.proxies.push_back(std::move(global));
        }

        ProxyProviderEntry compatible;
        compatible.name = QStringLiteral("default");
        compatible.vehicleType = QStringLiteral("Compatible");
        compatible.proxies = globalMembers;
        // Added at the front only now, after the groups were read. Otherwise include-all-providers
        // would take in "default" and with it the names of groups.
        config.proxyProviders.insert(config.proxyProviders.begin(), std::move(compatible));
        return std::nullopt;
    }

    // Names only, for the member check; the entries stay in place until they are moved into the
    // list.
    QSet<QString> providerNodeNames()
    {
        QSet<QString> set;
        for (const auto& entry : m_providerNodes)
            set.insert(entry.name);
        return set;
    }

    // Reads one group and expands its settings into a flat member list. Whether the listed names
    // exist is left to proxies(), which knows the later groups too.
    std::variant<ProxyEntry, QString> group(const YamlNode& node, qsizetype index, const CoreConfig& config,
                                            const std::vector<ProxyEntry>& user)
    {
        if (!node.isMapping())
            return QStringLiteral("proxy group[%1]: not a mapping").arg(index);
        ProxyEntry entry;
        entry.isGroup = true;
        entry.udp = true;
        entry.name = scalarText(node.find(QStringLiteral("name"))).value_or(QString());
        if (entry.name.isEmpty())
            return QStringLiteral("proxy group[%1]: missing name").arg(index);
        const QString configType = scalarText(node.find(QStringLiteral("type"))).value_or(QString());
        const auto type = lookUp(kGroupTypes, configType);
        if (!type)
            return QStringLiteral("proxy group[%1]: %2: unsupported group type").arg(index).arg(entry.name);
        entry.type = *type;
        FieldReader fields(node);
        fields.boolean("hidden", entry.hidden);
        fields.text("icon", entry.icon);
        fields.text("url", entry.testUrl);
        // Set before the read, which leaves it alone when the field is absent.
        entry.expectedStatus = QStringLiteral("*");
        fields.text("expected-status", entry.expectedStatus);
        bool includeAll = false;
        bool includeAllProxies = false;
        bool includeAllProviders = false;
        fields.boolean("include-all", includeAll);
        fields.boolean("include-all-proxies", includeAllProxies);
        fields.boolean("include-all-providers", includeAllProviders);
        if (!fields.errors.isEmpty())
            return QStringLiteral("proxy group[%1]: %2")
                .arg(index)
                .arg(fields.errors.join(QStringLiteral("; ")));

        const YamlNode* proxiesNode = node.find(QStringLiteral("proxies"));
        const YamlNode* useNode = node.find(QStringLiteral("use"));
        // Presence is what counts: an empty `proxies` list passes and ends up with the placeholder
        // member below.
        if (!proxiesNode && !useNode && !includeAll && !includeAllProxies && !includeAllProviders)
            return QStringLiteral("proxy group[%1]: %2: `use` or `proxies` missing")
                .arg(index)
                .arg(entry.name);
        // The members' order is fixed: listed names first, then the included proxies, then the
        // providers' nodes.
        entry.members = textList(proxiesNode);
        if (includeAll || includeAllProxies) {
            // `user` holds plain proxies only, so including all does not draw in other groups.
            for (const auto& proxy : user)
                entry.members.append(proxy.name);
        }
        QStringList uses = textList(useNode);
        // Adds the configured providers to those named by `use`; one that appears twice does no
        // harm, as duplicate members are removed below.
        if (includeAll || includeAllProviders) {
            for (const auto& provider : config.proxyProviders)
                uses.append(provider.name);
        }
        // Replaces each provider by the names of its nodes; an unknown provider fails the
        // configuration.
        for (const QString& use : uses) {
            const ProxyProviderEntry* provider = nullptr;
            for (const auto& candidate : config.proxyProviders) {
                if (candidate.name == use)
                    provider = &candidate;
            }
            if (!provider)
                return QStringLiteral("proxy group[%1]: %2: '%3' not found").arg(index).arg(entry.name, use);
            entry.members += provider->proxies;
        }
        // The first occurrence stays: A, B followed by A, C gives A, B, C.
        entry.members.removeDuplicates();
        // A group left without members still answers, with the placeholder outbound.
        if (entry.members.isEmpty())
            entry.members.append(QStringLiteral("COMPATIBLE"));
        return entry;
    }

    // Depth-first walk over the groups. With G1 listing G2 and G2 listing G1, the walk meets G1
    // again while it is still open and reports "G1 G2". Groups that merely lead to the loop are in
    // the text too: if A lists B, and B and C list each other, it reads "A B C".
    static std::optional<QString> findLoop(const std::vector<ProxyEntry>& groups)
    {
        // Points into `groups`, which must not change during the walk.
        QHash<QString, const ProxyEntry*> byName;
        for (const auto& g : groups)
            byName.insert(g.name, &g);
        QHash<QString, int> state; // 1 visiting, 2 done
        QStringList path;
        std::function<bool(const QString&)> visit = [&](const QString& name) {
            const ProxyEntry* g = byName.value(name);
            // A name that is not a group is a plain outbound, where the walk ends.
            if (!g)
                return false;
            // A finished group is known to lead to no loop; skipping it means that a group shared
            // by many others is walked once.
            if (state.value(name) == 2)
                return false;
            // Still open means that this name is already on the current path, which closes the
            // loop.
            if (state.value(name) == 1)
                return true;
            state.insert(name, 1);
            path.append(name);
            for (const QString& member : g->members) {
                // Returns without shortening `path`, since the caller builds the message from it.
                if (visit(member))
                    return true;
            }
            path.removeLast();
            state.insert(name, 2);
            return false;
        };
        // Starts from each group, because a loop need not be reachable from the first one.
        for (const auto& g : groups) {
            if (visit(g.name))
                return path.join(QLatin1Char(' '));
        }
        return std::nullopt;
    }

    // Must run before rules(), which looks these providers up and copies their rule counts.
    std::optional<QString> ruleProviders(CoreConfig& config)
    {
        const YamlNode* providers = m_root.find(QStringLiteral("rule-providers"));
        if (!providers)
            return std::nullopt;
        for (const auto& [name, node] : providers->entries()) {
            RuleProviderEntry provider;
            provider.name = name;
            const QString behavior = scalarText(node.find(QStringLiteral("behavior"))).value_or(QString());
            if (behavior == QLatin1String("domain"))
                provider.behavior = QStringLiteral("Domain");
            else if (behavior == QLatin1String("ipcidr"))
                provider.behavior = QStringLiteral("IPCIDR");
            else if (behavior == QLatin1String("classical"))
                provider.behavior = QStringLiteral("Classical");
            else
                return QStringLiteral("parse rule provider %1 error: unsupported behavior type: %2")
                    .arg(name, behavior);
            const QString format =
                scalarText(node.find(QStringLiteral("format"))).value_or(QStringLiteral("yaml"));
            // A missing format means YAML, and an unknown one is treated the same without an
            // error, unlike an unknown behavior.
            provider.format = format == QLatin1String("text")  ? QStringLiteral("TextRule")
                              : format == QLatin1String("mrs") ? QStringLiteral("MrsRule")
                                                               : QStringLiteral("YamlRule");
            const auto vehicle =
                vehicleTypeOf(scalarText(node.find(QStringLiteral("type"))).value_or(QString()));
            if (!vehicle)
                return QStringLiteral("parse rule provider %1 error: unsupport vehicle type").arg(name);
            provider.vehicleType = *vehicle;
            // Inline rules are counted from the configuration, others from the file, where the
            // format set above decides how it is counted.
            if (*vehicle == QLatin1String("Inline"))
                provider.ruleCount = textList(node.find(QStringLiteral("payload"))).size();
            else
                provider.ruleCount = countRules(
                    resolvePath(scalarText(node.find(QStringLiteral("path"))).value_or(QString()), m_homeDir),
                    provider.format);
            config.ruleProviders.push_back(std::move(provider));
        }
        return std::nullopt;
    }

    // Checks each rule and stops at the first bad one; the index in the messages counts from 0.
    std::optional<QString> rules(CoreConfig& config)
    {
        const QStringList lines = textList(m_root.find(QStringLiteral("rules")));
        QSet<QString> targets;
        // Taken from the finished list, so built-ins, groups, provider nodes and GLOBAL are valid
        // targets.
        for (const auto& entry : config.proxies)
            targets.insert(entry.name);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const auto parts = splitRule(line);
            if (!parts)
                return QStringLiteral("rules[%1] [%2] error: format invalid").arg(i).arg(line);
            const auto type = ruleTypeName(parts->type);
            if (!type)
                return QStringLiteral("rules[%1] [%2] error: unsupported rule type: %3")
                    .arg(i)
                    .arg(line, parts->type);
            // The size stays -1 for rules that do not refer to a rule set.
            RuleEntry rule{*type, parts->payload, parts->target, -1};
            if (*type == QLatin1String("RuleSet")) {
                // Found by the linear lookup, which needs no index; buildIndex() has not run yet.
                const RuleProviderEntry* provider = config.ruleProvider(parts->payload);
                if (!provider)
                    return QStringLiteral("rules[%1] [%2] error: rule set [%3] not found")
                        .arg(i)
                        .arg(line, parts->payload);
                rule.size = provider->ruleCount;
            }
            // The third part of a sub-rule is not looked up among the outbounds.
            if (*type != QLatin1String("SubRules") && !targets.contains(parts->target))
                return QStringLiteral("rules[%1] [%2] error: proxy [%3] not found")
                    .arg(i)
                    .arg(line, parts->target);
            config.rules.push_back(std::move(rule));
        }
        return std::nullopt;
    }

    const YamlNode& m_root;
    const QString m_homeDir;
    // Filled by proxyProviders() and emptied by proxies(); it holds the nodes of the providers in
    // the order these were read.
    std::vector<ProxyEntry> m_providerNodes;
};

} // namespace

std::optional<QString> adapterTypeName(const QString& configType)
{
    return lookUp(kAdapterTypes, configType);
}

std::optional<QString> ruleTypeName(const QString& configType)
{
    return lookUp(kRuleTypes, configType);
}

// Works through the index, so it is valid only after buildIndex() and while `proxies` is
// unchanged. The pointer refers into the vector; null means there is no such name.
const ProxyEntry* CoreConfig::proxy(const QString& name) const
{
    const auto it = m_index.constFind(name);
    return it == m_index.cend() ? nullptr : &proxies[size_t(*it)];
}

// Searches the vector directly; the pointer is lost when the vector grows.
const ProxyProviderEntry* CoreConfig::proxyProvider(const QString& name) const
{
    for (const auto& provider : proxyProviders) {
        if (provider.name == name)
            return &provider;
    }
    return nullptr;
}

const RuleProviderEntry* CoreConfig::ruleProvider(const QString& name) const
{
    for (const auto& provider : ruleProviders) {
        if (provider.name == name)
            return &provider;
    }
    return nullptr;
}

void CoreConfig::buildIndex()
{
    // From the back, so that the first entry of a name is the one that stays.
    m_index.clear();
    m_index.reserve(qsizetype(proxies.size()));
    // insert() overwrites: for the names A, B, A the key A is first set to 2 and then to 0.
    for (qsizetype i = qsizetype(proxies.size()) - 1; i >= 0; --i)
        m_index.insert(proxies[size_t(i)].name, i);
}

// A missing or malformed file gives no nodes instead of an error, so a provider without its file
// does not stop the configuration.
std::vector<ProxyEntry> CoreConfig::readProviderFile(const QString& path, const QString& providerName)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const auto parsed = LibYaml::parse(file.readAll());
    if (!parsed || !parsed.node->find(QStringLiteral("proxies")))
        return {};
    return parseProxyList(*parsed.node->find(QStringLiteral("proxies")), providerName);
}

std::variant<CoreConfig, QString> CoreConfig::parse(const QByteArray& yaml, const QString& homeDir)
{
    auto parsed = LibYaml::parse(yaml);
    if (!parsed)
        return QStringLiteral("yaml: ") + parsed.error.describe();
    // An empty document becomes an empty mapping, which leaves the defaults in force. `root` is a
    // local value because the parser refers to it during the run.
    const YamlNode root = parsed.node->isNull() ? YamlNode::mapping() : std::move(*parsed.node);
    if (!root.isMapping())
        return QStringLiteral("yaml: unmarshal errors: the configuration is not a mapping");
    CoreConfig config;
    if (auto error = Parser(root, homeDir).run(config))
        return *error;
    // Last, once the list is final: the index stores positions in it.
    config.buildIndex();
    return config;
}

// Adds the file errors to those of parse().
std::variant<CoreConfig, QString> CoreConfig::parseFile(const QString& path, const QString& homeDir)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("open %1: %2").arg(path, file.errorString().toLower());
    const QByteArray content = file.readAll();
    // A file of zero bytes is refused here, although parse() itself takes an empty document as a
    // configuration of defaults.
    if (content.isEmpty())
        return QStringLiteral("configuration file %1 is empty").arg(path);
    return parse(content, homeDir);
}

} // namespace fw::standin
