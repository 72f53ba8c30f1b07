/*
 * Builds the small YAML configuration the core is started on and writes it to disk. A Config
 * begins with defaultConfig(), is overlaid by readUserConfig() with the few settings taken from
 * the user's file, has its ports moved by assignPorts(), and is turned into a file by
 * writeConfigFile(). The order matters: the overlay keeps a default wherever the user's file gives
 * no usable value, and ports can be moved only once the wanted ones are known. The functions are
 * static and pass their state along in the Config; what outlasts a run is the cache folder, where
 * a successful write clears out its predecessors.
 */
#include "core/ClashMetaConfig.h"

#include "base/ClashLogLevel.h"
#include "base/Paths.h"
#include "base/StrictUtf8.h"
#include "config/ConfigManager.h"
#include "yaml/LibYaml.h"
#include "yaml/YamlScalarSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUuid>

namespace fw {

namespace {

constexpr auto kExternalController = "external-controller";
constexpr auto kExternalUI = "external-ui";
constexpr auto kMixedPort = "mixed-port";
constexpr auto kPort = "port";
constexpr auto kSocksPort = "socks-port";
constexpr auto kLogLevel = "log-level";
constexpr auto kGeodataMode = "geodata-mode";
constexpr auto kGeoxUrl = "geox-url";
constexpr auto kSecret = "secret";
constexpr auto kRules = "rules";
constexpr auto kTun = "tun";
constexpr auto kTunEnable = "enable";

constexpr auto kCacheConfigsFolder = "cacheConfigs";
constexpr int kSecretBytes = 32;
// Start configurations are a few hundred bytes; larger files in the folder are downloads.
constexpr qint64 kStartConfigMaxBytes = 64 * 1024;

QString key(const char* k)
{
    return QLatin1String(k);
}

// A missing key and a value that toInteger() gives nothing for look the same to the caller: both
// come back as none.
std::optional<qint64> integerValue(const YamlNode& map, const char* name)
{
    const YamlNode* node = map.find(key(name));
    return node ? node->toInteger() : std::nullopt;
}

// Start configurations written earlier, recognised by the marker rule only they carry.
void removeEarlierStartConfigs(const QString& folder, const QString& keep)
{
    const QByteArray marker = ClashMetaConfig::initConfigMarker().toUtf8();
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.yaml")}, QDir::Files);
    for (const QFileInfo& info : files) {
        // The new file carries the marker too, so this comparison alone saves it. The path in keep
        // must be spelled just as absoluteFilePath() gives it. The size test comes before the
        // open, so that large downloads are not read into memory.
        if (info.absoluteFilePath() == keep || info.size() > kStartConfigMaxBytes)
            continue;
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(marker)) {
            file.close();
            file.remove();
        }
    }
}

} // namespace

YamlNode ClashMetaConfig::Config::toYaml() const
{
    YamlNode node = YamlNode::mapping();
    node.set(key(kExternalController), YamlNode::text(externalController));
    if (externalUI)
        node.set(key(kExternalUI), YamlNode::text(*externalUI));
    if (mixedPort)
        node.set(key(kMixedPort), YamlNode::integer(*mixedPort));
    if (port)
        node.set(key(kPort), YamlNode::integer(*port));
    if (socksPort)
        node.set(key(kSocksPort), YamlNode::integer(*socksPort));
    node.set(key(kLogLevel), YamlNode::text(logLevel));
    if (geodataMode)
        node.set(key(kGeodataMode), YamlNode::boolean(*geodataMode));
    if (geoxUrl) {
        YamlNode urls = YamlNode::mapping();
        for (const auto& [name, url] : *geoxUrl)
            urls.set(name, YamlNode::text(url));
        node.set(key(kGeoxUrl), std::move(urls));
    }
    if (secret)
        node.set(key(kSecret), YamlNode::text(*secret));
    // The rules are written even when the list is empty, because fromYaml() refuses a mapping
    // without them.
    YamlNode list = YamlNode::sequence();
    for (const QString& rule : rules)
        list.items().push_back(YamlNode::text(rule));
    node.set(key(kRules), std::move(list));
    return node;
}

// Reads back what toYaml() writes. One value of the wrong type rejects the whole node instead of
// being skipped. The tun flag is not in the file, so it comes back false and a Config that had it
// set does not compare equal after the round trip.
std::optional<ClashMetaConfig::Config> ClashMetaConfig::Config::fromYaml(const YamlNode& node)
{
    const YamlNode* controller = node.find(key(kExternalController));
    const YamlNode* level = node.find(key(kLogLevel));
    const YamlNode* rules = node.find(key(kRules));
    if (!controller || !controller->isText() || !level || !level->isText() || !rules || !rules->isSequence())
        return std::nullopt;
    Config config;
    config.externalController = *controller->toText();
    config.logLevel = *level->toText();
    for (const YamlNode& rule : rules->items()) {
        if (!rule.isText())
            return std::nullopt;
        config.rules.append(*rule.toText());
    }
    // Gives true when the key is absent or its value converts, false only when the value is there
    // with another type. The getter is a pointer to a member function, so one lambda serves text,
    // integers and booleans.
    auto optionalOf = [&](const char* name, auto getter, auto& out) {
        const YamlNode* value = node.find(key(name));
        if (!value)
            return true;
        out = (value->*getter)();
        return out.has_value();
    };
    if (!optionalOf(kExternalUI, &YamlNode::toText, config.externalUI) ||
        !optionalOf(kMixedPort, &YamlNode::toInteger, config.mixedPort) ||
        !optionalOf(kPort, &YamlNode::toInteger, config.port) ||
        !optionalOf(kSocksPort, &YamlNode::toInteger, config.socksPort) ||
        !optionalOf(kGeodataMode, &YamlNode::toBool, config.geodataMode) ||
        !optionalOf(kSecret, &YamlNode::toText, config.secret))
        return std::nullopt;
    if (const YamlNode* urls = node.find(key(kGeoxUrl))) {
        if (!urls->isMapping())
            return std::nullopt;
        std::vector<std::pair<QString, QString>> entries;
        for (const auto& [name, url] : urls->entries()) {
            if (!url.isText())
                return std::nullopt;
            entries.emplace_back(name, *url.toText());
        }
        config.geoxUrl = std::move(entries);
    }
    return config;
}

// The rule that is written and the search for earlier files both take the marker from here, and
// that search compares bytes, case included. If the text changes, files written with the former
// one are no longer recognised.
QString ClashMetaConfig::initConfigMarker()
{
    static const QString marker = QStringLiteral("FernwickInitConfigQWERTYUIOP").toLower();
    return marker;
}

QString ClashMetaConfig::markerRule()
{
    return QStringLiteral("DOMAIN-KEYWORD,") + initConfigMarker() + QStringLiteral(",REJECT");
}

QString ClashMetaConfig::generateSecret()
{
    // The bytes may start uninitialized because the fill covers them all: 32 / 4 = 8 words.
    // kSecretBytes must stay a multiple of four; 30 would give 7 words and leave the last two
    // bytes unset. The hex text is 64 characters long.
    QByteArray bytes(kSecretBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          kSecretBytes / sizeof(quint32));
    return QString::fromLatin1(bytes.toHex());
}

// The controller address keeps the initializer of its member, and the proxy ports stay unset: the
// fallback mixed port comes from readUserConfig(). Each call draws a new secret, so two results
// differ.
ClashMetaConfig::Config ClashMetaConfig::defaultConfig()
{
    Config config;
    config.externalUI = dashboardPath();
    config.secret = generateSecret();
    config.logLevel = toRaw(ConfigManager::selectLoggingApiLevel());
    config.rules = QStringList{markerRule()};
    return config;
}

std::optional<QString> ClashMetaConfig::dashboardPath()
{
    return dashboardPath(ConfigManager::useYacdDashboard());
}

std::optional<QString> ClashMetaConfig::dashboardPath(bool useYacd)
{
    const QString folder = useYacd ? QStringLiteral("dashboard/yacd") : QStringLiteral("dashboard/xd");
    // The lookup is for index.html, not for the folder, so a folder without that page counts as no
    // dashboard.
    const auto index = Paths::bundleResourcePath(folder + QStringLiteral("/index"), QStringLiteral("html"));
    if (!index)
        return std::nullopt;
    return QFileInfo(*index).absolutePath();
}

void ClashMetaConfig::readUserConfig(const QString& path, Config& config)
{
    QFile file(path);
    // This and the following checks return before anything is assigned to config, so a failure
    // cannot leave it half filled. readAll() also gives empty bytes when reading fails, which the
    // next check covers.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return;
    if (!StrictUtf8::isValid(bytes))
        return;
    // A subscription's file runs to megabytes of proxies and rules; only a few top-level keys are needed.
    static const QList<QByteArray> kKeys{kExternalController, kSecret,  kMixedPort,   kPort,
                                         kSocksPort,          kGeoxUrl, kGeodataMode, kTun};
    const auto parsed = LibYaml::parseTopLevelEntries(bytes, kKeys);
    if (!parsed || !parsed.node->isMapping())
        return;
    const YamlNode& root = *parsed.node;

    if (const YamlNode* controller = root.find(key(kExternalController)); controller && controller->isText())
        config.externalController = *controller->toText();
    // An empty secret would leave the interface open: the generated one stays then.
    if (const YamlNode* secret = root.find(key(kSecret));
        secret && secret->isText() && !secret->toText()->isEmpty())
        config.secret = *secret->toText();
    // A mixed port wins over the separate ones: with mixed-port 7890 and port 7891 in the file,
    // 7891 is not taken over.
    if (const auto mixed = integerValue(root, kMixedPort)) {
        config.mixedPort = mixed;
    } else {
        if (const auto port = integerValue(root, kPort))
            config.port = port;
        if (const auto socks = integerValue(root, kSocksPort))
            config.socksPort = socks;
    }
    // What counts is whether a port is present, not its value, so a port of 0 prevents the
    // fallback. A socks port does not: a file with only socks-port 1080 ends up with 1080 and a
    // mixed port of 7890.
    if (!config.port && !config.mixedPort)
        config.mixedPort = kDefaultMixedPort;
    if (const YamlNode* urls = root.find(key(kGeoxUrl)); urls && urls->isMapping()) {
        std::vector<std::pair<QString, QString>> entries;
        // The URLs are taken all or none. A single value that is not text leaves config.geoxUrl as
        // it was.
        bool allText = true;
        for (const auto& [name, url] : urls->entries()) {
            allText = allText && url.isText();
            if (url.isText())
                entries.emplace_back(name, *url.toText());
        }
        if (allText)
            config.geoxUrl = std::move(entries);
    }
    // Booleans as the core reads them, YAML 1.1's yes/no/on/off included: TUN on for the core is TUN on
    // here.
    if (const YamlNode* mode = root.find(key(kGeodataMode))) {
        if (const auto geodataMode = YamlScalarSchema::settingBoolean(*mode))
            config.geodataMode = geodataMode;
    }
    // Without a tun mapping the flag keeps its earlier value; with one, a missing or unreadable
    // enable turns it off.
    if (const YamlNode* tun = root.find(key(kTun)); tun && tun->isMapping()) {
        const YamlNode* enable = tun->find(key(kTunEnable));
        config.tun = enable && YamlScalarSchema::settingBoolean(*enable).value_or(false);
    }
}

std::optional<qint64> ClashMetaConfig::decimalInteger(const QString& text)
{
    qsizetype start = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')))
        start = 1;
    // Catches both the empty text (0 == 0) and a lone sign (1 == 1), so text[0] can be read at the
    // end.
    if (start == text.size())
        return std::nullopt;
    // toLongLong() would tolerate surrounding blanks and a second sign, as in "+-5"; checking for
    // ASCII digits first rules these out.
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // The digits are converted without their sign, so "-9090" gives 9090 here and is negated
    // below. The value is at most 2^63 - 1, so the negation cannot overflow; larger numbers clear
    // ok.
    const qint64 value = QStringView(text).mid(start).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return text[0] == QLatin1Char('-') ? -value : value;
}

// An unset port stays unset, and 0 is passed through without touching the set, so several ports
// may be 0. When the set has nothing to give, the result is none and the port is dropped from the
// configuration.
std::optional<qint64> ClashMetaConfig::pickFreePort(std::optional<qint64> port, FreePortSet& free)
{
    if (!port)
        return std::nullopt;
    if (*port == 0)
        return 0;
    return free.takeFirstFrom(*port);
}

qint64 ClashMetaConfig::controllerPort(const Config& config)
{
    const QString last = config.externalController.split(QLatin1Char(':')).last();
    return decimalInteger(last).value_or(kDefaultControllerPort);
}

void ClashMetaConfig::assignPorts(const QString& usedPorts, Config& config)
{
    FreePortSet free;
    // An empty list removes nothing from the set. A piece that is not a plain number is skipped,
    // even one with a blank such as " 7890".
    for (const QString& piece : usedPorts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const auto used = decimalInteger(piece))
            free.remove(*used);
    }
    // All picks share one set, and the order decides who chooses first: the proxy ports come
    // before the controller.
    config.port = pickFreePort(config.port, free);
    config.socksPort = pickFreePort(config.socksPort, free);
    config.mixedPort = pickFreePort(config.mixedPort, free);

    qint64 controller = controllerPort(config);
    if (controller != 0)
        controller = free.takeFirstFrom(controller).value_or(kDefaultControllerPort);
    config.externalController = QStringLiteral("127.0.0.1:%1").arg(controller);
}

QString ClashMetaConfig::writeConfigFile(const Config& config)
{
    // Emitting comes first, so a configuration that cannot be turned into YAML leaves the disk
    // untouched.
    const auto yaml = LibYaml::emit(config.toYaml());
    if (!yaml)
        return {};
    const QString folder = Paths::cachesFolderPath() + QLatin1Char('/') + QLatin1String(kCacheConfigsFolder);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') +
                         QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                         QStringLiteral(".yaml");
    // The file holds the REST secret: readable by its owner only, from its creation on.
    QFile file(path);
    // NewOnly makes the open fail instead of reusing an existing file, whose permissions would
    // stay as they were. The flush hands buffered bytes to the system here, so that a full disk is
    // noticed before the path is returned. After a failure the partial file is removed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(*yaml) != yaml->size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return {};
    }
    file.close();
    // Runs only once the new file is complete; a failed write leaves the earlier start
    // configurations in place.
    removeEarlierStartConfigs(folder, path);
    return path;
}

} // namespace fw
