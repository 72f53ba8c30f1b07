#include "AppProcess.h"
#include "BackendStandin.h"
#include "base/Deployment.h"
#include "base/SettingsStore.h"
#include "support/TestAuthority.h"
#include "support/TestEnvironment.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kDiscoveryName = "_api.fernwick.run";
constexpr auto kSession = "/client/v1/session";
constexpr int kRoadTimeoutMs = 60000;

QStringList storedServers()
{
    return SettingsStore(SettingsStore::standardFilePath())
        .stringArray(QStringLiteral("apiServer"))
        .value_or(QStringList());
}

// What the application did on the network, as the preloaded recorder saw it.
struct NetworkRecord
{
    QStringList addresses; // "127.0.0.1:PORT" of every connect and send
    QStringList names;     // every name looked up

    static NetworkRecord read(const QString& path)
    {
        QFile file(path);
        NetworkRecord record;
        if (!file.open(QIODevice::ReadOnly))
            return record;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("connect ") || line.startsWith("sendto "))
                record.addresses.append(QString::fromLatin1(line.mid(line.indexOf(' ') + 1)));
            else if (line.startsWith("resolve "))
                record.names.append(QString::fromUtf8(line.mid(8)));
        }
        return record;
    }

    // The addresses outside 127.0.0.0/8 (IPv4-mapped ones count as IPv4).
    QStringList outsideLoopback() const
    {
        static const QRegularExpression hostPort(QStringLiteral("^\\[?([^\\]]*)\\]?:(\\d+)$"));
        const auto loopback = QHostAddress::parseSubnet(QStringLiteral("127.0.0.0/8"));
        QStringList outside;
        for (const QString& address : addresses) {
            QHostAddress host(hostPort.match(address).captured(1));
            bool isIPv4 = false;
            const quint32 ipv4 = host.toIPv4Address(&isIPv4);
            if (!isIPv4 || !QHostAddress(ipv4).isInSubnet(loopback))
                outside.append(address);
        }
        return outside;
    }
};

// The application with the deployment `make run` writes: a stand-in backend ("api") and a stand-in for
// the rest of the service (DNS-over-HTTPS resolver, update feed, documentation), both over HTTPS under
// the test authority. The application runs with the connect recorder preloaded.
class BackendRunDeployment : public testing::Test
{
protected:
    void SetUp() override
    {
        api = std::make_unique<BackendStandin>(QStringLiteral("api-1"));
        ASSERT_TRUE(api->start());
        service = std::make_unique<BackendStandin>(
            QStringLiteral("service"),
            QStringList{"--discovery-name", kDiscoveryName, "--txt", api->baseUrl()});
        ASSERT_TRUE(service->start());
        ASSERT_TRUE(writeRunDeployment());
    }

    // scripts/write-deployment, as `make run` calls it.
    bool writeRunDeployment()
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral(FERNWICK_SOURCE_DIR "/scripts/write-deployment"),
                     {deploymentPath(), api->baseUrl(), service->baseUrl(),
                      TestAuthority::loopback().authority, QLatin1String(kDiscoveryName)});
        return script.waitForFinished(15000) && script.exitStatus() == QProcess::NormalExit &&
               script.exitCode() == 0;
    }

    static QString deploymentPath()
    {
        return TestEnvironment::root() + QStringLiteral("/run-deployment.json");
    }
    static QString recordPath() { return TestEnvironment::root() + QStringLiteral("/network.log"); }

    // One launch of the application; ends with SIGTERM once `done` holds.
    void launchUntil(const std::function<bool()>& done, const char* what)
    {
        AppProcess app(TestEnvironment::runtimeDir() + QStringLiteral("/no-helper.sock"));
        app.setEnvironment(QLatin1String(Deployment::kFileEnv), deploymentPath());
        app.setEnvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(FERNWICK_CONNECT_RECORDER));
        app.setEnvironment(QStringLiteral("FERNWICK_CONNECT_LOG"), recordPath());
        app.start();
        EXPECT_TRUE(waitUntil(done, kRoadTimeoutMs))
            << what << "\n"
            << app.output().toStdString() << AppProcess::logText().toStdString();
        app.stop(SIGTERM);
    }

    std::unique_ptr<BackendStandin> api;
    std::unique_ptr<BackendStandin> service;
};

} // namespace

TEST_F(BackendRunDeployment, TheMovedBackendIsFoundThroughTheStandinsDiscoveryAndNothingLeavesLoopback)
{
    const QJsonObject deployment = [] {
        QFile file(deploymentPath());
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    EXPECT_EQ(deployment["builtInApiServers"].toArray(), QJsonArray{api->baseUrl()});
    EXPECT_EQ(deployment["resolverURLs"].toArray(), QJsonArray{service->dnsUrl()});

    // A fresh installation ranks the built-in list and then asks the backend for the session.
    launchUntil(
        [&] { return storedServers() == QStringList{api->baseUrl()} && !api->requests(kSession).isEmpty(); },
        "the first launch did not rank and use the built-in server");
    EXPECT_FALSE(api->requests("/client/v1/ping").isEmpty());
    EXPECT_TRUE(service->requests("/dns-query").isEmpty());

    // The backend moves: stopped, started again on another port, and the service's TXT records follow.
    const quint16 oldPort = api->port();
    api->stop();
    auto moved = std::make_unique<BackendStandin>(QStringLiteral("api-2"));
    ASSERT_TRUE(moved->start());
    ASSERT_NE(moved->port(), oldPort);
    service->setDns({{"records", QJsonArray{moved->baseUrl()}}});

    // The next launch finds the stored server dead, asks the stand-in's resolver and goes to the new one.
    launchUntil([&] { return !moved->requests(kSession).isEmpty(); }, "the moved backend was not found");
    const QJsonArray queries = service->requests("/dns-query");
    ASSERT_FALSE(queries.isEmpty());
    EXPECT_TRUE(queries.first()["query_items"].toObject().contains("dns"));
    EXPECT_TRUE(waitUntil([&] { return storedServers() == QStringList{moved->baseUrl()}; }))
        << storedServers().join(' ').toStdString();

    const NetworkRecord record = NetworkRecord::read(recordPath());
    // The record is not empty: the application connected to the stand-ins.
    EXPECT_TRUE(record.addresses.contains(QStringLiteral("127.0.0.1:%1").arg(oldPort)));
    EXPECT_TRUE(record.addresses.contains(QStringLiteral("127.0.0.1:%1").arg(service->port())));
    EXPECT_TRUE(record.addresses.contains(QStringLiteral("127.0.0.1:%1").arg(moved->port())));
    EXPECT_EQ(record.outsideLoopback(), QStringList());
    EXPECT_EQ(record.names, QStringList());
}
