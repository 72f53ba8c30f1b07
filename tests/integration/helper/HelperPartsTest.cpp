// The helper's classes in this process: the parts whose rules the daemon tests cannot reach one by one.

#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "helper/CallerIdentity.h"
#include "helper/CrashLogWriter.h"
#include "helper/FileSystemIdentity.h"
#include "helper/GnomeProxyBackend.h"
#include "helper/HelperOptions.h"
#include "helper/JsonStateFile.h"
#include "helper/KdeProxyBackend.h"
#include "helper/ListeningPorts.h"
#include "helper/MetaDNS.h"
#include "helper/MetaTask.h"
#include "helper/RecordingDnsBackend.h"
#include "helper/RefusalLog.h"
#include "helper/ResolvectlDnsBackend.h"
#include "helper/RestApiProbe.h"
#include "helper/SocketFolder.h"
#include "helper/SystemProxyController.h"
#include "helper/ToolRunner.h"
#include "support/TestEnvironment.h"
#include "system/proxy/DesktopProxyValues.h"

#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <sys/stat.h>
#include <unistd.h>

using namespace fw;
using namespace fw::test;

namespace {

// Lets a plain test body wait for a coroutine. A small wrapper coroutine awaits the task and
// stores its value in a local, and waitUntil polls that local until the value is there.
template<typename T> T run(QCoro::Task<T> task)
{
    // The optional tells "not finished yet" apart from any value the task may return, so T needs
    // no spare value to mean that.
    std::optional<T> result;
    // The task and the output pointer are passed as parameters, not captured. The lambda object is
    // a temporary that is gone after this statement, so captures would dangle once the coroutine
    // resumed, while parameters live on in the coroutine frame.
    auto waiter = [](QCoro::Task<T> t, std::optional<T>* out) -> QCoro::Task<> {
        *out = co_await t;
    }(std::move(task), &result);
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value, so they do not
    // compile in a function that returns T.
    EXPECT_TRUE(waitUntil([&result] { return result.has_value(); }));
    return *result;
}

// The same bridge for tasks without a value. A flag set after the co_await takes the place of the
// optional.
void run(QCoro::Task<> task)
{
    bool done = false;
    auto waiter = [](QCoro::Task<> t, bool* out) -> QCoro::Task<> {
        co_await t;
        *out = true;
    }(std::move(task), &done);
    EXPECT_TRUE(waitUntil([&done] { return done; }));
}

} // namespace

TEST(ListeningPorts, ReadsListeningSocketsOnly)
{
    // The table has the layout of /proc/net/tcp, with ports in hexadecimal after the colon: 1ED2
    // is 7890, 0016 is 22 and 2382 is 9090. State 0A means listening and 01 an established
    // connection, so row 2 drops out although it shares port 7890. Row 3 carries a longer IPv6
    // address, which must not shift where the port is read.
    const QByteArray table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:1ED2 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1 1\n"
        "   1: 00000000:0016 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 2 1\n"
        "   2: 0100007F:1ED2 0100007F:C350 01 00000000:00000000 00:00000000 00000000     0        0 3 1\n"
        "   3: 00000000000000000000000001000000:2382 00000000000000000000000000000000:0000 0A 0 0 0 0 0\n"
        "   4: 0100007F:1ED2 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 4 1\n"
        "garbage\n";
    // Ports come back in table order with duplicates kept: rows 0 and 4 both give 7890. The header
    // and the garbage line add nothing and do not stop the parse.
    EXPECT_EQ(ListeningPorts::parse(table), (QList<quint16>{7890, 22, 9090, 7890}));
    EXPECT_EQ(ListeningPorts::join({7890, 22}), "7890,22");
    EXPECT_EQ(ListeningPorts::join({}), "");
    // A table that cannot be opened counts as one without sockets, not as an error.
    EXPECT_TRUE(ListeningPorts::read({TestEnvironment::root() + "/missing"}).isEmpty());
}

TEST(ListeningPorts, KernelDiagnosticsListListeningSocketsOnly)
{
    // Port 0 lets the system pick a free port, so the test cannot collide with a service already
    // running on the machine.
    QTcpServer ipv4;
    ASSERT_TRUE(ipv4.listen(QHostAddress::LocalHost, 0));
    QTcpServer ipv6;
    // A machine may have IPv6 turned off, so failing to listen here only skips the IPv6 check
    // below.
    const bool hasIpv6 = ipv6.listen(QHostAddress::LocalHostIPv6, 0);
    // The client gives the kernel a connected socket whose local port differs from the server's.
    // That port has to be missing from the result, which a query without a state filter would get
    // wrong.
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, ipv4.serverPort());
    ASSERT_TRUE(client.waitForConnected(5000));

    const auto ports = ListeningPorts::readFromKernel();
    // An optional separates "the kernel gave no answer" from "nothing listens", which would be an
    // empty list.
    ASSERT_TRUE(ports.has_value());
    EXPECT_TRUE(ports->contains(ipv4.serverPort()));
    if (hasIpv6) {
        EXPECT_TRUE(ports->contains(ipv6.serverPort()));
    }
    // A connected socket does not listen.
    EXPECT_FALSE(ports->contains(client.localPort()));
    // Called without paths, read() has to find the same listening port as the direct kernel query.
    EXPECT_TRUE(ListeningPorts::read().contains(ipv4.serverPort()));
}

TEST(GnomeProxyBackend, QuotingKeepsEveryEntryOneValue)
{
    EXPECT_EQ(GnomeProxyBackend::quoted("a'b\\c"), R"('a\'b\\c')");
    EXPECT_EQ(GnomeProxyBackend::quoted(QString("a") + QChar(0x07)), R"('a\u0007')");
    // A bare [] has no element type that GVariant text could infer, so the empty list carries the
    // annotation @as, an array of strings.
    EXPECT_EQ(GnomeProxyBackend::quotedList({}), "@as []");
    // The second entry would close its own string and the list if its quotes went through
    // unescaped. Escaped, the text still holds exactly two values.
    EXPECT_EQ(GnomeProxyBackend::quotedList({"x", "'], 'y"}), R"(['x', '\'], \'y'])");
}

TEST(GnomeProxyBackend, AutomaticConfiguration)
{
    // Both ports are given along with the PAC address, and the address decides: the mode becomes
    // 'auto', not 'manual'.
    const auto commands = GnomeProxyBackend().commands(
        ProxyDictionary::enabled(7890, 7891, QString("http://127.0.0.1:1/pac"), {}));
    EXPECT_TRUE(commands.contains(QStringList{"gsettings", "set", "org.gnome.system.proxy", "autoconfig-url",
                                              "'http://127.0.0.1:1/pac'"}));
    // The mode comes last so that the desktop does not switch to automatic configuration while the
    // old address is still in place.
    EXPECT_EQ(commands.last(), (QStringList{"gsettings", "set", "org.gnome.system.proxy", "mode", "'auto'"}));
}

TEST(GnomeProxyBackend, ReadsGVariantTextAsGsettingsPrintsIt)
{
    // parseString is the reverse of quoted(): it strips the outer quotes and resolves the escapes.
    // The input here is the text 'a\'b'.
    EXPECT_EQ(GnomeProxyBackend::parseString("'a\\'b'"), QString("a'b"));
    // GVariant prints a string that contains an apostrophe in double quotes, so both quote styles
    // have to be understood.
    EXPECT_EQ(GnomeProxyBackend::parseString("\"it's\""), QString("it's"));
    // An empty string is a successful result. The failures below give no value at all, and callers
    // can tell the two apart.
    EXPECT_EQ(GnomeProxyBackend::parseString("''"), QString());
    EXPECT_EQ(GnomeProxyBackend::parseString("'\\u00e9'"), QString::fromUtf8("\u00e9"));
    // The whole input must be one complete literal. A missing closing quote fails, and so does
    // more text after the closing quote.
    EXPECT_FALSE(GnomeProxyBackend::parseString("'open"));
    EXPECT_FALSE(GnomeProxyBackend::parseString("'a' 'b'"));
    EXPECT_EQ(GnomeProxyBackend::parseStringList("@as []"), QStringList());
    EXPECT_EQ(GnomeProxyBackend::parseStringList("['localhost', \"it's\", '::1']"),
              (QStringList{"localhost", "it's", "::1"}));
    // Two strings without a comma between them make the whole list invalid; the entries read so
    // far are not returned.
    EXPECT_FALSE(GnomeProxyBackend::parseStringList("['a' 'b']"));
    // Every quoted list reads back as itself.
    const QStringList odd{"x", "'], 'y", "back\\slash"};
    EXPECT_EQ(GnomeProxyBackend::parseStringList(GnomeProxyBackend::quotedList(odd)), odd);
}

TEST(GnomeProxyBackend, SavesTheWrittenKeysOnlyAndPutsThemBackModeLast)
{
    // Eleven keys as a recursive gsettings listing prints them. Nine are ones the backend writes;
    // use-same-proxy and authentication-password are not, and must stay out of the saved state.
    const QByteArray listing = "org.gnome.system.proxy autoconfig-url ''\n"
                               "org.gnome.system.proxy ignore-hosts ['intra.corp']\n"
                               "org.gnome.system.proxy mode 'manual'\n"
                               "org.gnome.system.proxy use-same-proxy true\n"
                               "org.gnome.system.proxy.http authentication-password 'secret'\n"
                               "org.gnome.system.proxy.http host 'proxy.corp'\n"
                               "org.gnome.system.proxy.http port 3128\n"
                               "org.gnome.system.proxy.https host ''\n"
                               "org.gnome.system.proxy.https port 0\n"
                               "org.gnome.system.proxy.socks host 'socks corp'\n"
                               "org.gnome.system.proxy.socks port 1080\n";
    const auto saved = GnomeProxyBackend::parseListing(listing);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 9);
    // The saved object can end up in a file, so the password from the listing must not appear
    // anywhere in its text.
    EXPECT_FALSE(QJsonDocument(*saved).toJson().contains("secret"));
    // This listing is cut off before the two socks keys. An incomplete listing is refused as a
    // whole, since a restore from it would leave the missing keys at the values written later.
    EXPECT_FALSE(
        GnomeProxyBackend::parseListing(listing.left(listing.indexOf("org.gnome.system.proxy.socks"))));
    EXPECT_FALSE(GnomeProxyBackend::parseListing(""));

    const GnomeProxyBackend backend;
    // The saved object keeps each value as GVariant text under "schema key". values() turns that
    // into plain types, so 'socks corp' loses its quotes and keeps its space.
    const DesktopProxyValues values = backend.values(*saved);
    EXPECT_EQ(values.mode, DesktopProxyValues::Mode::manual);
    EXPECT_EQ(values.http, (DesktopProxyValues::Endpoint{"proxy.corp", 3128}));
    EXPECT_EQ(values.socks, (DesktopProxyValues::Endpoint{"socks corp", 1080}));
    EXPECT_EQ(values.ignoreHosts, QStringList{"intra.corp"});

    // One gsettings command for each saved key. The saved text goes back unchanged, quotes
    // included, because gsettings expects GVariant text as its argument.
    const QList<QStringList> commands = backend.restoreCommands(*saved);
    EXPECT_EQ(commands.size(), 9);
    EXPECT_TRUE(commands.contains(
        QStringList{"gsettings", "set", "org.gnome.system.proxy.socks", "host", "'socks corp'"}));
    // With the saved mode 'manual', hosts and ports are put back before the mode, so the desktop
    // does not run in manual mode on half-restored endpoints.
    EXPECT_EQ(commands.last(),
              (QStringList{"gsettings", "set", "org.gnome.system.proxy", "mode", "'manual'"}));
    // Settings that were off go back with the mode first.
    QJsonObject off = *saved;
    // The value is GVariant text, hence the inner quotes. With 'none' the order turns round: the
    // proxy is switched off before its endpoints change underneath it.
    off.insert("org.gnome.system.proxy mode", "'none'");
    EXPECT_EQ(backend.restoreCommands(off).first(),
              (QStringList{"gsettings", "set", "org.gnome.system.proxy", "mode", "'none'"}));
}

TEST(KdeProxyBackend, SavesWhatTheFileHoldsAndPutsBackOrDeletes)
{
    // The text holds three of the six keys the backend writes. The other three are saved as null,
    // which records that they were absent and not merely empty.
    const QJsonObject saved = KdeProxyBackend::savedFromText(
        "[Proxy Settings]\nProxyType=1\nhttpProxy=http://proxy.corp 3128\nNoProxyFor=a,b\n");
    EXPECT_EQ(saved.value("ProxyType"), "1");
    EXPECT_TRUE(saved.value("socksProxy").isNull());
    EXPECT_EQ(saved.size(), 6);
    const KdeProxyBackend backend("kwriteconfig5");
    const QList<QStringList> commands = backend.restoreCommands(saved);
    // Every key write starts with these six words, so the key's name is word 6 of a command,
    // counted from 0. The turning-off test below relies on that position.
    const QStringList prefix = {"kwriteconfig5", "--file",         "kioslaverc",
                                "--group",       "Proxy Settings", "--key"};
    EXPECT_TRUE(commands.contains(prefix + QStringList{"httpProxy", "http://proxy.corp 3128"}));
    // A null in the saved object becomes a --delete, so a key that was absent before is absent
    // again and not left behind as an empty entry.
    EXPECT_TRUE(commands.contains(prefix + QStringList{"socksProxy", "--delete"}));
    // A bypass entry that looks like an option stays a value.
    EXPECT_TRUE(backend.commands(ProxyDictionary::enabled(1, 1, std::nullopt, {"--delete"}))
                    .contains(prefix + QStringList{"NoProxyFor", "--", "--delete"}));
    // The closing command is a D-Bus message and not a key write. It has to follow the writes, or
    // its receivers would read the old file.
    EXPECT_EQ(commands.last().first(), "dbus-send");
    EXPECT_EQ(backend.values(saved).toDictionary().http(),
              (ProxyDictionary::Proxy{true, "proxy.corp", 3128}));
    // No file: nothing held, so everything written later is deleted again.
    for (const QJsonValue& value : KdeProxyBackend::savedFromText(""))
        EXPECT_TRUE(value.isNull());
}

TEST(KdeProxyBackend, ToolChoiceAndTurningOff)
{
    // One desktop situation: the session's version text, which of the two tools is installed, and
    // the tool expected from that. An empty tool means that none can be used.
    struct Row
    {
        QString session;
        bool has5;
        bool has6;
        QString tool;
    };
    // The session's own version wins when its tool is installed, otherwise the other tool steps
    // in. Without a version, 6 is preferred, and with neither tool installed the answer is empty.
    const Row rows[] = {{"5", true, true, "kwriteconfig5"},  {"6", true, true, "kwriteconfig6"},
                        {"", true, true, "kwriteconfig6"},   {"5", false, true, "kwriteconfig6"},
                        {"6", true, false, "kwriteconfig5"}, {"", false, false, ""}};
    for (const Row& row : rows)
        EXPECT_EQ(KdeProxyBackend::chooseTool(row.session, row.has5, row.has6), row.tool)
            << row.session.toStdString();

    // Turning off clears every key, not only the type.
    for (const QStringList& command :
         KdeProxyBackend("kwriteconfig6").commands(ProxyDictionary::disabled())) {
        // The command list also holds the D-Bus message, which has no key at word 6, so only the
        // key writes are checked.
        if (command.first() == "kwriteconfig6") {
            // ProxyType is set to 0 and every other key to an empty string, so no old address
            // stays in the file.
            EXPECT_EQ(command.last(), QString(command[6] == "ProxyType" ? "0" : ""))
                << command.join(' ').toStdString();
        }
    }
}

TEST(SystemProxyController, RestoreRule)
{
    // Saved settings that use a SOCKS proxy on this machine at port 1080. Whether they are
    // restored depends on the two ports passed next to them.
    const QJsonObject other{{"SOCKSEnable", 1}, {"SOCKSProxy", "127.0.0.1"}, {"SOCKSPort", 1080}};
    // Neither 7890 nor 7891 matches the saved port 1080, so this is somebody else's proxy and
    // comes back unchanged.
    EXPECT_EQ(SystemProxyController::restoredSettings(other, 7890, 7891).toJson(), other);
    // Now 1080 is one of the given ports, so the saved settings point at the very proxy being
    // turned off. Restoring them would send traffic to a closed port, hence the disabled settings.
    EXPECT_EQ(SystemProxyController::restoredSettings(other, 7890, 1080), ProxyDictionary::disabled());
    // With nothing saved, the fallback is to turn the proxy off.
    EXPECT_EQ(SystemProxyController::restoredSettings(QJsonValue(), 7890, 7891), ProxyDictionary::disabled());
    // A saved "no proxy" comes back as it was.
    const QJsonObject none{{"HTTPEnable", 0}, {"ExceptionsList", QJsonArray{"corp.example"}}};
    EXPECT_EQ(SystemProxyController::restoredSettings(none, 7890, 7891).toJson(), none);
}

TEST(MetaDNS, OverrideAndRestore)
{
    // The backend works on this file in place of the system's DNS. The services cover three cases:
    // A has servers of its own, B has none, and C is hardware that is neither Wi-Fi nor Ethernet.
    const QString file = TestEnvironment::root() + "/dns.json";
    QFile seed(file);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(R"({"services": [
        {"id": "A", "name": "Wi-Fi", "hardware": "Wi-Fi", "servers": ["192.0.2.1", "192.0.2.2"]},
        {"id": "B", "name": "Ethernet", "hardware": "Ethernet", "servers": []},
        {"id": "C", "name": "Bridge", "hardware": "Other", "servers": ["192.0.2.3"]}]})");
    seed.close();
    RecordingDnsBackend backend(file);
    SettingsStore settings(TestEnvironment::root() + "/helper-settings.json");
    MetaDNS dns(backend, settings);
    // With nothing stored in the settings yet, this is the default server.
    EXPECT_EQ(dns.customDNS(), "8.8.8.8");
    dns.setCustomDNS("198.18.0.2");

    run(dns.hijackDNS());
    // Only the Wi-Fi and Ethernet services are overridden and listed. C keeps its server, as the
    // check after next confirms.
    const MetaDNS::ServiceDNS overridden{{"A", {"198.18.0.2"}}, {"B", {"198.18.0.2"}}};
    EXPECT_EQ(run(dns.currentServiceDNS()), overridden);
    EXPECT_EQ(run(dns.serviceDNS("C")), QStringList{"192.0.2.3"});
    // B is saved with an empty list and not left out. Without that entry a restore could not tell
    // that B must go back to having no servers.
    const MetaDNS::ServiceDNS saved{{"A", {"192.0.2.1", "192.0.2.2"}}, {"B", {}}};
    EXPECT_EQ(dns.savedDNS(), saved);
    // The saved map is also in the settings store as JSON, which lets it survive the end of the
    // process.
    EXPECT_EQ(QJsonDocument::fromJson(*settings.dataValue(MetaDNS::kSavedDNSKey)).object(),
              QJsonObject({{"A", QJsonArray{"192.0.2.1", "192.0.2.2"}}, {"B", QJsonArray()}}));

    // A second override while everything already has the custom server keeps the saved map.
    run(dns.hijackDNS());
    EXPECT_EQ(dns.savedDNS(), saved);

    // A new MetaDNS finds the saved map and can put it back.
    MetaDNS restarted(backend, settings);
    // This object shares nothing with the first one except the backend and the settings store, so
    // the map can only have come from the store.
    EXPECT_EQ(restarted.savedDNS(), saved);
    run(restarted.revertDNS());
    EXPECT_EQ(run(restarted.currentServiceDNS()), saved);
    EXPECT_TRUE(restarted.savedDNS().isEmpty());
    // A successful restore removes the stored map. If it stayed, a later restore would put these
    // servers back over whatever was set in between.
    EXPECT_FALSE(settings.hasStoredValue(MetaDNS::kSavedDNSKey));

    // Restoring without a saved map changes nothing.
    run(restarted.revertDNS());
    EXPECT_EQ(run(restarted.currentServiceDNS()), saved);
}

TEST(MetaDNS, OnlyPlainAddressesInTheirCanonicalSpelling)
{
    // An input with the spelling it should be stored in, or nothing when it has to be refused.
    struct Row
    {
        QString text;
        std::optional<QString> canonical;
    };
    const Row rows[] = {
        {"198.18.0.2", "198.18.0.2"},
        {"2001:DB8:0:0::53", "2001:db8::53"},
        {"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
        {"127.1", std::nullopt},
        {"0x7f.1", std::nullopt},
        {"0x7f000001", std::nullopt},
        {"017.0.0.1", std::nullopt},
        {"2130706433", std::nullopt},
        {" 8.8.8.8", std::nullopt},
        {"8.8.8.8 ", std::nullopt},
        {QString("8.8.8.8") + QChar(0) + "x", std::nullopt},
        {"fe80::1%eth0", std::nullopt},
        {"dns.example", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MetaDNS::canonicalAddress(row.text), row.canonical) << row.text.toStdString();
}

TEST(ResolvectlDnsBackend, ReadsLinksAndServers)
{
    // The label before the servers ends in a colon, and IPv6 addresses contain colons too, so the
    // line cannot simply be split at every one.
    EXPECT_EQ(ResolvectlDnsBackend::parseServers("Link 2 (eth0): 192.0.2.1 2001:db8::1\n"),
              (QStringList{"192.0.2.1", "2001:db8::1"}));
    // A link without servers is a normal answer and gives an empty list.
    EXPECT_EQ(ResolvectlDnsBackend::parseServers("Link 3 (wlan0):\n"), QStringList());

    // A folder of this test's own stands in for the system's list of network devices, so the
    // result does not depend on the machine's hardware.
    const QString sys = TestEnvironment::root() + "/sys";
    // Creates one device: a folder with a type file, ending in a newline as the kernel writes it,
    // and a subfolder for each given entry.
    const auto link = [&sys](const QString& name, const QByteArray& type, const QStringList& entries) {
        QDir().mkpath(sys + "/" + name);
        QFile file(sys + "/" + name + "/type");
        file.open(QIODevice::WriteOnly);
        file.write(type + "\n");
        for (const QString& entry : entries)
            QDir().mkpath(sys + "/" + name + "/" + entry);
    };
    // wlan0, eth0 and br0 share the same type, so the subfolders have to decide. wlan0 also has
    // "device", therefore "wireless" must take precedence, and br0 without "device" is not
    // Ethernet.
    link("wlan0", "1", {"wireless", "device"});
    link("eth0", "1", {"device"});
    link("br0", "1", {"bridge"});
    link("tun0", "65534", {});
    EXPECT_EQ(ResolvectlDnsBackend::hardwareOf(sys, "wlan0"), "Wi-Fi");
    EXPECT_EQ(ResolvectlDnsBackend::hardwareOf(sys, "eth0"), "Ethernet");
    EXPECT_EQ(ResolvectlDnsBackend::hardwareOf(sys, "br0"), "Other");
    EXPECT_EQ(ResolvectlDnsBackend::hardwareOf(sys, "tun0"), "Other");
}

TEST(RestApiProbe, ControllerAddressesAndHellos)
{
    struct Row
    {
        QString controller;
        QString url;
    };
    const Row rows[] = {
        {"127.0.0.1:9090", "http://127.0.0.1:9090/"},
        {":9090", "http://127.0.0.1:9090/"},
        {"0.0.0.0:9090", "http://127.0.0.1:9090/"},
        {"[::]:9090", "http://[::1]:9090/"},
        {"[::1]:9090", "http://[::1]:9090/"},
        {"localhost:9090", "http://localhost:9090/"},
        {"127.0.0.1", ""},
        {"127.0.0.1:0", ""},
        {"127.0.0.1:70000", ""},
        {"127.0.0.1:x", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RestApiProbe::rootUrl(row.controller).toString(), row.url) << row.controller.toStdString();

    // The reply has to be a JSON object whose "hello" is one of these exact names.
    for (const char* hello : {"mihomo", "clash.meta", "fernwick"})
        EXPECT_TRUE(RestApiProbe::isExpectedHello(QByteArray("{\"hello\":\"") + hello + "\"}")) << hello;
    // Near misses: a similar name, a number in place of a string, a missing key, a name outside
    // JSON, and an empty body.
    for (const char* body : {R"({"hello":"clash"})", R"({"hello":1})", R"({})", "mihomo", ""})
        EXPECT_FALSE(RestApiProbe::isExpectedHello(body)) << body;
}

TEST(MetaTask, Arguments)
{
    EXPECT_EQ(MetaTask::arguments("/c", "/c/s.yaml"), (QStringList{"-d", "/c", "-f", "/c/s.yaml"}));
    // An empty configuration path drops the -f option too; an -f without a value would be a broken
    // command line.
    EXPECT_EQ(MetaTask::arguments("/c", ""), (QStringList{"-d", "/c"}));
}

TEST(CrashLogWriter, WritesANewFileAndNeverOverwrites)
{
    const QString conf = TestEnvironment::root() + "/conf";
    QDir().mkpath(conf);
    // The time is fixed because the file name is built from it, down to the second.
    const QDateTime at(QDate(2025, 2, 21), QTime(13, 6, 1));
    EXPECT_EQ(CrashLogWriter::fileName(at), "proxy_helper_crash_2025-02-21_13-06-01.log");
    // Only the conf folder exists so far, so write() has to create its logs subfolder itself.
    const auto path = CrashLogWriter::write(conf, "line", at, CallerIdentity::current());
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, conf + "/logs/proxy_helper_crash_2025-02-21_13-06-01.log");
    // The same second gives the same file name, so this write fails. Reading the file below shows
    // that the first log's text is still there.
    EXPECT_FALSE(CrashLogWriter::write(conf, "other", at, CallerIdentity::current()));
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "line");

    // A link planted where the file goes is not followed.
    const QString target = TestEnvironment::root() + "/target";
    // One second later gives an unused name, so the refusal below comes from the link and not from
    // the first log.
    const QDateTime later = at.addSecs(1);
    // The link's target does not exist. If the writer followed the link it would create the
    // target, and the last check looks for exactly that.
    ASSERT_TRUE(QFile::link(target, conf + "/logs/" + CrashLogWriter::fileName(later)));
    EXPECT_FALSE(CrashLogWriter::write(conf, "x", later, CallerIdentity::current()));
    EXPECT_FALSE(QFile::exists(target));
}

TEST(RefusalLog, OneLineAtOnceForEachReasonThenACountPerInterval)
{
    // At a scale of 0.01 the 10 s interval passes in about 0.1 s. The messages still name the
    // unscaled 10 s.
    Clock::setScaleForTesting(0.01);
    QStringList lines;
    {
        // The inner block ends the log's life before the last check. The list is declared outside
        // because the log still writes to it while being destroyed.
        RefusalLog log([&lines](const QString& line) { lines << line; });
        log.refused("busy", "uid 1000, pid 42");
        log.refused("busy", "uid 1000, pid 42");
        log.refused("busy", "uid 1000, pid 42");
        // Another reason is told at once too, whatever was refused just before.
        log.refused("not allowed", "uid 1001, pid 43");
        // Four refusals have given two lines so far: the second and third "busy" were only
        // counted.
        EXPECT_EQ(lines, (QStringList{"refused a connection: busy (uid 1000, pid 42)",
                                      "refused a connection: not allowed (uid 1001, pid 43)"}));
        ASSERT_TRUE(waitUntil([&lines] { return lines.size() == 3; }));
        // The count is 2 and not 3, because the first refusal already had its own line.
        EXPECT_EQ(lines.last(), "refused 2 more connections in the last 10 s: busy");

        // Refusals that go on are counted for the next interval.
        log.refused("busy", "uid 1000, pid 44");
        // No immediate line appears for this refusal. The interval just reported had refusals in
        // it, so the next one follows on directly and this one waits for its count.
        ASSERT_TRUE(waitUntil([&lines] { return lines.size() == 4; }));
        EXPECT_EQ(lines.last(), "refused 1 more connections in the last 10 s: busy");

        // A count still open when the log ends is told then.
        log.refused("not allowed", "uid 1001, pid 45");
        // The earlier "not allowed" had no repeats, so its interval has run out and the first of
        // these three is told at once. The other two are still only counted when the block ends.
        log.refused("not allowed", "uid 1001, pid 45");
        log.refused("not allowed", "uid 1001, pid 45");
    }
    EXPECT_EQ(lines.last(), "refused 2 more connections in the last 10 s: not allowed");
}

TEST(FileSystemIdentity, TheCallingThreadReachesFilesAsTheUserOnly)
{
    // Taking on another user's identity is a right of root, so without it there is nothing to
    // test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to take another user's rights";
    const QString folder = TestEnvironment::root() + "/private";
    QDir().mkpath(folder);
    // Qt keeps one hexadecimal digit each for owner, user, group and other, so 0x7700 gives mode
    // 0700. Others cannot enter the folder, which shuts off the file inside whatever its own mode
    // is.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7700));
    const QString file = folder + "/file";
    QFile(file).open(QIODevice::WriteOnly);
    const auto opens = [&file] { return QFile(file).open(QIODevice::ReadOnly); };

    const QString made = TestEnvironment::root() + "/made-by-nobody";
    // The other user has to be able to create a file here later, which takes write and execute
    // rights on the folder. The existing rights are kept and these two added.
    QFile::setPermissions(TestEnvironment::root(), QFile::permissions(TestEnvironment::root()) |
                                                       QFileDevice::WriteOther | QFileDevice::ExeOther);

    // A thread of the helper's that runs on meanwhile (a new thread would take its creator's rights).
    std::promise<void> go;
    // The thread starts before the switch and waits on the promise, so its attempt to open the
    // file falls in the time when the test's thread has the other identity.
    std::future<bool> opensElsewhere =
        std::async(std::launch::async, [started = go.get_future(), &opens]() mutable {
            started.wait();
            return opens();
        });

    const CallerIdentity nobody = CallerIdentity::forUid(65534, 65534);
    {
        // The switch lasts as long as this object. Its validity is checked first, since the
        // refusal below would mean nothing had the switch failed.
        const FileSystemIdentity as(nobody);
        EXPECT_TRUE(as.isValid());
        EXPECT_FALSE(opens());
        // Other threads keep the helper's rights.
        go.set_value();
        EXPECT_TRUE(opensElsewhere.get());
        // What the thread makes is the user's.
        ASSERT_TRUE(QFile(made).open(QIODevice::WriteOnly));
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0);
        // The owner is read with stat because a file created under the helper's own identity would
        // open just as well and only its uid would give it away.
        EXPECT_EQ(info.st_uid, 65534u);
    }
    // After the block the thread has its own rights back, so the file that was refused inside
    // opens again.
    EXPECT_TRUE(opens());
}

TEST(SocketFolder, RefusesWhatIsNotAFolderOfItsOwn)
{
    QString error;
    const QString base = TestEnvironment::runtimeDir();
    // A relative path would depend on the working directory, so it is refused.
    EXPECT_FALSE(SocketFolder::bind("relative/helper.sock", ::getuid(), ::getgid(), &error));
    QDir().mkpath(base + "/real");
    // The link leads to a perfectly usable folder. It is refused for being a link, since its
    // target could be changed later.
    ASSERT_TRUE(QFile::link(base + "/real", base + "/link"));
    EXPECT_FALSE(SocketFolder::bind(base + "/link/helper.sock", ::getuid(), ::getgid(), &error));
    EXPECT_TRUE(error.contains("not a link")) << error.toStdString();

    QDir().mkpath(base + "/busy");
    // An ordinary file sits where the socket should go. bind() refuses it with a message of its
    // own, as it is no leftover socket.
    QFile blocker(base + "/busy/helper.sock");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(SocketFolder::bind(base + "/busy/helper.sock", ::getuid(), ::getgid(), &error));
    EXPECT_TRUE(error.contains("something other than a socket")) << error.toStdString();

    // A loose folder of its own is tightened.
    QDir().mkpath(base + "/loose");
    // In Qt's notation 0x7777 is mode 0777, open to everyone.
    QFile::setPermissions(base + "/loose", QFileDevice::Permissions(0x7777));
    auto folder = SocketFolder::bind(base + "/loose/helper.sock", ::getuid(), ::getgid(), &error);
    ASSERT_TRUE(folder) << error.toStdString();
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(base + "/loose").constData(), &info), 0);
    // The mask 07777 keeps the setuid, setgid and sticky bits in the comparison, so the mode must
    // be exactly 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    folder->removeSocket();
    EXPECT_FALSE(QFile::exists(base + "/loose/helper.sock"));
}

TEST(HelperOptions, CommandLine)
{
    QString error;
    const QString self = "helper";
    // Naming a socket path selects the per-user mode. The served user then defaults to whoever
    // runs the helper, and the state folder lies below XDG_STATE_HOME.
    auto options =
        HelperOptions::parse({self, "--socket", "/tmp/h/helper.sock", "--time-scale", "0.5"}, &error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->socketPath, "/tmp/h/helper.sock");
    EXPECT_EQ(options->servedUid, ::getuid());
    EXPECT_FALSE(options->systemMode);
    EXPECT_EQ(options->timeScale, 0.5);
    EXPECT_EQ(options->stateFolder,
              qEnvironmentVariable("XDG_STATE_HOME") + "/com.fernwick.desktop.proxyconfighelper");

    // Each row breaks one rule: a relative socket path, a user id that is no number, an unknown
    // DNS backend, a time scale of zero, a stray argument, and an unknown option.
    const QStringList bad[] = {
        {self, "--socket", "relative.sock"},
        {self, "--socket", "/tmp/h.sock", "--serve-uid", "abc"},
        {self, "--socket", "/tmp/h.sock", "--dns-backend", "nsupdate"},
        {self, "--socket", "/tmp/h.sock", "--time-scale", "0"},
        {self, "--socket", "/tmp/h.sock", "extra"},
        {self, "--unknown"},
    };
    for (const QStringList& arguments : bad)
        EXPECT_FALSE(HelperOptions::parse(arguments, &error)) << arguments.join(' ').toStdString();
    if (::geteuid() == 0) {
        // Installed: root on the system socket must be told whom it serves.
        EXPECT_FALSE(HelperOptions::parse({self}, &error));
        // Without --socket but with a user to serve, root gets the system mode with its fixed
        // socket and state paths.
        options = HelperOptions::parse({self, "--serve-uid", "1000"}, &error);
        ASSERT_TRUE(options);
        EXPECT_TRUE(options->systemMode);
        EXPECT_EQ(options->socketPath, "/run/com.fernwick.desktop.proxyconfighelper/helper.sock");
        EXPECT_EQ(options->stateFolder, "/var/lib/com.fernwick.desktop.proxyconfighelper");
    }
}

TEST(HelperOptions, StateFolderIsOpenOnlyToAnotherServedUser)
{
    // The first argument is the served user's id, the second the id the helper runs under. The
    // folder's rights depend on how the two compare.
    const auto mode = [](uid_t served, uid_t helper) {
        return HelperOptions::stateFolderPermissions(served, helper);
    };
    const QFileDevice::Permissions owner =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // This is mode 0755: group and others may list and enter the folder, but writing stays with
    // the owner.
    const QFileDevice::Permissions readableByAll = owner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther;
    EXPECT_EQ(mode(1000, 1000), owner) << "a helper the user runs for themselves";
    EXPECT_EQ(mode(1000, 0), readableByAll) << "the installed helper, root serving the desktop user";
    EXPECT_EQ(mode(0, 0), owner) << "root serving root";
}

TEST(JsonStateFile, WritesPrivateUnlessToldOtherwise)
{
    const QString folder = TestEnvironment::root() + "/state";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A file that cannot be examined gives 0, which matches none of the modes expected below, so a
    // missing file fails the check.
    const auto modeOf = [](const QString& path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    const QJsonObject object{{"desktop", QJsonObject{{"HTTPPort", 7890}}}};
    // Without a mode argument the file is readable and writable for its owner alone; a wider mode
    // has to be asked for with kReadable.
    ASSERT_TRUE(JsonStateFile::write(folder + "/private.json", object));
    EXPECT_EQ(modeOf(folder + "/private.json"), 0600u);
    ASSERT_TRUE(JsonStateFile::write(folder + "/readable.json", object, JsonStateFile::kReadable));
    EXPECT_EQ(modeOf(folder + "/readable.json"), 0644u);
    EXPECT_EQ(JsonStateFile::read(folder + "/readable.json"), object);

    // The mode follows the writer, not the file it replaces, both ways.
    ASSERT_TRUE(JsonStateFile::write(folder + "/readable.json", object));
    EXPECT_EQ(modeOf(folder + "/readable.json"), 0600u);
    ASSERT_TRUE(JsonStateFile::write(folder + "/private.json", object, JsonStateFile::kReadable));
    EXPECT_EQ(modeOf(folder + "/private.json"), 0644u);
    // Nothing but the two files: the new content went in by a rename.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"private.json", "readable.json"}));
}

TEST(CallerIdentity, AccountsAndSessions)
{
    const CallerIdentity root = CallerIdentity::forUid(0, 0);
    EXPECT_EQ(root.userName, "root");
    // False whoever runs the test: root already has this identity, and anybody else could not
    // switch to it.
    EXPECT_FALSE(root.needsSwitch());
    const CallerIdentity unknown = CallerIdentity::forUid(54321, 54321);
    // For an id without an account no further groups can be looked up, so the list holds just the
    // group that was passed in.
    EXPECT_EQ(unknown.groups, std::vector<gid_t>{54321});
    // A switch is called for only when the process runs as root, since other users cannot take on
    // a different identity.
    EXPECT_EQ(unknown.needsSwitch(), ::geteuid() == 0);
    const QProcessEnvironment session = unknown.sessionEnvironment(QProcessEnvironment());
    if (::geteuid() == 0) {
        // The base environment is empty, so both values must have been derived from the user id:
        // the runtime folder, and the session bus socket inside it.
        EXPECT_EQ(session.value("XDG_RUNTIME_DIR"), "/run/user/54321");
        EXPECT_EQ(session.value("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/54321/bus");
    }
}

TEST(ToolRunner, ReportsWhatRanAndWhatCouldNotRun)
{
    const QString folder = TestEnvironment::root() + "/tools";
    QDir().mkpath(folder);
    // A tool file without the right to execute it: the start fails at once, even for root.
    const QString notExecutable = folder + "/not-executable";
    QFile file(notExecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\nexit 0\n") > 0);
    file.close();
    ASSERT_TRUE(QFile::setPermissions(notExecutable, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const ToolRunner runner(CallerIdentity::current(), QProcessEnvironment::systemEnvironment());
    // A program to start and the result expected from it. "ran" says whether it started at all,
    // separately from how it ended.
    struct Case
    {
        QString program;
        QStringList arguments;
        bool ran;
        int exitCode;
        QByteArray output;
    };
    // The first script exits with 3 and still counts as run; its stderr text stays out of the
    // output and the newline of echo stays in. The last two programs cannot start, which gives
    // exit code -1 and no output.
    const Case cases[] = {
        {"/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, true, 3, "out\n"},
        {"/bin/sh", {"-c", "printf done"}, true, 0, "done"},
        {notExecutable, {}, false, -1, ""},
        {folder + "/missing", {}, false, -1, ""},
    };
    for (const Case& c : cases) {
        // Shared with the coroutine, which may outlive a case that gave up on it.
        const auto result = std::make_shared<std::optional<ToolRunner::Result>>();
        auto waiter = [](QCoro::Task<ToolRunner::Result> task,
                         std::shared_ptr<std::optional<ToolRunner::Result>> out) -> QCoro::Task<> {
            *out = co_await task;
        }(runner.run(c.program, c.arguments), result);
        // A program that cannot be run is no wait at all; a start awaited for `started` alone took 30 s.
        ASSERT_TRUE(waitUntil([&result] { return result->has_value(); }, 20000)) << c.program.toStdString();
        EXPECT_EQ((*result)->ran, c.ran) << c.program.toStdString();
        EXPECT_EQ((*result)->exitCode, c.exitCode) << c.program.toStdString();
        EXPECT_EQ((*result)->output, c.output) << c.program.toStdString();
        // Success takes both a start and exit code 0, so the script that ended with 3 ran but did
        // not succeed.
        EXPECT_EQ((*result)->succeeded(), c.ran && c.exitCode == 0) << c.program.toStdString();
    }
}

TEST(CrashLogWriter, KeepsOnlyTheNewestLogs)
{
    const QString conf = TestEnvironment::root() + "/conf";
    QDir().mkpath(conf);
    const QDateTime first(QDate(2024, 5, 1), QTime(10, 0, 0));
    // Five more than the limit, so old logs already have to go during the loop. The times are one
    // second apart, which gives each log its own name and makes name order the same as age.
    constexpr int kWritten = CrashLogWriter::kMaxLogs + 5;
    for (int i = 0; i < kWritten; ++i)
        ASSERT_TRUE(CrashLogWriter::write(conf, "crash", first.addSecs(i), CallerIdentity::current()));
    // Another file of the folder is none of the writer's business.
    QFile other(conf + "/logs/notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    // This write happens with notes.txt in the folder, so any clean-up it does meets a file that
    // is not a crash log. It is log number kMaxLogs + 6 in all.
    ASSERT_TRUE(CrashLogWriter::write(conf, "crash", first.addSecs(kWritten), CallerIdentity::current()));
    QStringList expected;
    // The start works out to 6 whatever the limit is, because kWritten is kMaxLogs + 5. Logs 0 to
    // 5 are gone, and 6 to kWritten are exactly kMaxLogs files.
    for (int i = kWritten + 1 - CrashLogWriter::kMaxLogs; i <= kWritten; ++i)
        expected << CrashLogWriter::fileName(first.addSecs(i));
    expected << "notes.txt";
    // The folder is listed by name, and notes.txt comes before the proxy_helper_crash names, so
    // the expected list has to be put in the same order.
    expected.sort();
    EXPECT_EQ(QDir(conf + "/logs").entryList(QDir::Files, QDir::Name), expected);
}
