/*
 * Checks how the start configuration for the core is built, from the defaults to a file the core
 * accepts. defaultConfig() gives the base with a fresh secret, readUserConfig() lays values from
 * the user's YAML file over it, assignPorts() moves ports that are taken, and writeConfigFile()
 * stores the result and returns its path. That order matters, because ports can be settled only
 * after the user's wishes are known, and the file must hold the settled ones. The table tests take
 * one step alone; the last test runs the whole chain.
 */
#include "core/ClashMetaConfig.h"

#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "support/TestEnvironment.h"
#include "yaml/LibYaml.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sys/stat.h>

using namespace fw;
using namespace fw::test;
using Config = ClashMetaConfig::Config;

namespace {

// Every call writes the same path and truncates it, so a row does not see the content of the row
// before. The file is closed when the QFile goes out of scope, so the content is flushed before a
// reader opens it.
QString writeUserFile(const QByteArray& content)
{
    const QString path = TestEnvironment::root() + QStringLiteral("/user.yaml");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    return path;
}

FreePortSet freeSetWithout(std::initializer_list<qint64> used)
{
    FreePortSet free;
    for (qint64 p : used)
        free.remove(p);
    return free;
}

// Keeps the order of the mapping, which the key order checks rely on.
QStringList keysOf(const YamlNode& node)
{
    QStringList keys;
    for (const auto& entry : node.entries())
        keys.append(entry.first);
    return keys;
}

} // namespace

TEST(ClashMetaConfig, DefaultsAndMarker)
{
    EXPECT_EQ(ClashMetaConfig::initConfigMarker(), "fernwickinitconfigqwertyuiop");
    const Config config = ClashMetaConfig::defaultConfig();
    EXPECT_EQ(config.externalController, "127.0.0.1:9090");
    EXPECT_EQ(config.rules, QStringList{"DOMAIN-KEYWORD,fernwickinitconfigqwertyuiop,REJECT"});
    EXPECT_EQ(config.logLevel, "info");
    // These are optionals, so the test is whether a value is present; a port of 0 or a geodata
    // mode of false would count as set.
    EXPECT_FALSE(config.port || config.socksPort || config.mixedPort || config.geodataMode || config.geoxUrl);
    EXPECT_FALSE(config.externalUI);
    // A fresh secret for every start.
    ASSERT_TRUE(config.secret);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(*config.secret).hasMatch());
    EXPECT_NE(ClashMetaConfig::defaultConfig().secret, config.secret);
}

TEST(ClashMetaConfig, LogLevelFollowsTheSetting)
{
    // The word has to match exactly: Warning falls back to info, as do an unknown word, a number
    // and a missing value.
    const std::pair<QVariant, QString> rows[] = {
        {QStringLiteral("warning"), "warning"},
        {QStringLiteral("debug"), "debug"},
        {QStringLiteral("silent"), "silent"},
        {QStringLiteral("verbose"), "info"},
        {QStringLiteral("Warning"), "info"},
        {QVariant(3), "info"},
        {QVariant(), "info"},
    };
    for (const auto& [stored, level] : rows) {
        SettingsStore::standard().set(QStringLiteral("selectLoggingApiLevel"), stored);
        EXPECT_EQ(ClashMetaConfig::defaultConfig().logLevel, level) << stored.toString().toStdString();
    }
}

TEST(ClashMetaConfig, DashboardPath)
{
    const QString bundle = TestEnvironment::root() + QStringLiteral("/bundle");
    qputenv(Paths::kBundleDirEnv, QFile::encodeName(bundle));
    // Asked before the folder exists and again after index.html is there, so the first answer must
    // not be remembered. An empty index.html is enough.
    EXPECT_EQ(ClashMetaConfig::dashboardPath(false), std::nullopt);
    QDir().mkpath(bundle + "/dashboard/xd");
    QFile index(bundle + "/dashboard/xd/index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();
    EXPECT_EQ(ClashMetaConfig::dashboardPath(false), bundle + "/dashboard/xd");
    EXPECT_EQ(ClashMetaConfig::dashboardPath(true), std::nullopt);
    EXPECT_EQ(ClashMetaConfig::defaultConfig().externalUI, bundle + "/dashboard/xd");
}

TEST(ClashMetaConfig, ReadUserConfigTable)
{
    // The defaults describe a file that changes nothing, so a row names only what differs.
    // Designated initialisers must follow the order of the fields here.
    struct Expected
    {
        QString controller = QStringLiteral("127.0.0.1:9090");
        std::optional<QString> secret; // none: the generated one stays
        std::optional<qint64> port;
        std::optional<qint64> socksPort;
        std::optional<qint64> mixedPort;
        std::optional<bool> geodataMode;
        std::optional<std::vector<std::pair<QString, QString>>> geoxUrl;
        bool tun = false;
    };
    struct Row
    {
        const char* name;
        std::optional<QByteArray> content; // none: no file at all
        Expected expected;
    };
    // A readable mapping with neither mixed-port nor port gets mixed-port 7890, even if it says
    // nothing about ports. A given mixed-port drops port and socks-port: 7890, 7891 and 7892 leave
    // just 7890. A value of the wrong type counts as missing. A file that does not parse or is no
    // mapping gives nothing, not even the valid lines before the fault, such as mixed-port: 7 in
    // the row that is not UTF-8.
    const Row rows[] = {
        {"missing file", std::nullopt, {}},
        {"empty file", QByteArray(), {}},
        {"mixed port wins over port",
         "mixed-port: 7890\nport: 7891\nsocks-port: 7892\n",
         {.mixedPort = 7890}},
        {"socks only gets the default mixed port",
         "socks-port: 7891\n",
         {.socksPort = 7891, .mixedPort = 7890}},
        {"port and socks", "port: 8080\nsocks-port: 8081\n", {.port = 8080, .socksPort = 8081}},
        {"quoted numbers are texts", "mixed-port: \"7893\"\nport: '8080'\n", {.mixedPort = 7890}},
        {"controller and secret",
         "external-controller: 0.0.0.0:9091\nsecret: abc\n",
         {.controller = "0.0.0.0:9091", .secret = "abc", .mixedPort = 7890}},
        {"empty secret keeps the generated one", "secret: ''\n", {.mixedPort = 7890}},
        {"numbers are no texts", "secret: 1234\nexternal-controller: 9095\n", {.mixedPort = 7890}},
        {"quoted controller", "external-controller: '9095'\n", {.controller = "9095", .mixedPort = 7890}},
        {"geo settings",
         "geodata-mode: true\ngeox-url:\n  geoip: https://g/ip.dat\n  mmdb: https://g/c.mmdb\n",
         {.mixedPort = 7890,
          .geodataMode = true,
          .geoxUrl = std::vector<std::pair<QString, QString>>{{"geoip", "https://g/ip.dat"},
                                                              {"mmdb", "https://g/c.mmdb"}}}},
        {"geo settings of other types", "geodata-mode: 'true'\ngeox-url:\n  geoip: 5\n", {.mixedPort = 7890}},
        {"TUN on", "tun:\n  enable: true\n  stack: system\n", {.mixedPort = 7890, .tun = true}},
        {"TUN off", "tun:\n  enable: false\n", {.mixedPort = 7890}},
        {"TUN without a Boolean", "tun:\n  enable: 'true'\n", {.mixedPort = 7890}},
        // The core reads YAML 1.1's words into its Boolean settings, plain or quoted.
        {"TUN on by yes", "tun:\n  enable: yes\n", {.mixedPort = 7890, .tun = true}},
        {"TUN on by On", "tun: {enable: On}\n", {.mixedPort = 7890, .tun = true}},
        {"TUN on by a quoted Y", "tun:\n  enable: 'Y'\n", {.mixedPort = 7890, .tun = true}},
        {"TUN off by NO", "tun:\n  enable: NO\n", {.mixedPort = 7890}},
        {"TUN with a word the core refuses", "tun:\n  enable: yEs\n", {.mixedPort = 7890}},
        {"geodata mode by on and off", "geodata-mode: on\n", {.mixedPort = 7890, .geodataMode = true}},
        {"geodata mode off", "geodata-mode: off\n", {.mixedPort = 7890, .geodataMode = false}},
        {"TUN not a mapping", "tun: true\n", {.mixedPort = 7890}},
        {"not a mapping", "- mixed-port: 1\n", {}},
        {"syntax error", "mixed-port: [\n", {}},
        {"not UTF-8", "mixed-port: 7\nname: \xff\xfe\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path =
            row.content ? writeUserFile(*row.content) : TestEnvironment::root() + "/absent.yaml";
        Config config = ClashMetaConfig::defaultConfig();
        // The secret differs from start to start, so it is noted before the read; a row without
        // its own secret must leave exactly this one.
        const auto generated = config.secret;
        ClashMetaConfig::readUserConfig(path, config);
        EXPECT_EQ(config.externalController, row.expected.controller);
        EXPECT_EQ(config.secret, row.expected.secret.value_or(*generated));
        EXPECT_EQ(config.port, row.expected.port);
        EXPECT_EQ(config.socksPort, row.expected.socksPort);
        EXPECT_EQ(config.mixedPort, row.expected.mixedPort);
        EXPECT_EQ(config.geodataMode, row.expected.geodataMode);
        EXPECT_EQ(config.geoxUrl, row.expected.geoxUrl);
        EXPECT_EQ(config.tun, row.expected.tun);
    }
}

// The result is the lowest free port at or above the wished one: 7890 and 7891 are taken, so a
// wish for 7890 gives 7892. A wish below the range starts at its bottom, so -4 gives 1. The set
// ends at 65533, so nothing is left when that port is taken or a higher one is wished. No wish and
// 0 pass through and take nothing.
TEST(ClashMetaConfig, PickFreePortTable)
{
    struct Row
    {
        std::optional<qint64> port;
        std::optional<qint64> result;
        bool setChanged;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt, false},
        {0, 0, false},
        {7892, 7892, true},
        {7890, 7892, true},
        {9090, 9091, true},
        {65533, std::nullopt, false},
        {65534, std::nullopt, false},
        {-4, 1, true},
    };
    for (const Row& row : rows) {
        FreePortSet free = freeSetWithout({7890, 7891, 9090, 65533});
        const qsizetype before = free.size();
        EXPECT_EQ(ClashMetaConfig::pickFreePort(row.port, free), row.result) << row.port.value_or(-999);
        // A port that is handed out leaves the set, so the next pick cannot get it too; the size
        // shows whether that happened.
        EXPECT_EQ(free.size() != before, row.setChanged);
        if (row.result && *row.result > 0) {
            EXPECT_FALSE(free.contains(*row.result));
        }
    }
}

TEST(ClashMetaConfig, ControllerPortTable)
{
    // The port is what follows the last colon, as [::1]:9091 shows, or the whole text without a
    // colon. Signs are read and the range is not checked, so -5 comes back as -5. A blank before
    // the number, letters, nothing at all or a number too large for 64 bits give 9090.
    const std::pair<QString, qint64> rows[] = {
        {"127.0.0.1:9090", 9090},
        {"[::1]:9091", 9091},
        {"9092", 9092},
        {"localhost:", 9090},
        {"localhost:abc", 9090},
        {"", 9090},
        {"0.0.0.0:0", 0},
        {"h:+9093", 9093},
        {"h: 9094", 9090},
        {"h:-5", -5},
        {"h:99999999999999999999", 9090},
    };
    for (const auto& [controller, port] : rows) {
        Config config;
        config.externalController = controller;
        EXPECT_EQ(ClashMetaConfig::controllerPort(config), port) << controller.toStdString();
    }
}

TEST(ClashMetaConfig, AssignPortsTable)
{
    struct Row
    {
        const char* name;
        QString used;
        Config in;
        std::optional<qint64> port, socksPort, mixedPort;
        QString controller;
    };
    auto with = [](std::optional<qint64> port, std::optional<qint64> socks, std::optional<qint64> mixed,
                   QString controller) {
        Config c;
        c.port = port;
        c.socksPort = socks;
        c.mixedPort = mixed;
        c.externalController = std::move(controller);
        return c;
    };
    // Ports are settled in the order port, socks, mixed, controller, and a settled port is taken
    // for those after it. With 80, 443 and 9090 used, port 80 becomes 81, socks 443 becomes 444,
    // mixed 81 is now taken and becomes 82, and the controller moves to 9091. The piece with a
    // blank before 81 is skipped, or port would have got 82. A port with nothing free above it is
    // dropped, but the controller falls back to 9090, and its host becomes 127.0.0.1.
    const Row rows[] = {
        {"nothing used", "", with(std::nullopt, std::nullopt, 7890, "127.0.0.1:9090"), std::nullopt,
         std::nullopt, 7890, "127.0.0.1:9090"},
        {"both taken", "7890,9090", with(std::nullopt, std::nullopt, 7890, "127.0.0.1:9090"), std::nullopt,
         std::nullopt, 7891, "127.0.0.1:9091"},
        {"no collisions", "", with(7890, 7890, 7890, "127.0.0.1:7890"), 7890, 7891, 7892, "127.0.0.1:7893"},
        {"top port taken", "65533", with(65533, std::nullopt, std::nullopt, "127.0.0.1:9090"), std::nullopt,
         std::nullopt, std::nullopt, "127.0.0.1:9090"},
        {"controller above the set", "", with(std::nullopt, std::nullopt, 7890, "127.0.0.1:65534"),
         std::nullopt, std::nullopt, 7890, "127.0.0.1:9090"},
        {"host forced to loopback", "", with(std::nullopt, std::nullopt, 7890, "0.0.0.0:9090"), std::nullopt,
         std::nullopt, 7890, "127.0.0.1:9090"},
        {"controller 0 stays", "", with(std::nullopt, std::nullopt, 0, "127.0.0.1:0"), std::nullopt,
         std::nullopt, 0, "127.0.0.1:0"},
        {"odd pieces skipped", "80,,word, 81,443,7890x,9090", with(80, 443, 81, "127.0.0.1:9090"), 81, 444,
         82, "127.0.0.1:9091"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Config config = row.in;
        ClashMetaConfig::assignPorts(row.used, config);
        EXPECT_EQ(config.port, row.port);
        EXPECT_EQ(config.socksPort, row.socksPort);
        EXPECT_EQ(config.mixedPort, row.mixedPort);
        EXPECT_EQ(config.externalController, row.controller);
    }
}

TEST(ClashMetaConfig, WrittenStartConfigurationReadsBackInKeyOrder)
{
    Config config = ClashMetaConfig::defaultConfig();
    config.externalUI = QStringLiteral("/opt/ui folder/xd");
    config.mixedPort = 7890;
    config.port = 7891;
    config.socksPort = 7892;
    config.geodataMode = false;
    config.geoxUrl =
        std::vector<std::pair<QString, QString>>{{"mmdb", "https://x/c.mmdb"}, {"geoip", "https://x/ip.dat"}};
    // Written without quoting, the colon and hash would change what YAML reads here, so this
    // secret tests the escaping.
    config.secret = QStringLiteral("s: #tricky 'secret'");
    const QString path = ClashMetaConfig::writeConfigFile(config);
    ASSERT_FALSE(path.isEmpty());

    const QFileInfo info(path);
    EXPECT_EQ(info.absolutePath(), Paths::cachesFolderPath() + "/cacheConfigs");
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.yaml$")
                    .match(info.fileName())
                    .hasMatch())
        << info.fileName().toStdString();
    struct stat status
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The file holds the secret, so its owner alone may read and write it. The mask leaves out the
    // file type bits of st_mode.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto parsed = LibYaml::parse(file.readAll());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(keysOf(*parsed.node),
              (QStringList{"external-controller", "external-ui", "mixed-port", "port", "socks-port",
                           "log-level", "geodata-mode", "geox-url", "secret", "rules"}));
    // geoxUrl is a list of pairs, so equality also covers the order, mmdb before geoip. If
    // decoding gave nothing, the comparison would fail as well.
    EXPECT_EQ(Config::fromYaml(*parsed.node), config);

    // Absent optionals are left out.
    Config minimal = ClashMetaConfig::defaultConfig();
    // defaultConfig() sets a secret, so it has to be cleared to reach the shortest form.
    minimal.secret.reset();
    const auto minimalYaml = LibYaml::parse(*LibYaml::emit(minimal.toYaml()));
    EXPECT_EQ(keysOf(*minimalYaml.node), (QStringList{"external-controller", "log-level", "rules"}));
}

TEST(ClashMetaConfig, DecodingNeedsTheRequiredKeys)
{
    const auto parse = [](const char* yaml) {
        return Config::fromYaml(*LibYaml::parse(QByteArray(yaml)).node);
    };
    // An empty rules list is enough, but the key must be there. The last row shows that an
    // optional key of the wrong type fails the whole decoding, where readUserConfig() would pass
    // over it.
    EXPECT_TRUE(parse("external-controller: a\nlog-level: info\nrules: []\n"));
    EXPECT_FALSE(parse("log-level: info\nrules: []\n"));
    EXPECT_FALSE(parse("external-controller: a\nrules: []\n"));
    EXPECT_FALSE(parse("external-controller: a\nlog-level: info\n"));
    EXPECT_FALSE(parse("external-controller: a\nlog-level: info\nrules: []\nmixed-port: '1'\n"));
}

TEST(ClashMetaConfig, EachStartRemovesTheStartConfigurationsBeforeIt)
{
    const QString folder = Paths::cachesFolderPath() + "/cacheConfigs";
    QDir().mkpath(folder);
    // A downloaded subscription under test lives in the same folder and stays.
    QFile download(folder + "/DOWNLOAD.yaml");
    ASSERT_TRUE(download.open(QIODevice::WriteOnly));
    download.write("proxies: []\n");
    download.close();

    const QString first = ClashMetaConfig::writeConfigFile(ClashMetaConfig::defaultConfig());
    const QString second = ClashMetaConfig::writeConfigFile(ClashMetaConfig::defaultConfig());
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // The second write goes to a new name and removes the first file, so earlier start
    // configurations, with their secrets, do not pile up in the folder.
    EXPECT_NE(first, second);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_TRUE(download.exists());
}

TEST(ClashMetaConfig, WriteFailureGivesAnEmptyPath)
{
    // A file where the folder should be.
    QFile blocker(Paths::cachesFolderPath() + "/cacheConfigs");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder cannot be made where a plain file has its name; the caller learns this from the
    // empty path.
    EXPECT_EQ(ClashMetaConfig::writeConfigFile(ClashMetaConfig::defaultConfig()), QString());
}

TEST(ClashMetaConfig, TheStandinCoreAcceptsTheStartConfiguration)
{
    Config config = ClashMetaConfig::defaultConfig();
    ClashMetaConfig::readUserConfig(writeUserFile("mixed-port: 7890\nsecret: x\n"), config);
    // 7890 is taken, so the written file asks for 7891.
    ClashMetaConfig::assignPorts(QStringLiteral("7890"), config);
    const QString path = ClashMetaConfig::writeConfigFile(config);
    QProcess core;
    core.start(QStringLiteral(FERNWICK_BIN_DIR "/fernwick-standin-core"),
               {"-t", "-d", TestEnvironment::root(), "-f", path});
    // waitForFinished() is also false when the program could not be started, so the exit code and
    // output below mean something only after it has passed.
    ASSERT_TRUE(core.waitForFinished(20000));
    EXPECT_EQ(core.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(core.readAllStandardOutput()).trimmed(),
              "configuration file " + path + " test is successful");
}
