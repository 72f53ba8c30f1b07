#include "config/ConfigManager.h"
#include "models/ClashConfig.h"
#include "StandinCoreProcess.h"
#include "support/TestEnvironment.h"
#include "system/CoreActions.h"
#include "system/RemoteControlManager.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace fw;
using namespace fw::test;

namespace {

// Reads the configuration the way the core's REST client does: from the run state's REST base, with its
// request secret, into the current-configuration relay.
class RunStateConfigReader final : public CoreActions
{
public:
    QStringList bases;
    QList<int> statuses;

    // The completion is called at once with no failures, so a caller that waits for it can go on.
    void updateAllProviders(ProviderKind, FailureCount done) override { done(0); }
    void requestMergedProxyList(ProxyListCompletion done) override { done(nullptr); }
    void resetStreams() override {}
    void reloadCurrentConfig() override
    {
        const QString base = ConfigManager::apiUrl();
        bases << base;
        QNetworkRequest request(QUrl(base + "/configs"));
        const QString secret = ConfigManager::shared().requestSecret();
        if (!secret.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + secret.toUtf8());
        QNetworkReply* reply = m_network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply]() {
            reply->deleteLater();
            // An answer without any HTTP status, such as a failed connection, is noted as 0.
            statuses << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            auto config = ClashConfig::fromJson(reply->readAll());
            // An answer that is no valid configuration replaces the old one with null, so an
            // earlier mode cannot be mistaken for a new one.
            ConfigManager::shared().currentConfigVariable().accept(config.ok() ? config.take() : nullptr);
        });
    }

private:
    QNetworkAccessManager m_network;
};

QByteArray coreConfig(const QByteArray& secret, const QByteArray& mode)
{
    // Port 0 gives each core a free port of its own, so two can run side by side.
    return "external-controller: 127.0.0.1:0\nsecret: \"" + secret + "\"\nmixed-port: 0\nmode: " + mode +
           "\nproxies: []\nrules:\n  - MATCH,DIRECT\n";
}

} // namespace

TEST(RemoteController, SelectingAControllerMovesTheRestBaseToTheOtherCoreAndBack)
{
    StandinCoreProcess own;
    StandinCoreProcess other;
    ASSERT_TRUE(own.start(own.writeFile("own.yaml", coreConfig("own-secret", "rule"))))
        << own.output().toStdString();
    ASSERT_TRUE(other.start(other.writeFile("other.yaml", coreConfig("other-secret", "global"))))
        << other.output().toStdString();

    ConfigManager& run = ConfigManager::shared();
    // The own core's port and secret form the run state that the last selection has to return to.
    run.setApiPort(QString::number(own.port()));
    run.setApiSecret("own-secret");
    RunStateConfigReader reader;
    CoreActions::setShared(&reader);
    const auto modeNow = [&run]() {
        const auto config = run.currentConfigVariable().value();
        // Without a configuration this is nullopt, which equals no mode, so the waits below go on
        // until one has arrived.
        return config ? std::optional(config->mode) : std::nullopt;
    };

    RemoteControlManager::didSelectMenuItem(
        RemoteControl{"other", other.baseUrl(), "other-secret", "uuid-other"});
    // The base has to change within the call itself, while the mode follows only with the core's
    // answer and is waited for.
    EXPECT_EQ(ConfigManager::apiUrl(), other.baseUrl());
    ASSERT_TRUE(waitUntil([&]() { return modeNow() == ClashProxyMode::global; }));

    // The controller's secret is what the other core is asked with: a wrong one is refused there.
    RemoteControlManager::didSelectMenuItem(RemoteControl{"other", other.baseUrl(), "wrong", "uuid-other"});
    // Waits for the second status and not for a mode, since a refused request brings none.
    ASSERT_TRUE(waitUntil([&]() { return reader.statuses.size() == 2; }));
    EXPECT_EQ(reader.statuses, (QList<int>{200, 401}));

    RemoteControlManager::didSelectMenuItem(std::nullopt);
    EXPECT_EQ(ConfigManager::apiUrl(), own.baseUrl());
    // Only the own core runs in rule mode, so this value proves that it was asked, and with a
    // secret it accepts.
    ASSERT_TRUE(waitUntil([&]() { return modeNow() == ClashProxyMode::rule; }));
    EXPECT_EQ(reader.bases, (QStringList{other.baseUrl(), other.baseUrl(), own.baseUrl()}));
    CoreActions::setShared(nullptr);
}
