/*
 * Covers the way from raw system facts to notices about the network: route tables, interface
 * addresses, netlink messages and sleep times are interpreted, and the notifier sets the system's
 * proxy entries against the core's ports. The rules are checked with tables of plain values. The
 * probes instead read shared state, namely HelperProxyState and the current configuration in
 * ConfigManager, so those tests fill both before they ask. Tests that depend on delays shorten
 * them with Clock::setScaleForTesting and then wait for a condition.
 */
#include "system/network/NetworkChangeNotifier.h"

#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "config/ConfigManager.h"
#include "models/ClashConfig.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperProtocol.h"
#include "system/network/InterfaceAddresses.h"
#include "system/network/NetlinkRouteWatcher.h"
#include "system/network/RouteTable.h"
#include "system/network/WakeDetector.h"
#include "system/proxy/HelperProxyState.h"
#include "system/proxy/ProxyDictionary.h"

#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <sys/socket.h>

using namespace fw;

namespace {

// Publishes a configuration with these three ports as the current one, which is where the probes
// look for the core's ports. Nothing here puts the earlier configuration back, so a test that
// needs other ports calls this again.
void useConfig(qint64 mixed, qint64 port, qint64 socks)
{
    auto config = std::make_shared<ClashConfig>();
    config->mixedPort = mixed;
    config->port = port;
    config->socksPort = socks;
    ConfigManager::shared().currentConfigVariable().accept(config);
}

// Files the entry under the desktop's own service ID. The ID matters: isSystemProxyPointingToApp
// does not react to an entry filed under another service.
QJsonObject desktop(const ProxyDictionary& dictionary)
{
    return {{QLatin1String(HelperProtocol::kProxyServiceId), dictionary.toJson()}};
}

// One netlink message of `type` whose payload starts with the address family byte, as ifaddrmsg and
// rtmsg both do.
QByteArray netlinkMessage(quint16 type, quint8 family)
{
    // Address and route messages carry different structures. Other types, such as RTM_NEWLINK, get
    // the size of rtmsg, which is enough because only the first payload byte is filled in.
    const size_t payload = type == RTM_NEWADDR || type == RTM_DELADDR ? sizeof(ifaddrmsg) : sizeof(rtmsg);
    // The buffer takes the padded size and the header the unpadded length, so that messages joined
    // into one datagram each start on an aligned offset. For RTM_NEWADDR both come to 16 + 8 = 24
    // bytes.
    QByteArray bytes(NLMSG_SPACE(payload), '\0');
    auto* header = reinterpret_cast<nlmsghdr*>(bytes.data());
    header->nlmsg_len = NLMSG_LENGTH(payload);
    header->nlmsg_type = type;
    *reinterpret_cast<quint8*>(NLMSG_DATA(header)) = family;
    return bytes;
}

} // namespace

TEST(NetworkChangeNotifierRules, PointingTable)
{
    struct Row
    {
        const char* name;
        SystemProxySetting system;
        qint64 proxyPort;
        qint64 socksPort;
        bool strict;
        bool looser;
    };
    // The braces hold the system's HTTP, HTTPS and SOCKS ports, followed by the core's proxy and
    // SOCKS ports. The strict form wants three matches, the looser form one. In "only SOCKS", 1
    // and 2 miss 7890 while 7891 matches, so strict is false and looser is true.
    const Row rows[] = {
        {"all three at the mixed port", {7890, 7890, 7890}, 7890, 7890, true, true},
        {"only SOCKS", {1, 2, 7891}, 7890, 7891, false, true},
        {"only HTTPS", {1, 7890, 3}, 7890, 7891, false, true},
        {"nothing matches", {1, 2, 3}, 7890, 7891, false, false},
        {"no configuration", {0, 0, 0}, 0, 0, false, false},
        // A core port of 0 would match every entry that is not set.
        {"SOCKS port 0 against unset entries", {7890, 7890, 0}, 7890, 0, false, true},
        {"proxy port 0 against unset entries", {0, 0, 7891}, 0, 7891, false, true},
        {"proxy port 0, nothing set", {0, 0, 0}, 0, 7891, false, false},
        {"negative ports", {-1, -1, -1}, -1, -1, false, false},
    };
    // Equal numbers alone do not count as a match: -1 against -1 is refused in both forms, just as
    // 0 against 0 is.
    for (const Row& row : rows) {
        EXPECT_EQ(NetworkChangeNotifier::pointsAt(row.system, row.proxyPort, row.socksPort, false),
                  row.strict)
            << row.name;
        EXPECT_EQ(NetworkChangeNotifier::pointsAt(row.system, row.proxyPort, row.socksPort, true), row.looser)
            << row.name;
    }
}

TEST(NetworkChangeNotifierProbes, APortOnAnotherHostIsNotTheCoresPort)
{
    HelperProxyState::resetForTesting();
    // With only the mixed port set, 7890 serves as the core's proxy port and as its SOCKS port.
    useConfig(7890, 0, 0);
    // Another program changed only the hosts: the ports still read 7890, but lead elsewhere.
    QJsonObject elsewhere = ProxyDictionary::enabled(7890, 7890, std::nullopt, {}).toJson();
    elsewhere.insert(QLatin1String(ProxyDictionary::kHTTPProxy), QStringLiteral("proxy.corp"));
    HelperProxyState::update(desktop(ProxyDictionary(elsewhere)));
    // An entry that leads to another host is reported with port 0. HTTP therefore drops from 7890
    // to 0, which fails the strict check, while HTTPS and SOCKS still satisfy the looser one.
    EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting(), (SystemProxySetting{0, 7890, 7890}));
    EXPECT_FALSE(NetworkChangeNotifier::isSystemProxyPointingToApp(false));
    EXPECT_TRUE(NetworkChangeNotifier::isSystemProxyPointingToApp(true));

    for (const char* host : {"127.0.0.1", "localhost", "::1", "127.0.0.2"}) {
        QJsonObject local = ProxyDictionary::enabled(7890, 7890, std::nullopt, {}).toJson();
        for (const char* key :
             {ProxyDictionary::kHTTPProxy, ProxyDictionary::kHTTPSProxy, ProxyDictionary::kSOCKSProxy})
            local.insert(QLatin1String(key), QLatin1String(host));
        HelperProxyState::update(desktop(ProxyDictionary(local)));
        EXPECT_TRUE(NetworkChangeNotifier::isSystemProxyPointingToApp(false)) << host;
    }
}

TEST(NetworkChangeNotifierProbes, ReadTheHelpersStateAndTheCurrentConfiguration)
{
    HelperProxyState::resetForTesting();
    // No configuration: nothing points at the core.
    HelperProxyState::update(desktop(ProxyDictionary::enabled(7890, 7890, std::nullopt, {})));
    EXPECT_FALSE(NetworkChangeNotifier::isSystemProxyPointingToApp(true));
    EXPECT_FALSE(NetworkChangeNotifier::hasInterfaceProxyPointingToApp());

    useConfig(7890, 0, 0);
    EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting(), (SystemProxySetting{7890, 7890, 7890}));
    EXPECT_TRUE(NetworkChangeNotifier::isSystemProxyPointingToApp(false));
    EXPECT_TRUE(NetworkChangeNotifier::hasInterfaceProxyPointingToApp());

    // Turned off: every port is 0, and a core without a SOCKS port still does not count.
    HelperProxyState::update(desktop(ProxyDictionary::disabled()));
    // Only the plain HTTP port is set this time, which leaves the core's SOCKS port at 0, the same
    // number the switched-off entry reports.
    useConfig(0, 7890, 0);
    EXPECT_FALSE(NetworkChangeNotifier::isSystemProxyPointingToApp(true));
    EXPECT_FALSE(NetworkChangeNotifier::hasInterfaceProxyPointingToApp());

    // Another service's entries point at the core.
    useConfig(7890, 0, 0);
    HelperProxyState::update(
        {{QStringLiteral("other"), ProxyDictionary::enabled(1, 7890, std::nullopt, {}).toJson()}});
    // The update replaced the desktop's entry, so the first probe finds nothing to read. The
    // second one also looks at other services, and there one matching protocol is enough: HTTP and
    // HTTPS hold port 1, but SOCKS holds 7890.
    EXPECT_FALSE(NetworkChangeNotifier::isSystemProxyPointingToApp(true));
    EXPECT_TRUE(NetworkChangeNotifier::hasInterfaceProxyPointingToApp());
}

TEST(HelperProxyStateTest, UpdateTellsAChange)
{
    HelperProxyState::resetForTesting();
    // After a reset the state is already empty, so an empty update changes nothing.
    EXPECT_FALSE(HelperProxyState::update({}));
    const QJsonObject on = desktop(ProxyDictionary::enabled(7890, 7891, std::nullopt, {}));
    EXPECT_TRUE(HelperProxyState::update(on));
    // The result depends on the content, so repeating the same state is not a change.
    EXPECT_FALSE(HelperProxyState::update(on));
    EXPECT_EQ(HelperProxyState::current(), on);
}

TEST(RouteTableTest, PrimaryInterfaceIsTheDefaultRouteWithTheLowestMetric)
{
    const QByteArray header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    struct Row
    {
        const char* name;
        QByteArray lines;
        std::optional<QString> primary;
    };
    // A default route has destination and mask 00000000, and the lowest bit of Flags says that it
    // is up: 0003 has that bit, 0002 lacks it. With wlan0 at metric 600 and enp3s0 at 100, the
    // second line wins because the lower metric is preferred. A line with too few fields is passed
    // over.
    const Row rows[] = {
        {"one default route",
         "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
         "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         QStringLiteral("eth0")},
        {"Wi-Fi and Ethernet",
         "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
         "enp3s0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         QStringLiteral("enp3s0")},
        {"a default route that is down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         std::nullopt},
        {"only local routes", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", std::nullopt},
        {"damaged lines", "eth0\tzz\n\n", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RouteTable::primaryInterface(header + row.lines), row.primary) << row.name;
}

TEST(RouteTableTest, ReadsTheTableFile)
{
    const QString path = test::TestEnvironment::root() + QStringLiteral("/route");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The flags 0001 mean up but without a gateway, as is usual for a tunnel. Such a route still
    // makes its interface the primary one.
    file.write("Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n"
               "wg0\t00000000\t00000000\t0001\t0\t0\t5\t00000000\t0\t0\t0\n");
    file.close();
    RouteTable::setPathForTesting(path);
    EXPECT_EQ(NetworkChangeNotifier::getPrimaryInterface(), QStringLiteral("wg0"));
    // A table that cannot be read gives no interface, and without an interface there is no address
    // to look up either.
    RouteTable::setPathForTesting(path + QStringLiteral(".missing"));
    EXPECT_EQ(NetworkChangeNotifier::getPrimaryInterface(), std::nullopt);
    EXPECT_EQ(NetworkChangeNotifier::getPrimaryIPAddress(false), std::nullopt);
    // The path is shared by the whole process, so it must not be left on the missing file.
    RouteTable::setPathForTesting(QString());
}

TEST(InterfaceAddressesTest, FirstIpv4OrLastIpv6)
{
    const QList<InterfaceAddresses::Entry> entries{
        {QStringLiteral("eth0"), AF_INET6, QStringLiteral("fe80::1%eth0")},
        {QStringLiteral("eth0"), AF_INET, QStringLiteral("192.0.2.2")},
        {QStringLiteral("eth0"), AF_INET, QStringLiteral("192.0.2.3")},
        {QStringLiteral("wlan0"), AF_INET6, QStringLiteral("2001:db8::1")},
        {QStringLiteral("wlan0"), AF_INET6, QStringLiteral("2001:db8::2")},
    };
    EXPECT_EQ(InterfaceAddresses::pick(entries, QStringLiteral("eth0"), false), QStringLiteral("192.0.2.2"));
    // Asking for IPv4 does not fall back to IPv6: wlan0 has two IPv6 entries and still yields
    // nothing.
    EXPECT_EQ(InterfaceAddresses::pick(entries, QStringLiteral("wlan0"), false), std::nullopt);
    // Among the IPv6 entries the last one is taken, and it comes back in the square brackets that
    // an address needs in a URL.
    EXPECT_EQ(InterfaceAddresses::pick(entries, QStringLiteral("wlan0"), true),
              QStringLiteral("[2001:db8::2]"));
    EXPECT_EQ(InterfaceAddresses::pick(entries, QStringLiteral("lo"), true), std::nullopt);
}

TEST(InterfaceAddressesTest, LoopbackIsListed)
{
    // This reads the real interfaces of the machine, so it needs a loopback interface called lo
    // with the usual IPv4 address.
    const auto address = InterfaceAddresses::pick(InterfaceAddresses::current(), QStringLiteral("lo"), false);
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
}

TEST(NetlinkRouteWatcherTest, TellsIpv4ChangesFromOtherMessages)
{
    EXPECT_TRUE(NetlinkRouteWatcher::isIpv4Change(netlinkMessage(RTM_NEWADDR, AF_INET)));
    EXPECT_TRUE(NetlinkRouteWatcher::isIpv4Change(netlinkMessage(RTM_DELROUTE, AF_INET)));
    EXPECT_FALSE(NetlinkRouteWatcher::isIpv4Change(netlinkMessage(RTM_NEWADDR, AF_INET6)));
    // The family byte says IPv4 here, but a link message is neither an address nor a route change,
    // so the type has to be checked too.
    EXPECT_FALSE(NetlinkRouteWatcher::isIpv4Change(netlinkMessage(RTM_NEWLINK, AF_INET)));
    // A burst: the IPv4 change may come after others.
    EXPECT_TRUE(NetlinkRouteWatcher::isIpv4Change(netlinkMessage(RTM_NEWROUTE, AF_INET6) +
                                                  netlinkMessage(RTM_NEWROUTE, AF_INET)));
    // Truncated or empty datagrams are nothing.
    EXPECT_FALSE(NetlinkRouteWatcher::isIpv4Change(netlinkMessage(RTM_NEWADDR, AF_INET).left(8)));
    // The 8 bytes kept above hold a length and a type but not the full 16-byte header, so they are
    // ignored like an empty datagram.
    EXPECT_FALSE(NetlinkRouteWatcher::isIpv4Change(QByteArray()));
}

TEST(NetlinkRouteWatcherTest, OpensTheRouteSocket)
{
    NetlinkRouteWatcher watcher;
    EXPECT_TRUE(watcher.open());
    EXPECT_TRUE(watcher.isOpen());
}

TEST(WakeDetectorTest, AJumpOfTheSuspendedTimeIsAWakeUp)
{
    // The detector asks a function for the time spent suspended, which lets the test play a sleep
    // by raising this variable. From 1000 ms, a rise of 40 ms is too small to count, while a rise
    // of 30 minutes is one wake-up.
    std::chrono::milliseconds suspended{1000};
    WakeDetector detector([&] { return suspended; });
    int wakes = 0;
    QObject::connect(&detector, &WakeDetector::woke, [&] { ++wakes; });
    detector.start();
    detector.check();
    EXPECT_EQ(wakes, 0);
    suspended += std::chrono::milliseconds(40);
    detector.check();
    EXPECT_EQ(wakes, 0);
    suspended += std::chrono::minutes(30);
    detector.check();
    EXPECT_EQ(wakes, 1);
    // The jump must be reported once only: the last check moved the reference value forward, so
    // the same reading is no longer a jump.
    detector.check();
    EXPECT_EQ(wakes, 1);
}

TEST(WakeDetectorTest, WatchesTheKernelsClockNoticesRatherThanATimer)
{
    // An idle machine must not wake the watcher thread: no timer runs while clock notices come.
    WakeDetector detector;
    detector.start();
    EXPECT_EQ(detector.trigger(), WakeDetector::Trigger::clockChange);
    EXPECT_TRUE(detector.findChildren<QTimer*>().isEmpty());
}

TEST(WakeDetectorTest, WithoutClockNoticesLooksAgainOnItsOwn)
{
    Clock::setScaleForTesting(0.002);
    std::chrono::milliseconds suspended{0};
    WakeDetector detector([&] { return suspended; }, WakeDetector::Trigger::interval);
    bool woke = false;
    QObject::connect(&detector, &WakeDetector::woke, [&] { woke = true; });
    detector.start();
    // The jump has to come after start, which takes the 0 as its reference. Nobody calls check
    // here, so the signal can only come from the detector's own repeated look.
    suspended = std::chrono::hours(1);
    EXPECT_TRUE(test::waitUntil([&] { return woke; }));
}

TEST(NetworkChangeNotifierWake, AddressNoticeAtOnceThenProxyNoticeASecondLater)
{
    Clock::setScaleForTesting(0.05);
    QStringList order;
    QElapsedTimer clock;
    qint64 proxyAfter = -1;
    auto& center = NotificationCenter::defaultCenter();
    Disposable ip = center.addObserver(QLatin1String(systemNetworkStatusIPUpdate), [&](const Notification&) {
        order.append(QStringLiteral("ip"));
        // Observers are called on the application's main thread, which code that touches
        // main-thread objects can build on.
        EXPECT_TRUE(QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    Disposable proxy =
        center.addObserver(QLatin1String(kSystemNetworkStatusDidChange), [&](const Notification&) {
            order.append(QStringLiteral("proxy"));
            proxyAfter = clock.elapsed();
        });
    // The clock starts before the wake note, so the measured time cannot come out shorter than the
    // delay through late starting.
    clock.start();
    NetworkChangeNotifier::onWakeNote();
    // No waiting happened yet, so the address notice must have been delivered inside onWakeNote
    // itself.
    EXPECT_EQ(order, QStringList{QStringLiteral("ip")});
    ASSERT_TRUE(test::waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order.last(), QStringLiteral("proxy"));
    // The 5 ms of slack allow for a timer that fires slightly early.
    EXPECT_GE(proxyAfter, Clock::scaledMs(NetworkChangeNotifier::kWakeProxyNoticeDelay) - 5);
    // The observers hold references to local variables of this test, so they must be gone before
    // it returns.
    ip.dispose();
    proxy.dispose();
}

TEST(NetworkChangeNotifierThreads, StartOnceAfterTheDelayAndStop)
{
    Clock::setScaleForTesting(0.01);
    NetworkChangeNotifier::start();
    // A second start during the delay must not add a second run: the single stop below has to be
    // enough.
    NetworkChangeNotifier::start();
    EXPECT_FALSE(NetworkChangeNotifier::isRunning());
    ASSERT_TRUE(test::waitUntil([] { return NetworkChangeNotifier::isRunning(); }));
    NetworkChangeNotifier::stop();
    EXPECT_FALSE(NetworkChangeNotifier::isRunning());
    // Stopped during the start delay: nothing starts.
    NetworkChangeNotifier::start();
    NetworkChangeNotifier::stop();
    // The condition is never true, so this only lets time pass: three scaled start delays and 20
    // ms more, long enough for a leftover start to show itself.
    test::waitUntil([] { return false; }, 3 * Clock::scaledMs(NetworkChangeNotifier::kStartDelay) + 20);
    EXPECT_FALSE(NetworkChangeNotifier::isRunning());
}
