/*
 * Takes subscriptions through their whole refresh: a record with an address goes to the shared
 * manager, a server on this machine serves the body, and the tests look at the installed file, the
 * record's fields, the stored list and the log. A check goes over the manager's list and reports
 * its end by a signal, while a single refresh reports its result to a callback. Addresses are
 * published, or given a fault, before the download that needs them starts. In the failure tests
 * with a file already installed, that file must keep its old bytes.
 */
#include "BackendStandin.h"
#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/ConfigFileManager.h"
#include "config/ConfigManager.h"
#include "config/ICloudManager.h"
#include "config/RemoteConfigManager.h"
#include "HelperManagerTestSupport.h"
#include "platform/LocalCloudFolderProvider.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

using namespace fw;
using namespace fw::test;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened and an empty one both give an empty array, so tests for absence ask
// `QFile::exists` instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes are flushed when `file` is destroyed at the return, so a caller can read them back at
// once. The folder must exist already; it is not created here.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A subscription server on 127.0.0.1 that answers its one request only when the test says so.
class HeldSubscription final
{
public:
    explicit HeldSubscription(QByteArray body)
        : m_body(std::move(body))
    {
        // Port 0 lets the system pick a free port, which `url()` then reads back from the server.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/subs/held").arg(m_server.serverPort()); }

    // Waits for the request, then answers it with the body.
    bool answer()
    {
        // The client may have connected long before this call; its connection waits in the
        // server's queue, and the download stays open without a reply.
        if (!waitUntil([this] { return m_server.hasPendingConnections(); }, kHeldTimeoutMs))
            return false;
        // The server is the socket's parent, but deleting the socket first is allowed in Qt: it
        // takes itself out of the parent's children.
        std::unique_ptr<QTcpSocket> socket(m_server.nextPendingConnection());
        QByteArray request;
        // TCP may deliver the request in pieces, so they are gathered until the blank line that
        // ends the HTTP header.
        if (!waitUntil([&] {
                request += socket->readAll();
                return request.contains("\r\n\r\n");
            }))
            return false;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/yaml\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        // Closing waits for buffered bytes to be written. The socket may be unconnected at once,
        // and `waitForDisconnected` would then return false, so the state is asked first.
        socket->disconnectFromHost();
        return socket->state() == QAbstractSocket::UnconnectedState ||
               socket->waitForDisconnected(kHeldTimeoutMs);
    }

private:
    static constexpr int kHeldTimeoutMs = 30000;
    QByteArray m_body;
    QTcpServer m_server;
};

class SubscriptionRefresh : public testing::Test
{
protected:
    void SetUp() override
    {
        // Several tests write an installed file here before the manager has installed anything, so
        // the folder must be there from the start.
        QDir().mkpath(Paths::configFolderPath());
        // Subscriptions are the user's own addresses, fetched with the system's trust alone: plain HTTP.
        m_server =
            std::make_unique<BackendStandin>("subs", QStringList(), BackendStandin::Transport::plainHttp);
        ASSERT_TRUE(m_server->start());
        server = m_server.get();
        good = readFile(fixturePath("configs/standin-basic.yaml"));
        broken = readFile(fixturePath("configs/standin-broken-rule.yaml"));
    }

    RemoteConfigManager& manager() { return RemoteConfigManager::shared(); }

    // Serves `body` at `path` of the stand-in; returns the address.
    QString publish(const QString& path, const QByteArray& body, const QString& filename = {})
    {
        // The body travels as a JSON string, so it has to be valid UTF-8 to arrive unchanged. The
        // suggested file name is sent only when a test gives one.
        QJsonObject file{{"path", path}, {"body", QString::fromUtf8(body)}, {"content_type", "text/yaml"}};
        if (!filename.isEmpty())
            file.insert("filename", filename);
        server->control("POST", "/control/files", file);
        return server->baseUrl() + path;
    }

    // Without an update time the record counts as never updated and is due at the next check. The
    // manager works on this same object, so tests can follow a refresh through the returned
    // pointer.
    std::shared_ptr<RemoteConfigModel> add(const QString& url, const QString& name,
                                           std::optional<QDateTime> updateTime = std::nullopt)
    {
        auto config = std::make_shared<RemoteConfigModel>(url, name, updateTime);
        manager().appendConfig(config);
        return config;
    }

    // Runs one check and waits until it has saved the list.
    void check(bool ignoreTimeLimit = false)
    {
        // `wait` counts only signals that arrive while it runs. This relies on the check ending
        // from the event loop, not inside `updateCheck`, even when nothing is due.
        QSignalSpy finished(&manager(), &RemoteConfigManager::updateCheckFinished);
        manager().updateCheck(ignoreTimeLimit, false);
        ASSERT_TRUE(finished.wait(30000));
    }

    // Refreshes one record outside a check; the failure text, none on success.
    std::optional<QString> refreshOne(const std::shared_ptr<RemoteConfigModel>& config)
    {
        // The outer optional tells whether the callback has run, the inner one holds its error. A
        // success is thus an outer value with an empty inner one, and a missing callback becomes
        // "no answer", which no test can take for success.
        std::optional<std::optional<QString>> result;
        RemoteConfigManager::refresh(config,
                                     [&result](const std::optional<QString>& error) { result = error; });
        EXPECT_TRUE(waitUntil([&]() { return result.has_value(); }, 30000));
        return result.value_or(QStringLiteral("no answer"));
    }

    // The name directly follows the folder path, which therefore has to end with a separator.
    static QString configFile(const QString& name) { return Paths::configFolderPath() + name + ".yaml"; }
    // A folder that does not exist lists as empty, so this also holds when no copy was ever made.
    static QStringList cacheCopies()
    {
        return QDir(Paths::cachesFolderPath() + "/cacheConfigs").entryList(QDir::Files);
    }
    static qsizetype count(const QString& text, const QString& part) { return text.count(part); }

    BackendStandin* server = nullptr;
    QByteArray good;
    QByteArray broken;

private:
    std::unique_ptr<BackendStandin> m_server;
};

} // namespace

TEST_F(SubscriptionRefresh, ANeverUpdatedSubscriptionIsDownloadedTestedAndInstalled)
{
    auto config = add(publish("/subs/home", good), "home");
    const QDateTime before = Clock::now();
    check();
    EXPECT_EQ(readFile(configFile("home")), good);
    ASSERT_TRUE(config->updateTime.has_value());
    // Allows the stored time to lie one millisecond before the reading taken ahead of the check.
    EXPECT_GE(*config->updateTime, before.addMSecs(-1));
    EXPECT_FALSE(config->updating);
    // The test copy is gone once the core has looked at it.
    EXPECT_TRUE(cacheCopies().isEmpty());
    // The new update time is stored.
    const auto stored = RemoteConfigModel::decodeList(*SettingsStore::standard().dataValue("kRemoteConfigs"));
    ASSERT_TRUE(stored.ok());
    ASSERT_EQ(stored->size(), 1);
    EXPECT_TRUE(stored->first()->updateTime.has_value());
    const QString log = loggedText();
    EXPECT_TRUE(log.contains("[Auto Upgrade] Requesting home"));
    EXPECT_TRUE(log.contains("[Auto Upgrade] Finish home result: succeed"));
}

// A record is due when it was never updated, when the limit is ignored, or when its age exceeds
// the interval, which is 172800 s if unset. An age of 3600 s is thus bypassed by default and at
// 7200.5, but refreshed at 600. The text "60" would make that age due if it were read as a number;
// it is bypassed, while three days, 259200 s, exceed the default.
TEST_F(SubscriptionRefresh, DueAndBypassTable)
{
    const QString url = publish("/subs/due", good);
    const QDateTime now = Clock::now();
    const struct
    {
        QVariant interval;
        std::optional<QDateTime> updated;
        bool ignoreTimeLimit;
        bool refreshed;
    } rows[] = {
        {QVariant(), std::nullopt, false, true},
        {QVariant(), now.addSecs(-3600), false, false},
        {QVariant(), now.addSecs(-3600), true, true},
        {QVariant(), now.addSecs(-172800 - 10), false, true},
        {QVariant(600), now.addSecs(-3600), false, true},
        {QVariant(7200.5), now.addSecs(-3600), false, false},
        // An interval that is not a number counts as 172800.
        {QVariant("60"), now.addSecs(-3600), false, false},
        {QVariant("60"), now.addSecs(-3 * 86400), false, true},
    };
    int index = 0;
    for (const auto& row : rows) {
        SettingsStore::standard().set("configAutoUpdateInterval", row.interval);
        const QString name = QStringLiteral("row%1").arg(index++);
        // Records of earlier rows stay in the list, and the row that ignores the limit downloads
        // them again. Their expectations have been checked by then, and a name per row keeps files
        // and log lines apart.
        auto config = add(url, name, row.updated);
        check(row.ignoreTimeLimit);
        EXPECT_EQ(QFile::exists(configFile(name)), row.refreshed) << qPrintable(name);
        EXPECT_EQ(loggedText().contains("[Auto Upgrade] Bypassing " + name + " due to time check"),
                  !row.refreshed)
            << qPrintable(name);
        // Refreshed and bypassed records alike are not due again at once.
        config->updateTime = Clock::now();
    }
}

TEST_F(SubscriptionRefresh, ACheckWithNothingDueStillSavesOnce)
{
    // The address is really served, so an unwanted download would succeed and show among the
    // server's requests.
    add(publish("/subs/fresh", good), "fresh", Clock::now());
    check();
    check();
    EXPECT_EQ(count(loggedText(), "Saving Remote Config Setting"), 2);
    EXPECT_TRUE(server->requests("/subs/fresh").isEmpty());
}

TEST_F(SubscriptionRefresh, A404IsADownloadFailureAndTheInstalledFileStays)
{
    auto config = add(server->baseUrl() + "/subs/missing", "missing");
    server->setFault("/subs/missing", "html", -1, 0, 404);
    // An old file with content of its own tells "left alone" apart from both "replaced" and
    // "removed".
    writeFile(configFile("missing"), "old: true\n");
    EXPECT_EQ(refreshOne(config), "Download fail");
    EXPECT_EQ(readFile(configFile("missing")), "old: true\n");
    EXPECT_TRUE(cacheCopies().isEmpty());
}

TEST_F(SubscriptionRefresh, AConfigurationTheCoreRejectsLeavesTheInstalledFile)
{
    auto config = add(publish("/subs/broken", broken), "broken");
    // The installed file holds the good configuration while the server offers the broken one, so
    // an install before the core's test would show.
    writeFile(configFile("broken"), good);
    check();
    EXPECT_EQ(readFile(configFile("broken")), good);
    // A failed refresh must leave the update time unset: that is what keeps the record due for the
    // second check below.
    EXPECT_FALSE(config->updateTime.has_value());
    EXPECT_FALSE(config->updating);
    EXPECT_TRUE(cacheCopies().isEmpty());
    EXPECT_TRUE(loggedText().contains("[Auto Upgrade] Finish broken result: Remote Config Format Error: "));
    // Still due: the next check tries again.
    check();
    EXPECT_EQ(server->requests("/subs/broken").size(), 2);
}

TEST_F(SubscriptionRefresh, AFailedWriteKeepsTheInstalledFile)
{
    // The longest name a file can have: the installed file exists, but no temporary file can be made
    // beside it, so the write fails after the core accepted the download.
    const QString name(250, QLatin1Char('n'));
    // 250 letters and ".yaml" make 255 bytes, the limit for a name on the usual Linux file
    // systems, so any longer name beside it is refused.
    writeFile(configFile(name), "old: true\n");
    ASSERT_EQ(readFile(configFile(name)), "old: true\n");
    auto config = add(publish("/subs/long", good), name);
    const auto error = refreshOne(config);
    ASSERT_TRUE(error.has_value());
    // Rules out a rejection by the core, so the failure comes from a step other than the format
    // test.
    EXPECT_FALSE(error->contains("Remote Config Format Error")) << error->toStdString();
    EXPECT_EQ(readFile(configFile(name)), "old: true\n");
}

TEST_F(SubscriptionRefresh, SeveralDownloadsInAnyOrderEndInOneSave)
{
    // The first download is answered last, once the second one has finished.
    HeldSubscription held(good);
    auto slow = add(held.url(), "slow");
    auto quick = add(publish("/subs/quick", good), "quick");
    QSignalSpy finished(&manager(), &RemoteConfigManager::updateCheckFinished);
    manager().updateCheck(false, false);
    // The log is watched here because the signal cannot serve: it comes only when both downloads
    // are over.
    ASSERT_TRUE(waitUntil([] { return loggedText().contains("Finish quick result: succeed"); }, 30000));
    // One finished download must not end the check while the other is still open.
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(held.answer());
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(slow->updateTime.has_value());
    EXPECT_TRUE(quick->updateTime.has_value());
    EXPECT_EQ(count(loggedText(), "Saving Remote Config Setting"), 1);
    const QString log = loggedText();
    EXPECT_LT(log.indexOf("Finish quick result: succeed"), log.indexOf("Finish slow result: succeed"));
    // The list keeps the order of adding, so index 0 is the slow record although it finished last.
    const auto stored = RemoteConfigModel::decodeList(*SettingsStore::standard().dataValue("kRemoteConfigs"));
    ASSERT_TRUE(stored.ok());
    EXPECT_TRUE(stored->at(0)->updateTime.has_value());
    EXPECT_TRUE(stored->at(1)->updateTime.has_value());
}

TEST_F(SubscriptionRefresh, ARecordBeingDownloadedIsSkippedByASecondCheck)
{
    // The slow answer keeps the first download open while the second check looks at the record.
    server->setFault("/subs/held", "slow", -1, 500);
    add(publish("/subs/held", good), "held");
    QSignalSpy finished(&manager(), &RemoteConfigManager::updateCheckFinished);
    // No event loop runs between the two calls, so the first download cannot have finished when
    // the second check begins.
    manager().updateCheck(false, false);
    manager().updateCheck(false, false);
    // The second check has nothing to download but still reports its end, so two signals are due
    // for one request.
    ASSERT_TRUE(waitUntil([&]() { return finished.size() == 2; }, 30000));
    EXPECT_EQ(count(loggedText(), "[Auto Upgrade] Requesting held"), 1);
    EXPECT_EQ(server->requests("/subs/held").size(), 1);
}

TEST_F(SubscriptionRefresh, OnlyHttpAddressesAreDownloaded)
{
    writeFile(TestEnvironment::root() + "/local.yaml", good);
    const struct
    {
        QString url;
        QString name;
    } rows[] = {
        {"file://" + TestEnvironment::root() + "/local.yaml", "local"},
        {"qrc:/sampleConfig.yaml", "resource"},
        {"not a url at all", "text"},
        {"http://", "nohost"},
    };
    for (const auto& row : rows) {
        auto config = add(row.url, row.name);
        EXPECT_EQ(refreshOne(config), "Download fail") << qPrintable(row.url);
        EXPECT_FALSE(QFile::exists(configFile(row.name)));
        // The error text is the same as for a failed transfer; this log line shows that the
        // address itself was refused.
        EXPECT_TRUE(loggedText().contains("[getRemoteConfigData] url incorrect," + row.name + " " + row.url));
    }
}

TEST_F(SubscriptionRefresh, ADownloadThatNeverAnswersEndsAfterItsTimeout)
{
    // Each second of a scaled delay passes in 2 ms, so the test need not sit through the real
    // time-out.
    Clock::setScaleForTesting(0.002);
    server->setFault("/subs/hang", "hang");
    auto config = add(server->baseUrl() + "/subs/hang", "hang");
    EXPECT_EQ(refreshOne(config), "Download fail");
}

TEST_F(SubscriptionRefresh, ThePlaceholderNameTakesTheSuggestedNameWhenItIsSafe)
{
    // Names can be taken in two ways: "config" has a file but no record in the manager, "Taken"
    // has a record but no file, as no check is run for it.
    writeFile(configFile("config"), "mine: true\n");
    add(publish("/subs/taken", good), "Taken");
    // The suggested name loses its ".yaml": "Büro.v2.yaml" keeps its inner dot, and "...yaml"
    // leaves "..", which is refused. A refused suggestion does not fail the refresh; the
    // configuration is installed under the placeholder, numbered by the row's index from 0.
    const struct
    {
        QString filename;
        QString name;
    } rows[] = {
        {"Home Lab.yaml", "Home Lab"},
        {"Büro.v2.yaml", "Büro.v2"},
        // Only the last component of a suggested path is taken.
        {"../../.bashrc.yaml", ".bashrc"},
        // Names that are no plain file name, or that belong to another configuration, are refused.
        {"..\\evil.yaml", "placeholder3"},
        {"...yaml", "placeholder4"},
        {"config.yaml", "placeholder5"},
        {"Taken.yaml", "placeholder6"},
    };
    int index = 0;
    for (const auto& row : rows) {
        const QString placeholder = QStringLiteral("placeholder%1").arg(index);
        const QString url = publish(QStringLiteral("/subs/named%1").arg(index++), good, row.filename);
        // These records are not appended to the manager, so the names of earlier rows are not in
        // its list.
        auto config = std::make_shared<RemoteConfigModel>(url, placeholder);
        config->isPlaceHolderName = true;
        EXPECT_EQ(refreshOne(config), std::nullopt) << qPrintable(row.filename);
        EXPECT_EQ(config->name, row.name) << qPrintable(row.filename);
        // The flag is cleared after a refusal too: the placeholder has then become the record's
        // settled name.
        EXPECT_FALSE(config->isPlaceHolderName);
        EXPECT_EQ(readFile(configFile(row.name)), good) << qPrintable(row.filename);
    }
    EXPECT_EQ(readFile(configFile("config")), "mine: true\n");
    EXPECT_FALSE(QFile::exists(TestEnvironment::home() + "/.bashrc.yaml"));
}

TEST_F(SubscriptionRefresh, ANameThatIsNoPlainFileNameInstallsNothing)
{
    // The names would leave the folder, be empty, or stand for a folder. In the last one the zero
    // character would end the path early in a system call, so that "a" would be written instead.
    for (const QString& name : QStringList{"../escape", "", ".", "..", QString("a") + QChar(0) + "b"}) {
        auto config = add(publish("/subs/escape", good), name);
        const auto error = refreshOne(config);
        EXPECT_TRUE(error.has_value()) << qPrintable(name);
    }
    // This is where "../escape" leads from the configuration folder.
    EXPECT_FALSE(QFile::exists(TestEnvironment::home() + "/.config/escape.yaml"));
    EXPECT_EQ(QDir(Paths::configFolderPath()).entryList(QDir::Files), QStringList());
}

TEST_F(SubscriptionRefresh, RefreshingTheSelectedConfigurationRaisesNoChangeNotice)
{
    ConfigManager::setSelectConfigName("selected");
    writeFile(configFile("selected"), "old: true\n");
    int changes = 0;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        kConfigFileChange, [&changes](const Notification&) { ++changes; });
    // Watching starts once the old file is in place, so that creating it is not taken for a
    // change.
    ConfigFileManager::shared().watchConfigFile();
    auto config = add(publish("/subs/selected", good), "selected");
    EXPECT_EQ(refreshOne(config), std::nullopt);
    EXPECT_EQ(readFile(configFile("selected")), good);
    // The watcher's delivery of the write uses the pause up, and says nothing.
    ASSERT_TRUE(waitUntil([]() { return !ConfigFileManager::shared().pause(); }));
    EXPECT_EQ(changes, 0);

    // The user's own save afterwards is announced.
    writeFile(configFile("selected"), "edited: true\n");
    EXPECT_TRUE(waitUntil([&changes]() { return changes == 1; }));
    // The observer holds a reference to the local counter, so it is removed before the counter
    // goes out of scope.
    observer.dispose();
    ConfigFileManager::shared().stopWatching();
}

TEST_F(SubscriptionRefresh, TheScheduledCheckRunsOnTheMainThreadTimer)
{
    // 7200 s in 1.44 s. The download's time-out shrinks alike, so only its start is looked at.
    Clock::setScaleForTesting(0.0002);
    // The record was never updated, so the first turn of the timer finds it due. The test starts
    // no check itself; the request seen below comes from the timer.
    add(publish("/subs/scheduled", good), "scheduled");
    ASSERT_NE(manager().refreshActivity(), nullptr);
    EXPECT_EQ(manager().refreshActivity()->interval(), Clock::scaledMs(7200s));
    EXPECT_TRUE(manager().refreshActivity()->isActive());
    ASSERT_TRUE(waitUntil([&]() { return !server->requests("/subs/scheduled").isEmpty(); }, 20000));
    EXPECT_TRUE(loggedText().contains("autoUpdateCheck Tigger config auto update check"));
    EXPECT_TRUE(loggedText().contains("[Auto Upgrade] Requesting scheduled"));
}

TEST_F(SubscriptionRefresh, WhileTheCloudFolderIsInUseTheSubscriptionIsInstalledThere)
{
    const QString container = TestEnvironment::root() + "/container";
    ASSERT_TRUE(QDir().mkpath(container + "/Documents"));
    writeFile(container + "/Documents/config.yaml", "seeded: true\n");
    LocalCloudFolderProvider provider(container);
    // The provider lives on this test's stack, and the shared pointer to it is cleared at the end,
    // before it is destroyed.
    CloudFolderProvider::setShared(&provider);
    SettingsStore::standard().set(QLatin1String(ICloudManager::kUserEnableiCloudKey), true);
    ICloudManager::shared().setup();
    ASSERT_TRUE(ICloudManager::shared().useiCloud().value());

    ConfigFileManager::shared().watchConfigFile();
    auto config = add(publish("/subs/cloud", good), "cloud");
    EXPECT_EQ(refreshOne(config), std::nullopt);
    EXPECT_EQ(readFile(container + "/Documents/cloud.yaml"), good);
    // The cloud folder takes the place of the local one; no second copy is kept locally.
    EXPECT_FALSE(QFile::exists(configFile("cloud")));
    // The watcher stops while the cloud folder takes the write.
    EXPECT_FALSE(ConfigFileManager::shared().witness().has_value());

    // A cloud folder that cannot be reached ends the refresh with a failure, and the check with it.
    provider.setFolder(TestEnvironment::root() + "/gone");
    // The setting stays on although the folder is gone, so the refresh has to fail and does not
    // turn to the local folder.
    ASSERT_TRUE(ICloudManager::shared().useiCloud().value());
    // The record was refreshed a moment ago and would be bypassed, so the time limit is ignored.
    check(true);
    // A record left marked as updating would be skipped by later checks, so a failure has to clear
    // the mark too.
    EXPECT_FALSE(config->updating);
    EXPECT_TRUE(
        loggedText().contains("[Auto Upgrade] Finish cloud result: The cloud folder cannot be reached."));
    CloudFolderProvider::setShared(nullptr);
}
