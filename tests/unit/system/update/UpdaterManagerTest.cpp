/*
 * Covers the steps of an update check that need no network. The feed address is built from the
 * stored servers or, failing those, taken from the deployment; the feed's first item is read, with
 * a plain text search for feeds that do not parse; and versions are compared number by number.
 * Much of this is about unusual input, where the exact result is fixed by tables.
 */
#include "system/update/UpdaterManager.h"

#include "base/SettingsStore.h"
#include "base/Utils.h"
#include "models/ServerEntry.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/TestDeployment.h"
#include "system/update/AppcastItem.h"
#include "system/update/UpdaterDelegate.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(UpdaterManager, VersionComparisonTable)
{
    // Versions are split at the dots and compared as numbers, with missing parts as 0, so 1.10 is
    // above 1.9 and 1.2 equals 1.2.0. One leading v or V is dropped; in "vv1" the second one stays
    // and makes the part 0. A part that is not a plain number is 0 as a whole: 1.2.3-beta is read
    // as 1.2.0 and is therefore below 1.2.1.
    const struct
    {
        const char* a;
        const char* b;
        int result;
    } rows[] = {
        {"1.2", "1.2.0", 0},
        {"1.2.0", "1.2", 0},
        {"v2.0", "1.9.9", 1},
        {"1.9.9", "V2.0", -1},
        {"1.10", "1.9", 1},
        {"1.2.3-beta", "1.2.0", 0},
        {"1.2.3-beta", "1.2.1", -1},
        {"1.4.0", "1.4", 0},
        {"1.4.9", "v1.5", -1},
        {"", "0.0.1", -1},
        {"", "0", 0},
        {"1..2", "1.0.2", 0},
        {"+2", "1", 1},
        {"-1", "0", -1},
        {"1. 2", "1.0", 0},
        {"vv1", "0", 0},
        {"01.002", "1.2", 0},
        // Too large for a number: 0.
        {"99999999999999999999", "1", -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(UpdaterManager::compareVersions(row.a, row.b), row.result) << row.a << " vs " << row.b;
}

TEST(UpdaterManager, FirstItemTable)
{
    using Status = AppcastReading::Status;
    // The version is empty wherever the status is not found. Line breaks and runs of spaces inside
    // it shrink to one space, so "2.1" and "beta" on two lines give "2.1 beta". An item that has
    // only sparkle:version counts as having no version.
    const struct
    {
        const char* feed;
        Status status;
        const char* version;
    } rows[] = {
        // The first item wins, also when a later one is newer.
        {"<rss><channel><item><sparkle:shortVersionString>1.0</sparkle:shortVersionString></item>"
         "<item><sparkle:shortVersionString>9.0</sparkle:shortVersionString></item></channel></rss>",
         Status::found, "1.0"},
        {"<rss><item><enclosure/><sparkle:shortVersionString>\n  2.1\n  beta "
         "</sparkle:shortVersionString></item></rss>",
         Status::found, "2.1 beta"},
        {"<rss "
         "xmlns:sparkle=\"x\"><item><SPARKLE:SHORTVERSIONSTRING>3</SPARKLE:SHORTVERSIONSTRING></item></rss>",
         Status::found, "3"},
        {"<rss><channel><title>none</title></channel></rss>", Status::noItem, ""},
        {"<rss><item><title>x</title><sparkle:version>4</sparkle:version></item></rss>", Status::noVersion,
         ""},
        // A fault after the first item does not matter.
        {"<rss><item><sparkle:shortVersionString>5</sparkle:shortVersionString></item><item>&nbsp;</item>",
         Status::found, "5"},
        {"<rss><item><title>&nbsp;</title><sparkle:shortVersionString>6</sparkle:shortVersionString></item></"
         "rss>",
         Status::parseError, ""},
        {"", Status::parseError, ""},
    };
    for (const auto& row : rows) {
        // XML does not define &nbsp; by itself, so it is an error when it comes before the end of
        // the first item. After that item the reading has already stopped, and even the missing
        // end tag of rss goes unnoticed. The sparkle prefix also works without a declaration.
        const AppcastReading reading = AppcastReading::firstItem(QString::fromUtf8(row.feed));
        EXPECT_EQ(reading.status, row.status) << row.feed;
        EXPECT_EQ(reading.item.displayVersion, QString::fromUtf8(row.version)) << row.feed;
    }
}

TEST(UpdaterManager, TheFirstItemDescribesTheRelease)
{
    const QString feed =
        QStringLiteral("<?xml version=\"1.0\"?>\n<rss xmlns:sparkle=\"urn:s\"><channel><title>F</title>\n"
                       "  <item>\n    <title>Version 2</title>\n    <link>https://example.org/r/2</link>\n"
                       "    <sparkle:releaseNotesLink>https://example.org/notes</sparkle:releaseNotesLink>\n"
                       "    <pubDate>Mon, 02 Jun 2025</pubDate>\n    "
                       "<sparkle:minimumSystemVersion>12</sparkle:minimumSystemVersion>\n"
                       "    <description><title>inner</title></description>\n"
                       "    <sparkle:shortVersionString>2.0</sparkle:shortVersionString>\n  </item>\n"
                       "  <item><title>Version 1</title></item></channel></rss>\n");
    const AppcastReading reading = AppcastReading::firstItem(feed);
    ASSERT_EQ(reading.status, AppcastReading::Status::found);
    // The description contains a title of its own, which must not overwrite this one: only direct
    // children of the item count.
    EXPECT_EQ(reading.item.title, "Version 2");
    EXPECT_EQ(reading.item.infoURL, "https://example.org/r/2");
    EXPECT_EQ(reading.item.releaseNotesURL, "https://example.org/notes");
    EXPECT_EQ(reading.item.date, "Mon, 02 Jun 2025");
    EXPECT_EQ(reading.item.minimumSystemVersion, "12");

    // An item without a version hands back its markup for the diagnostic line.
    const AppcastReading bare = AppcastReading::firstItem(
        QStringLiteral("<rss>\n  <item a=\"1\"><title>T</title><empty/></item>\n</rss>"));
    EXPECT_EQ(bare.status, AppcastReading::Status::noVersion);
    // The markup runs from the opening to the closing item tag, with the attribute and the short
    // form of the empty element kept as they were.
    EXPECT_EQ(bare.itemMarkup, "<item a=\"1\"><title>T</title><empty/></item>");
}

TEST(UpdaterManager, TheSearchFallbackTakesTheFirstTagUntrimmed)
{
    // The unknown entity &bad; would stop an XML parser, but a search in the text is not affected
    // by it. The spaces around 7.1 stay, unlike in the parsed reading.
    EXPECT_EQ(AppcastReading::versionBySearch(
                  "<item>&bad;<sparkle:shortVersionString> 7.1 </sparkle:shortVersionString>"
                  "<sparkle:shortVersionString>8</sparkle:shortVersionString>"),
              " 7.1 ");
    EXPECT_EQ(AppcastReading::versionBySearch("<sparkle:shortVersionString>\n</sparkle:shortVersionString>"),
              "\n");
    // An element without content gives nothing, while the single line break above still counts as
    // a value.
    EXPECT_EQ(AppcastReading::versionBySearch("<sparkle:shortVersionString></sparkle:shortVersionString>"),
              std::nullopt);
    EXPECT_EQ(AppcastReading::versionBySearch("nothing here"), std::nullopt);
}

TEST(UpdaterManager, FeedAddressTable)
{
    InMemoryKeychain keychain;
    Keychain::setSharedForTesting(&keychain);
    // Kept for the comparison further down, where the ID has to appear in the address.
    const QString clientId = *Utils::clientID();

    // No server stored, or a list that is not all texts: the deployment's feed.
    const QString deployed = "https://updates.deployed.example/client/v1/update/macos/appcast.xml";
    test::TestDeployment().set("updateFeedURL", deployed).install();
    EXPECT_EQ(UpdaterDelegate::feedURLString(), deployed);
    // The first element alone would be usable, but the number 3 makes the whole list invalid, so
    // the deployment's address still applies.
    SettingsStore::standard().set("apiServer", QVariantList{QStringLiteral("https://a.example"), 3});
    EXPECT_EQ(UpdaterDelegate::feedURLString(), deployed);

    ServerEntry::store({"https://api.example:8443", "https://second.example"});
    // The first server is used with its port kept, and the path of the feed is added to it.
    EXPECT_EQ(UpdaterDelegate::feedURLString(),
              "https://api.example:8443/client/v1/update/macos/appcast.xml");

    // The wildcard entry becomes an address with the client ID.
    ServerEntry::store({"https://*.fernwick.example"});
    // Only the asterisk is replaced, so the client ID becomes the first label of the host name.
    EXPECT_EQ(UpdaterDelegate::feedURLString(),
              "https://" + clientId + ".fernwick.example/client/v1/update/macos/appcast.xml");
    // The keychain is a local variable of this test, so the shared pointer has to be cleared
    // before it goes out of scope.
    Keychain::setSharedForTesting(nullptr);
}
