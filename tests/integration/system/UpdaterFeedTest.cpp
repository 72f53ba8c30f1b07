#include "BackendTestBed.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "support/doubles/RecordingUrlOpener.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "system/update/UpdaterManager.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace fw;
using namespace fw::test;

namespace {

// Has to be the path the manager requests: the tests replace its body, slow it down and count its
// requests through this one constant.
constexpr auto kFeedPath = "/client/v1/update/macos/appcast.xml";

class UpdaterFeed : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        // The callback captures this and writes to posted, so the subscription must end before the
        // fixture goes.
        m_observer = NotificationCenter::defaultCenter().addObserver(
            kUpdateAvailable,
            [this](const Notification& notification) { posted.append(notification.userInfo); });
    }
    void TearDown() override
    {
        // Disposed before the base tear-down, so that nothing posted while the bed is taken apart
        // reaches the callback.
        m_observer.dispose();
        BackendTestBed::TearDown();
    }

    // A stand-in whose feed offers `version`, stored as the server in use.
    BackendStandin& feedServer(const QString& version)
    {
        BackendStandin& server = standin("feed", {"--latest-version", version});
        storeServers({server.baseUrl()});
        return server;
    }

    static void publishFeed(BackendStandin& server, const QString& body)
    {
        // Can be called again to swap the feed between two checks of one manager, as
        // FailuresChangeNothing does.
        server.control("POST", "/control/files", {{"path", kFeedPath}, {"body", body}});
    }

    // Runs a silent check and waits for its publication.
    static void checkAndWait(UpdaterManager& manager)
    {
        // The spy is connected before the check starts, so a quick publication is not missed. A
        // time-out is a non-fatal failure: the caller still runs its own expectations.
        QSignalSpy published(&manager, &UpdaterManager::published);
        manager.checkVersionOnly();
        EXPECT_TRUE(published.wait(10000));
    }

    // The userInfo of each announcement in order of arrival; empty means that nothing was
    // announced.
    QList<QVariantMap> posted;

private:
    Disposable m_observer;
};

} // namespace

TEST_F(UpdaterFeed, ANewerVersionIsPublishedAndAnnounced)
{
    feedServer("2.0.0");
    UpdaterManager manager("1.9.9");
    QSignalSpy latest(&manager, &UpdaterManager::latestVersionChanged);
    QSignalSpy available(&manager, &UpdaterManager::isUpdateAvailableChanged);
    QSignalSpy published(&manager, &UpdaterManager::published);
    StdoutCapture capture;
    manager.checkVersionOnly();
    // The check returns at once; the answer comes later.
    EXPECT_TRUE(manager.latestVersion().isEmpty());
    // Fatal on a time-out, because published.first() below needs an entry.
    ASSERT_TRUE(published.wait(10000));
    // Finished before the expectations, whose failure messages go to the standard output as well.
    const QString out = capture.finish();

    EXPECT_EQ(manager.latestVersion(), "2.0.0");
    EXPECT_TRUE(manager.isUpdateAvailable());
    // One change each, from empty to 2.0.0 and from false to true; a property signalled twice
    // would give 2.
    EXPECT_EQ(latest.size(), 1);
    EXPECT_EQ(available.size(), 1);
    EXPECT_EQ(published.first(), (QVariantList{"2.0.0", true}));
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first(), (QVariantMap{{"version", "2.0.0"}}));
    for (const char* line :
         {"[Sparkle] Checking version only without update prompt...",
          "[Sparkle] Requesting feed URL for updater", "[Sparkle] Found shortVersionString: 2.0.0",
          "[Sparkle] Silent check - Current version: 1.9.9", "[Sparkle] Silent check - Latest version: 2.0.0",
          "[Sparkle] Silent check - Update available: Yes"})
        EXPECT_TRUE(out.contains(line)) << line;
    // Matched only up to the colon, because the port follows it and is not fixed here.
    EXPECT_TRUE(out.contains("[Sparkle] Fetching appcast from: https://127.0.0.1:"));
}

// 1.4 against a running 1.4.0 is no update: the missing third number does not make the versions
// differ. The version is still stored as the feed spells it.
TEST_F(UpdaterFeed, VersionsThatAreNotNewerArePublishedWithoutAnnouncement)
{
    feedServer("1.4");
    UpdaterManager manager("1.4.0");
    checkAndWait(manager);
    EXPECT_EQ(manager.latestVersion(), "1.4");
    EXPECT_FALSE(manager.isUpdateAvailable());
    EXPECT_TRUE(posted.isEmpty());
}

// v1.5 has to compare as newer than 1.4.9 although it starts with a letter, and the payload
// carries the feed's text unchanged.
TEST_F(UpdaterFeed, ALeadingVIsKeptInTheAnnouncement)
{
    feedServer("v1.5");
    UpdaterManager manager("1.4.9");
    checkAndWait(manager);
    EXPECT_TRUE(manager.isUpdateAvailable());
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().value("version"), "v1.5");
}

// An empty running version ranks below even 0.0.1.
TEST_F(UpdaterFeed, WithoutARunningVersionAnyPositiveVersionIsAnUpdate)
{
    feedServer("0.0.1");
    UpdaterManager manager("");
    checkAndWait(manager);
    EXPECT_TRUE(manager.isUpdateAvailable());
}

TEST_F(UpdaterFeed, TheFirstItemCountsEvenWhenALaterOneIsNewer)
{
    BackendStandin& server = feedServer("1.0");
    // Both items are newer than the running 1.0, so the stored version shows which one was taken:
    // 1.1 from the first, not 3.0.
    publishFeed(server, "<rss><channel>"
                        "<item><sparkle:shortVersionString>1.1</sparkle:shortVersionString></item>"
                        "<item><sparkle:shortVersionString>3.0</sparkle:shortVersionString></item>"
                        "</channel></rss>");
    UpdaterManager manager("1.0");
    checkAndWait(manager);
    EXPECT_EQ(manager.latestVersion(), "1.1");
}

TEST_F(UpdaterFeed, AFeedTheReaderRejectsFallsBackToTheTextSearch)
{
    BackendStandin& server = feedServer("1.0");
    // XML does not predefine the nbsp entity and the br element is left open, so an XML reader
    // stops before it reaches the version. The output must show both steps, the parse error and
    // then the version found in the plain text.
    publishFeed(server, "<html><body><p>&nbsp;<br>\n"
                        "<sparkle:shortVersionString>2.5</sparkle:shortVersionString>\n</body></html>");
    UpdaterManager manager("2.4");
    StdoutCapture capture;
    checkAndWait(manager);
    const QString out = capture.finish();
    EXPECT_EQ(manager.latestVersion(), "2.5");
    EXPECT_TRUE(manager.isUpdateAvailable());
    EXPECT_TRUE(out.contains("[Sparkle] Error parsing appcast: "));
    EXPECT_TRUE(out.contains("[Sparkle] Found shortVersionString using regex: 2.5"));
}

TEST_F(UpdaterFeed, FailuresChangeNothing)
{
    BackendStandin& server = feedServer("9.0");
    UpdaterManager manager("1.0");
    QSignalSpy published(&manager, &UpdaterManager::published);
    // Four ways to yield no version: no item, an item without the version element, broken XML that
    // holds no version for the text search either, and an empty body.
    const struct
    {
        QString body;
        const char* line;
    } rows[] = {
        {"<rss><channel></channel></rss>", "[Sparkle] No item element found in the feed"},
        {"<rss><item><title>T</title></item></rss>",
         "[Sparkle] Could not find sparkle:shortVersionString element"},
        {"<rss><item>&nbsp;</item>", "[Sparkle] Error parsing appcast: "},
        {"", "[Sparkle] No data received from appcast"},
    };
    for (const auto& row : rows) {
        publishFeed(server, row.body);
        // A new capture for each row, so that a line printed for an earlier row cannot satisfy
        // this wait.
        StdoutCapture capture;
        manager.checkVersionOnly();
        const bool seen = capture.waitFor(row.line);
        capture.finish();
        EXPECT_TRUE(seen) << row.line;
    }
    // One manager ran all four checks, so its state at the end covers every row.
    EXPECT_TRUE(manager.latestVersion().isEmpty());
    EXPECT_FALSE(manager.isUpdateAvailable());
    EXPECT_EQ(published.size(), 0);
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(UpdaterFeed, AServerThatDoesNotAnswerEndsTheCheck)
{
    // Nobody listens on the discard port of the loopback address.
    storeServers({"http://127.0.0.1:9"});
    UpdaterManager manager("1.0");
    QSignalSpy published(&manager, &UpdaterManager::published);
    StdoutCapture capture;
    manager.checkVersionOnly();
    // Nothing is published on this road, so the printed error is what tells that the check has
    // ended.
    const bool seen = capture.waitFor("[Sparkle] Error fetching appcast: ");
    capture.finish();
    EXPECT_TRUE(seen);
    EXPECT_EQ(published.size(), 0);
}

TEST_F(UpdaterFeed, AManagerGoneBeforeTheAnswerAppliesAndPostsNothing)
{
    BackendStandin& server = feedServer("5.0");
    // The delay leaves time to destroy the manager while its request is still open.
    server.setFault(kFeedPath, "slow", -1, 300);
    auto gone = std::make_unique<UpdaterManager>("1.0");
    gone->checkVersionOnly();
    // Destroying it earlier could end the check before the request went out, and the test would
    // then show nothing about a late answer.
    ASSERT_TRUE(waitUntil([&]() { return server.requests(kFeedPath).size() == 1; }));
    gone.reset();

    // A second check, sent later and answered later, shows when the first answer would have arrived.
    UpdaterManager later("1.0");
    checkAndWait(later);
    // The one announcement belongs to the later manager; if the first answer had been applied too,
    // there would be two.
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(server.requests(kFeedPath).size(), 2);
}

TEST_F(UpdaterFeed, InstallingOpensTheHttpsReleasePageOfANewerVersion)
{
    BackendStandin& server = feedServer("1.0");
    publishFeed(server,
                "<rss xmlns:sparkle=\"urn:s\"><channel><item><title>Fernwick 3</title>"
                "<link>https://fernwick.example/releases/3.0</link>"
                "<sparkle:shortVersionString>3.0</sparkle:shortVersionString></item></channel></rss>");
    RecordingUrlOpener opener;
    UpdaterManager manager("2.0");
    QSignalSpy published(&manager, &UpdaterManager::published);
    StdoutCapture capture;
    // No check was made before: installUpdate fetches the feed itself and publishes the result.
    manager.installUpdate();
    ASSERT_TRUE(published.wait(10000));
    const QString out = capture.finish();

    EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl("https://fernwick.example/releases/3.0")});
    EXPECT_EQ(manager.latestVersion(), "3.0");
    EXPECT_TRUE(manager.isUpdateAvailable());
    // Fatal when empty, because the item is dereferenced next.
    ASSERT_TRUE(manager.latestAppcastItem().has_value());
    EXPECT_EQ(manager.latestAppcastItem()->title, "Fernwick 3");
    EXPECT_EQ(posted.size(), 1);
    // None and Unknown stand where the feed has no release notes and no publication date; the link
    // element supplies the more info address.
    for (const char* line :
         {"[Sparkle] Initiating update installation...", "[Sparkle] Found valid update: 3.0",
          "[Sparkle] Current version: 2.0", "[Sparkle] Latest version: 3.0",
          "[Sparkle] Update available: Yes", "[Sparkle] Update title: Fernwick 3",
          "[Sparkle] Release notes URL: None", "[Sparkle] Publication date: Unknown",
          "[Sparkle] More info URL: https://fernwick.example/releases/3.0"})
        EXPECT_TRUE(out.contains(line)) << line;
}

TEST_F(UpdaterFeed, InstallingOpensNothingButAnHttpsPageOfANewerVersion)
{
    // A feed that links its release page over plain HTTP.
    BackendStandin& server = feedServer("1.0");
    publishFeed(server,
                "<rss xmlns:sparkle=\"urn:s\"><channel><item><title>Fernwick 3</title>"
                "<link>http://fernwick.example/releases/3.0</link>"
                "<sparkle:shortVersionString>3.0</sparkle:shortVersionString></item></channel></rss>");
    // Declared outside both blocks, so the one expectation at the end covers both managers.
    RecordingUrlOpener opener;
    {
        UpdaterManager manager("2.0");
        StdoutCapture capture;
        manager.installUpdate();
        const bool seen =
            capture.waitFor("[Sparkle] start update failed: The release page is not an https address.");
        capture.finish();
        EXPECT_TRUE(seen);
    }
    {
        // The running version equals the feed's 3.0, so the installation ends at the version
        // comparison.
        UpdaterManager manager("3.0");
        StdoutCapture capture;
        manager.installUpdate();
        const bool seen = capture.waitFor("[Sparkle] Update available: No");
        capture.finish();
        EXPECT_TRUE(seen);
        EXPECT_FALSE(manager.isUpdateAvailable());
    }
    EXPECT_TRUE(opener.opened().isEmpty());
}
