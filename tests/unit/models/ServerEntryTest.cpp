/*
 * Checks which discovered server entries are acceptable, how the entry list is stored, and how a
 * client id fills the wildcard. Acceptance depends on the installed deployment as well as on the
 * text, so one table is judged twice, before and after plain http is allowed. The order matters:
 * each install changes the outcome of the checks that follow it.
 */
#include "models/ServerEntry.h"

#include "base/SettingsStore.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// One entry with its expected verdict under two deployments: https alone, and https together with
// http.
struct EntryCase
{
    const char* entry;
    bool httpsOnly;
    bool withPlainHttp;
};

} // namespace

TEST(ServerEntry, DiscoveredEntriesAreHttpsServerAddressesOfAnyHost)
{
    const EntryCase cases[] = {
        // Any host over https, the wildcard, a port, an IPv4 literal with its port, IPv6.
        {"https://*.fernwick.example", true, true},
        {"https://a.fernwick.example", true, true},
        {"https://A.FERNWICK.EXAMPLE", true, true},
        {"https://api.other-service.test", true, true},
        {"https://fernwick.example:8443", true, true},
        {"https://203.0.113.10:8443", true, true},
        {"https://198.51.100.7:443", true, true},
        {"https://[2001:db8::1]:8443", true, true},
        {"https://127.0.0.1:8443", true, true},
        // Plain http only on loopback, and only where the deployment accepts it.
        {"http://127.0.0.1:8080", false, true},
        {"http://127.0.0.2:8080", false, true},
        {"http://[::1]:8080", false, true},
        {"http://a.fernwick.example", false, false},
        {"http://203.0.113.10:8443", false, false},
        {"http://localhost:8080", false, false},
        // Not a server address at all.
        {"ftp://a.fernwick.example", false, false},
        {"https://a.fernwick.example/", false, false},
        {"https://a.fernwick.example/x", false, false},
        {"https://user@a.fernwick.example", false, false},
        {"https://a.fernwick.example?x=1", false, false},
        {"https://a.fernwick.example#x", false, false},
        {"https://", false, false},
        {"", false, false},
        {"a.fernwick.example", false, false},
        {"file:///etc/passwd", false, false},
        {"https://a.fernwick.example\n", false, false},
        {"https://evil.example/.fernwick.example", false, false},
    };
    // This pass has to run before the first install, as it relies on the initial deployment
    // refusing http.
    for (const EntryCase& c : cases)
        EXPECT_EQ(ServerEntry::isAcceptableDiscovered(QString::fromLatin1(c.entry)), c.httpsOnly) << c.entry;

    test::TestDeployment().set("acceptedSchemes", QStringList{"https", "http"}).install();
    for (const EntryCase& c : cases)
        EXPECT_EQ(ServerEntry::isAcceptableDiscovered(QString::fromLatin1(c.entry)), c.withPlainHttp)
            << c.entry;

    // A deployment that accepts no scheme accepts no entry.
    test::TestDeployment().set("acceptedSchemes", QStringList()).install();
    EXPECT_FALSE(ServerEntry::isAcceptableDiscovered("https://a.fernwick.example"));
}

TEST(ServerEntry, StoredListAndWildcard)
{
    auto& settings = SettingsStore::standard();
    EXPECT_TRUE(ServerEntry::storedList().isEmpty());
    // The number 1 is not a string, and that one item makes the whole list read as empty; the good
    // address beside it is not kept.
    settings.set("apiServer", QVariantList{"https://a.example", 1});
    EXPECT_TRUE(ServerEntry::storedList().isEmpty());
    // The wildcard entry is stored as written; the client id is put in separately, by
    // withClientId.
    ServerEntry::store({"https://a.example", "https://*.b.example"});
    EXPECT_EQ(ServerEntry::storedList(), (QStringList{"https://a.example", "https://*.b.example"}));

    // Every asterisk is replaced, so two of them give "ID.ID", and an entry without one comes back
    // unchanged.
    EXPECT_EQ(ServerEntry::withClientId("https://*.b.example", "ID"), "https://ID.b.example");
    EXPECT_EQ(ServerEntry::withClientId("https://*.*.example", "ID"), "https://ID.ID.example");
    EXPECT_EQ(ServerEntry::withClientId("https://a.example", "ID"), "https://a.example");
}
