#include "AppProcess.h"
#include "BackendStandin.h"
#include "base/Clock.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/AppVersionUtil.h"
#include "HelperDaemon.h"
#include "support/FreePort.h"
#include "support/PrivateDesktopBus.h"
#include "support/ProcessSignal.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/HelperRequest.h"
#include "system/proxy/KioslavercFile.h"
#include "system/proxy/ProxyDictionary.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kSecret = "road-secret";

// The settings as the file on disk has them now (the application writes them, not this process).
QVariant storedSetting(const QString& key)
{
    return SettingsStore(SettingsStore::standardFilePath()).object(key);
}

// The road: the stand-in backend, the helper in user mode and the application, on 127.0.0.1.
class ConnectRoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        prepareDesktop();
        if (IsSkipped())
            return;
        helper = std::make_unique<HelperDaemon>(helperOptions());
        ASSERT_TRUE(helper->start());
        TestDeployment()
            .set("builtInApiServers", QStringList{backend.baseUrl()})
            .trustTestAuthority()
            .install();
        seed();
        app = std::make_unique<AppProcess>(helper->socketPath());
        for (auto it = appEnvironment.begin(); it != appEnvironment.end(); ++it)
            app->setEnvironment(it.key(), it.value());
    }

    // What a desktop session of the test needs before the helper starts.
    virtual void prepareDesktop() {}
    // The road's desktop is the helper's own record: desktop tools (the fixtures below have theirs) would
    // have each answer of the helper wait for programs to start, which on a busy machine outlasts the
    // application's limits of real length, such as its wait for the helper as it ends.
    virtual HelperDaemon::Options helperOptions() const
    {
        return HelperDaemon::Options{.tools = {}, .timeScale = 0.2};
    }

    void seed()
    {
        // The settings the run script writes.
        SettingsStore settings(SettingsStore::standardFilePath());
        settings.set(QStringLiteral("apiServer"), QStringList{backend.baseUrl()});
        settings.set(QStringLiteral("hasChecked"), true);
        settings.set(QStringLiteral("proxyPortAutoSet"), true);

        // The user's configuration, on ports of its own so that tests running at once do not meet.
        mixedPort = freePort();
        controllerPort = freePort();
        QDir().mkpath(Paths::configFolderPath());
        QFile config(Paths::defaultConfigFilePath());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("mixed-port: %1\n"
                                    "external-controller: 127.0.0.1:%2\n"
                                    "secret: %3\n"
                                    "mode: rule\n"
                                    "log-level: info\n"
                                    "proxies: []\n"
                                    "proxy-groups:\n"
                                    "  - name: Proxy\n"
                                    "    type: select\n"
                                    "    proxies:\n"
                                    "      - DIRECT\n"
                                    "rules:\n"
                                    "  - DOMAIN-SUFFIX,road.example,DIRECT\n"
                                    "  - MATCH,Proxy\n")
                         .arg(mixedPort)
                         .arg(controllerPort)
                         .arg(QLatin1String(kSecret))
                         .toUtf8());
    }

    ProxyDictionary helperProxy()
    {
        const HelperClient::Result result = helper->request(HelperRequest::getCurrentProxySetting());
        return ProxyDictionary(
            result.reply.toObject().value(QLatin1String(HelperProtocol::kProxyServiceId)).toObject());
    }

    bool proxyPointsAt(qint64 port)
    {
        const ProxyDictionary proxy = helperProxy();
        return proxy.http() == ProxyDictionary::Proxy{true, QStringLiteral("127.0.0.1"), port} &&
               proxy.https() == ProxyDictionary::Proxy{true, QStringLiteral("127.0.0.1"), port} &&
               proxy.socks() == ProxyDictionary::Proxy{true, QStringLiteral("127.0.0.1"), port};
    }

    // One request to the running core's REST interface.
    QJsonDocument core(const QString& path)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(controllerPort).arg(path)));
        request.setRawHeader("Authorization", QByteArray("Bearer ") + kSecret);
        QNetworkReply* reply = network.get(request);
        waitUntil([reply] { return reply->isFinished(); });
        const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return answer;
    }

    BackendStandin backend{QStringLiteral("road")};
    std::unique_ptr<HelperDaemon> helper;
    QMap<QString, QString> appEnvironment;
    std::unique_ptr<AppProcess> app;
    quint16 mixedPort = 0;
    quint16 controllerPort = 0;
};

} // namespace

TEST_F(ConnectRoadTest, LaunchSetsTheSystemProxyAndSigtermPutsItBack)
{
    app->start();

    // The helper's system proxy points at the core's port.
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000))
        << app->output().toStdString() << AppProcess::logText().toStdString();
    const QString log = AppProcess::logText();
    EXPECT_TRUE(log.contains(
        QStringLiteral("helper version %1 require version %1").arg(AppVersionUtil::currentVersion())));
    EXPECT_TRUE(log.contains(QStringLiteral("port config updated,new: %1,%1").arg(mixedPort)));
    EXPECT_EQ(log.count(QStringLiteral("Trying start core")), 1);

    // The core runs the user's configuration, not its start configuration.
    ASSERT_TRUE(waitUntil(
        [&] { return !core(QStringLiteral("/rules"))[QStringLiteral("rules")].toArray().isEmpty(); }));
    const QJsonArray rules = core(QStringLiteral("/rules"))[QStringLiteral("rules")].toArray();
    EXPECT_EQ(rules.first()[QStringLiteral("payload")].toString(), QStringLiteral("road.example"));
    EXPECT_EQ(core(QStringLiteral("/configs"))[QStringLiteral("mixed-port")].toInt(), mixedPort);
    // The one-shot action after the first reload turned LAN access off.
    EXPECT_TRUE(
        waitUntil([&] { return !core(QStringLiteral("/configs"))[QStringLiteral("allow-lan")].toBool(); }));

    // What the launch wrote: the launch counter, the pruned selections, the mode the core reported.
    EXPECT_TRUE(waitUntil(
        [] { return storedSetting(QStringLiteral("proxyMode")) == QVariant(QStringLiteral("Rule")); }));
    EXPECT_TRUE(storedSetting(QStringLiteral("SavedProxyModels")).isValid());
    EXPECT_TRUE(storedSetting(QStringLiteral("launch_fail_times")).isValid());
    EXPECT_TRUE(QFile::exists(Paths::configFolderPath() + QStringLiteral("country.mmdb")));

    // SIGTERM: the proxy is put back before the process ends, and the launch counts as a clean one.
    EXPECT_EQ(app->stop(SIGTERM), 0);
    const ProxyDictionary after = helperProxy();
    EXPECT_FALSE(after.isActive());
    EXPECT_FALSE(after.pointsAtApplication(mixedPort, mixedPort));
    EXPECT_EQ(storedSetting(QStringLiteral("launch_fail_times")), QVariant(qint64(0)));
    const QString end = AppProcess::logText();
    EXPECT_TRUE(end.contains(QStringLiteral("Fernwick will terminate")));
    EXPECT_TRUE(end.contains(QStringLiteral("Need Reset Proxy Setting again")));
    EXPECT_FALSE(end.contains(QStringLiteral("The helper did not answer in time")));
}

TEST_F(ConnectRoadTest, SecondInstanceHandsItsUrlToTheRunningOne)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    const qsizetype reloadsBefore = app->output().count(QStringLiteral("updateConfig"));

    EXPECT_EQ(app->runSecondInstance({QStringLiteral("clash://update-config")}), 0);
    EXPECT_TRUE(waitUntil([&] {
        return app->output().count(QStringLiteral("updateConfig")) > reloadsBefore;
    })) << app->output().toStdString();
    EXPECT_EQ(app->process().state(), QProcess::Running);
    // Only one application started the core.
    EXPECT_EQ(AppProcess::logText().count(QStringLiteral("Trying start core")), 1);

    EXPECT_EQ(app->stop(SIGINT), 0);
    EXPECT_FALSE(helperProxy().isActive());
}

TEST_F(ConnectRoadTest, HangupAlsoPutsTheProxyBack)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    EXPECT_EQ(app->stop(SIGHUP), 0);
    EXPECT_FALSE(helperProxy().isActive());
    EXPECT_EQ(storedSetting(QStringLiteral("launch_fail_times")), QVariant(qint64(0)));
}

TEST_F(ConnectRoadTest, LaunchPutsBackAProxyLeftOnADeadPortOfOurs)
{
    // An earlier run died with the proxy on a port where nothing listens now.
    const quint16 deadPort = freePort();
    ASSERT_TRUE(helper->request(HelperRequest::enableProxy(deadPort, deadPort, std::nullopt, true, {}))
                    .reply.isNull());
    app->start();
    ASSERT_TRUE(app->waitForLog(
        QStringLiteral("The system proxy points at 127.0.0.1:%1 where no core answers: putting it back")
            .arg(deadPort)))
        << app->output().toStdString();
    EXPECT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000))
        << app->output().toStdString() << AppProcess::logText().toStdString();
    EXPECT_EQ(app->stop(SIGTERM), 0);
}

TEST_F(ConnectRoadTest, ACoreThatDiesLeavesNoProxyOnItsPortAndIsStartedAgain)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    // The log stream is open before the core goes.
    ASSERT_TRUE(waitUntil([&] { return app->output().contains(QStringLiteral("websocket is connected")); }));
    // The helper's children that are cores; the tools it runs come and go beside them.
    const auto coresOfHelper = [&] {
        QList<qint64> cores;
        for (const qint64 pid : helper->children()) {
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains("desktop.core"))
                cores.append(pid);
        }
        return cores;
    };
    const QList<qint64> cores = coresOfHelper();
    ASSERT_EQ(cores.size(), 1);

    ASSERT_TRUE(signalProcess(cores.first(), SIGKILL));
    // The lost log stream tells of the death, and the proxy is put back before the core is started again.
    ASSERT_TRUE(waitUntil([&] { return !helperProxy().isActive(); }, 60000))
        << AppProcess::logText().toStdString() << app->output().toStdString();
    const QString log = AppProcess::logText();
    EXPECT_TRUE(
        log.contains(QStringLiteral("The core has ended unexpectedly (its controller port %1 is closed)")
                         .arg(controllerPort)))
        << log.toStdString();

    // The back-off starts the core again and the proxy follows it.
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 30000))
        << AppProcess::logText().toStdString();
    EXPECT_TRUE(waitUntil([&] { return coresOfHelper().size() == 1; }));
    EXPECT_NE(coresOfHelper(), cores);
    EXPECT_EQ(app->stop(SIGTERM), 0);
    EXPECT_FALSE(helperProxy().isActive());
}

TEST_F(ConnectRoadTest, AHelperThatDiesAndComesBackBringsTheConnectionBack)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return app->output().contains(QStringLiteral("websocket is connected")); }));

    // The helper dies, its core with it.
    helper->process().kill();
    ASSERT_TRUE(helper->process().waitForFinished(10000));
    ASSERT_TRUE(app->waitForLog(QStringLiteral("The helper does not answer: the core has ended with it")))
        << AppProcess::logText().toStdString();

    // A new helper: the proxy comes off the dead core, the core runs again and the proxy follows it.
    ASSERT_TRUE(helper->start());
    ASSERT_TRUE(app->waitForLog(QStringLiteral(
        "The helper answers again: the system proxy is taken off the core that ended with it")))
        << AppProcess::logText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort) && !helper->children().isEmpty(); }, 60000))
        << AppProcess::logText().toStdString();
    EXPECT_EQ(app->stop(SIGTERM), 0);
    EXPECT_FALSE(helperProxy().isActive());
}

namespace {

const QString kProxySchema = QStringLiteral("org.gnome.system.proxy");
// How long the helper may take to put the desktop's settings back, one tool run per key, on a busy machine.
constexpr int kRestoreTimeoutMs = 60000;

class GnomeDesktopRoadTest : public ConnectRoadTest
{
protected:
    void prepareDesktop() override
    {
        if (!bus.start())
            GTEST_SKIP() << "no dbus-daemon, gsettings, dconf or proxy schema on this machine";
        appEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        // The watchers start seconds into the launch: the application's delays shrink, while its time-outs
        // keep their length for a helper that runs the real gsettings.
        appEnvironment.insert(QLatin1String(Clock::kScaleEnvironmentVariable), QStringLiteral("0.4"));
        appEnvironment.insert(QLatin1String(Clock::kTimeoutScaleEnvironmentVariable), QStringLiteral("1"));
    }
    // The helper runs the real gsettings, whose start on a busy machine can take longer than a scaled
    // time-out of the helper: its times stay real.
    HelperDaemon::Options helperOptions() const override
    {
        return HelperDaemon::Options{
            .tools = {},
            .realTools = {QStringLiteral("gsettings")},
            .timeScale = 1.0,
            .environment = {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}}};
    }

    // Every key the helper writes, as gsettings prints it.
    QMap<QString, QString> proxyKeys() const
    {
        QMap<QString, QString> keys;
        for (const QString& key :
             {QStringLiteral("mode"), QStringLiteral("ignore-hosts"), QStringLiteral("autoconfig-url")})
            keys.insert(key, bus.get(kProxySchema, key).value_or(QString()));
        for (const QString& protocol :
             {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("socks")}) {
            for (const QString& key : {QStringLiteral("host"), QStringLiteral("port")})
                keys.insert(protocol + QLatin1Char('.') + key,
                            bus.get(kProxySchema + QLatin1Char('.') + protocol, key).value_or(QString()));
        }
        return keys;
    }

    bool desktopPointsAt(qint64 port) const
    {
        const QMap<QString, QString> keys = proxyKeys();
        return keys.value(QStringLiteral("mode")) == QLatin1String("'manual'") &&
               keys.value(QStringLiteral("http.host")) == QLatin1String("'127.0.0.1'") &&
               keys.value(QStringLiteral("http.port")) == QString::number(port);
    }

    PrivateDesktopBus bus;
};

} // namespace

TEST_F(GnomeDesktopRoadTest, TheUsersOwnProxyIsBackValueForValueAfterAQuit)
{
    ASSERT_TRUE(bus.set(kProxySchema + QStringLiteral(".http"), QStringLiteral("host"),
                        QStringLiteral("'proxy.corp'")));
    ASSERT_TRUE(
        bus.set(kProxySchema + QStringLiteral(".http"), QStringLiteral("port"), QStringLiteral("3128")));
    ASSERT_TRUE(bus.set(kProxySchema + QStringLiteral(".https"), QStringLiteral("host"),
                        QStringLiteral("\"it's.corp\"")));
    ASSERT_TRUE(
        bus.set(kProxySchema + QStringLiteral(".https"), QStringLiteral("port"), QStringLiteral("3129")));
    ASSERT_TRUE(bus.set(kProxySchema, QStringLiteral("ignore-hosts"),
                        QStringLiteral("['intra.corp', '10.0.0.0/8']")));
    ASSERT_TRUE(bus.set(kProxySchema, QStringLiteral("mode"), QStringLiteral("'manual'")));
    const QMap<QString, QString> before = proxyKeys();

    app->start();
    ASSERT_TRUE(waitUntil([&] { return desktopPointsAt(mixedPort); }, 60000))
        << app->output().toStdString() << AppProcess::logText().toStdString();
    // The helper answers what the desktop holds.
    EXPECT_TRUE(proxyPointsAt(mixedPort));

    EXPECT_EQ(app->stop(SIGTERM), 0);
    // The application waits for the helper only so long as it quits; the helper puts every key back all
    // the same, one gsettings run after the other.
    EXPECT_TRUE(waitUntil([&] { return proxyKeys() == before; }, kRestoreTimeoutMs));
    EXPECT_EQ(proxyKeys(), before);
    EXPECT_EQ(helperProxy().http(), (ProxyDictionary::Proxy{true, QStringLiteral("proxy.corp"), 3128}));
}

TEST_F(GnomeDesktopRoadTest, AnotherProgramsChangeRaisesTheTakeoverRoad)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return desktopPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    // The watchers start some seconds into the launch; the desktop's store is followed from then on.
    ASSERT_TRUE(app->waitForLog(QStringLiteral("Init config file success.")));
    ASSERT_TRUE(waitUntil([&] { return app->output().contains(QStringLiteral("websocket is connected")); }));
    // Checks during the launch may have said so already; a new one is what counts.
    const qsizetype seenBefore =
        AppProcess::logText().count(QStringLiteral("Proxy changed by other process!"));
    ASSERT_TRUE(waitUntil(
        [&] {
            // Another program turns the proxy off, again until the application has seen it.
            bus.set(kProxySchema, QStringLiteral("mode"), QStringLiteral("'none'"));
            return AppProcess::logText().count(QStringLiteral("Proxy changed by other process!")) >
                   seenBefore;
        },
        20000))
        << AppProcess::logText().toStdString();
    EXPECT_TRUE(app->waitForLog(QStringLiteral("proxy changed to no vireon setting: ")));
    app->stop(SIGTERM);
}

TEST_F(GnomeDesktopRoadTest, AHostChangedByAnotherProgramIsSeenAndACoreRestartIsNoTakeover)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return desktopPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    ASSERT_TRUE(app->waitForLog(QStringLiteral("The desktop's proxy settings are followed")));
    ASSERT_TRUE(waitUntil([&] { return app->output().contains(QStringLiteral("websocket is connected")); }));

    // The core dies and is started again: the proxy goes off and comes back, the application's own doing.
    qint64 core = 0;
    for (const qint64 pid : helper->children()) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains("desktop.core"))
            core = pid;
    }
    ASSERT_TRUE(signalProcess(core, SIGKILL));
    ASSERT_TRUE(app->waitForLog(QStringLiteral("The core has ended unexpectedly")));
    ASSERT_TRUE(app->waitForLog(QStringLiteral("The core runs again: the system proxy points at it")));
    ASSERT_TRUE(waitUntil([&] { return desktopPointsAt(mixedPort); }, 60000));

    // Another program changes only where HTTP goes, keeping the port: the proxy is no longer the core.
    ASSERT_TRUE(bus.set(kProxySchema + QStringLiteral(".http"), QStringLiteral("host"),
                        QStringLiteral("'proxy.corp'")));
    ASSERT_TRUE(app->waitForLog(QStringLiteral("proxy changed to no vireon setting: ")))
        << AppProcess::logText().toStdString();
    // That one warning is the only one: the restart before it raised none.
    EXPECT_EQ(AppProcess::logText().count(QStringLiteral("proxy changed to no vireon setting: ")), 1)
        << AppProcess::logText().toStdString();
    app->stop(SIGTERM);
}

namespace {

class KdeDesktopRoadTest : public ConnectRoadTest
{
protected:
    void prepareDesktop() override
    {
        appEnvironment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    }
    // The helper runs a tool for every key, whose start on a busy machine can take longer than a scaled
    // time-out of the helper: its times stay real.
    HelperDaemon::Options helperOptions() const override
    {
        return HelperDaemon::Options{
            .tools = {QStringLiteral("kwriteconfig5"), QStringLiteral("dbus-send")},
            .timeScale = 1.0,
            .environment = {{QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE")}}};
    }

    static QString kioslaverc()
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kioslaverc");
    }
    static QByteArray readKioslaverc()
    {
        QFile file(kioslaverc());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(KdeDesktopRoadTest, TheUsersOwnProxyIsBackAfterAQuit)
{
    const QByteArray before = "[Other]\nkeep=1\n\n[Proxy Settings]\nNoProxyFor=intra.corp\nProxyType=1\n"
                              "httpProxy=http://proxy.corp 3128\nhttpsProxy=http://proxy.corp 3128\n";
    {
        QFile file(kioslaverc());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    app->start();
    ASSERT_TRUE(waitUntil(
        [&] {
            return readKioslaverc().contains(
                QStringLiteral("httpProxy=http://127.0.0.1 %1").arg(mixedPort).toUtf8());
        },
        60000))
        << app->output().toStdString() << AppProcess::logText().toStdString();
    EXPECT_TRUE(proxyPointsAt(mixedPort));

    EXPECT_EQ(app->stop(SIGTERM), 0);
    const QMap<QString, QString> expected{{"NoProxyFor", "intra.corp"},
                                          {"ProxyType", "1"},
                                          {"httpProxy", "http://proxy.corp 3128"},
                                          {"httpsProxy", "http://proxy.corp 3128"}};
    const auto entries = [] {
        return KioslavercFile::proxyGroup(readKioslaverc()).value_or(QMap<QString, QString>());
    };
    // The application waits for the helper only so long as it quits; the helper writes every entry back
    // all the same, one tool run after the other.
    EXPECT_TRUE(waitUntil([&] { return entries() == expected; }, kRestoreTimeoutMs));
    EXPECT_EQ(entries(), expected) << readKioslaverc().toStdString();
    EXPECT_TRUE(readKioslaverc().contains("[Other]\nkeep=1"));
}
