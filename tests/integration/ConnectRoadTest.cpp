#include "AppProcess.h"
#include "BackendStandin.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/AppVersionUtil.h"
#include "HelperDaemon.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"
#include "system/HelperProtocol.h"
#include "system/HelperRequest.h"
#include "system/ProxyDictionary.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>

using namespace fw;
using namespace fw::test;

namespace {

// Written into the configuration by seed() and sent back by core() as the bearer token, so the two
// must agree.
constexpr auto kSecret = "road-secret";

// A port nobody listens on right now, chosen by the system.
quint16 freePort()
{
    // Port 0 lets the system choose. The listener closes on return, which frees the port for the
    // core to bind.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The settings as the file on disk has them now (the application writes them, not this process).
QVariant storedSetting(const QString& key)
{
    return SettingsStore(SettingsStore::standardFilePath()).object(key);
}

// The road: the stand-in backend, the helper in user mode and the application, on 127.0.0.1.
class ConnectRoadTest : public testing::Test
{
protected:
    // The order matters: the backend's address holds its port only after start(), and the
    // deployment and settings must be on disk before a test launches the application. The
    // application object is only created here, not started.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        ASSERT_TRUE(helper.start());
        TestDeployment()
            .set("builtInApiServers", QStringList{backend.baseUrl()})
            .trustTestAuthority()
            .install();
        seed();
        app = std::make_unique<AppProcess>(helper.socketPath());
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
        // The file is closed, and so flushed, when seed() returns, before any test starts the
        // application.
        QFile config(Paths::defaultConfigFilePath());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The first rule names road.example so that a test can recognise this configuration in the
        // core's answer. MATCH sends everything else to the Proxy group, whose only member is
        // DIRECT.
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

    // Asks the helper for its current proxy setting and takes the entry of the one service. A
    // reply without that entry is read as an empty dictionary.
    ProxyDictionary helperProxy()
    {
        const HelperClient::Result result = helper.request(HelperRequest::getCurrentProxySetting());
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
        // While the core is not answering, this is a null document whose fields read as empty, so
        // callers can poll without checking for errors.
        const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return answer;
    }

    // Members are destroyed in reverse order, so the application goes first, then the helper and
    // the backend it talks to.
    BackendStandin backend{QStringLiteral("road")};
    HelperDaemon helper{HelperDaemon::Options{.timeScale = 0.2}};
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
    // Both places take the same number: with mixed port 7000 the line ends in "new: 7000,7000".
    EXPECT_TRUE(log.contains(QStringLiteral("port config updated,new: %1,%1").arg(mixedPort)));
    // Exactly one start; a restart during the launch would make this 2.
    EXPECT_EQ(log.count(QStringLiteral("Trying start core")), 1);

    // The core runs the user's configuration, not its start configuration.
    ASSERT_TRUE(waitUntil(
        [&] { return !core(QStringLiteral("/rules"))[QStringLiteral("rules")].toArray().isEmpty(); }));
    const QJsonArray rules = core(QStringLiteral("/rules"))[QStringLiteral("rules")].toArray();
    // The payload of the first rule written by seed(), which shows whose configuration is loaded.
    EXPECT_EQ(rules.first()[QStringLiteral("payload")].toString(), QStringLiteral("road.example"));
    EXPECT_EQ(core(QStringLiteral("/configs"))[QStringLiteral("mixed-port")].toInt(), mixedPort);
    // The one-shot action after the first reload turned LAN access off.
    EXPECT_TRUE(
        waitUntil([&] { return !core(QStringLiteral("/configs"))[QStringLiteral("allow-lan")].toBool(); }));

    // What the launch wrote: the launch counter, the pruned selections, the mode the core reported.
    EXPECT_TRUE(waitUntil(
        [] { return storedSetting(QStringLiteral("proxyMode")) == QVariant(QStringLiteral("Rule")); }));
    // Only the presence of these two keys is checked here, not their values.
    EXPECT_TRUE(storedSetting(QStringLiteral("SavedProxyModels")).isValid());
    EXPECT_TRUE(storedSetting(QStringLiteral("launch_fail_times")).isValid());
    EXPECT_TRUE(QFile::exists(Paths::configFolderPath() + QStringLiteral("country.mmdb")));

    // SIGTERM: the proxy is put back before the process ends, and the launch counts as a clean one.
    EXPECT_EQ(app->stop(SIGTERM), 0);
    // The helper outlives the application, so it can still be asked after the exit.
    const ProxyDictionary after = helperProxy();
    EXPECT_FALSE(after.isActive());
    EXPECT_FALSE(after.pointsAtApplication(mixedPort, mixedPort));
    // A clean exit must leave the counter at zero; during the run it was only required to exist.
    EXPECT_EQ(storedSetting(QStringLiteral("launch_fail_times")), QVariant(qint64(0)));
    // Read again, because the copy taken above ends before the signal.
    const QString end = AppProcess::logText();
    EXPECT_TRUE(end.contains(QStringLiteral("Fernwick will terminate")));
    EXPECT_TRUE(end.contains(QStringLiteral("Need Reset Proxy Setting again")));
    EXPECT_FALSE(end.contains(QStringLiteral("The helper did not answer in time")));
}

TEST_F(ConnectRoadTest, SecondInstanceHandsItsUrlToTheRunningOne)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    // The launch itself may already have printed this word, so the test looks for growth over this
    // count rather than for the word alone.
    const qsizetype reloadsBefore = app->output().count(QStringLiteral("updateConfig"));

    // The second process must exit with 0 by itself, having passed its URL on.
    EXPECT_EQ(app->runSecondInstance({QStringLiteral("clash://update-config")}), 0);
    EXPECT_TRUE(waitUntil([&] {
        return app->output().count(QStringLiteral("updateConfig")) > reloadsBefore;
    })) << app->output().toStdString();
    // The first instance must survive the handover and carry on as the only one.
    EXPECT_EQ(app->process().state(), QProcess::Running);
    // Only one application started the core.
    EXPECT_EQ(AppProcess::logText().count(QStringLiteral("Trying start core")), 1);

    // Ends with SIGINT, so that this signal's way of putting the proxy back is covered as well.
    EXPECT_EQ(app->stop(SIGINT), 0);
    EXPECT_FALSE(helperProxy().isActive());
}

TEST_F(ConnectRoadTest, HangupAlsoPutsTheProxyBack)
{
    app->start();
    ASSERT_TRUE(waitUntil([&] { return proxyPointsAt(mixedPort); }, 60000)) << app->output().toStdString();
    // SIGHUP must lead to the same orderly end as SIGTERM: exit code 0, proxy off and the launch
    // counter back at zero.
    EXPECT_EQ(app->stop(SIGHUP), 0);
    EXPECT_FALSE(helperProxy().isActive());
    EXPECT_EQ(storedSetting(QStringLiteral("launch_fail_times")), QVariant(qint64(0)));
}
