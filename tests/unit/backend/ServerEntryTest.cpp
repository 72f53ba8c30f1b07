/*
 * Checks which server addresses ServerEntry accepts when they were discovered at run time, and how
 * the address list is stored and its wildcards filled in. Acceptance depends on the domains and
 * schemes in BackendEndpoints, which one test swaps and then resets. The stored list passes
 * through SettingsStore under "apiServer", so the tests write that key directly to try malformed
 * content.
 */
#include "backend/ServerEntry.h"

#include "backend/BackendEndpoints.h"
#include "base/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(ServerEntry, DiscoveredEntriesMustBeServiceUrls)
{
    // Wildcards, upper-case hosts and explicit ports all pass, and a bare service domain needs no
    // subdomain.
    const char* accepted[] = {
        "https://*.fernwick.example",    "https://a.fernwick.example",       "https://A.FERNWICK.EXAMPLE",
        "https://fernwick.example:8443", "https://x.fernwick-relay.example",
        "https://203.0.113.10:8443", // built-in
    };
    for (const char* entry : accepted)
        EXPECT_TRUE(ServerEntry::isAcceptableDiscovered(QString::fromLatin1(entry))) << entry;

    // An entry must be scheme, host and optional port only: even a lone trailing slash is refused.
    // The domain has to match at a dot, so "evilfernwick.example" fails although it ends in the
    // right letters.
    const char* rejected[] = {
        "http://a.fernwick.example",
        "ftp://a.fernwick.example",
        "https://evil.example",
        "https://fernwick.example.evil.com",
        "https://evilfernwick.example",
        "https://a.fernwick.example/",
        "https://a.fernwick.example/x",
        "https://user@a.fernwick.example",
        "https://a.fernwick.example?x=1",
        "https://a.fernwick.example#x",
        "https://203.0.113.11:8443",
        "https://",
        "",
        "a.fernwick.example",
        "file:///etc/passwd",
        "https://a.fernwick.example\n",
        "https://evil.example/.fernwick.example",
    };
    for (const char* entry : rejected)
        EXPECT_FALSE(ServerEntry::isAcceptableDiscovered(QString::fromLatin1(entry))) << entry;
}

TEST(ServerEntry, TestDomainsAndSchemesAreConfiguration)
{
    // Starts from a copy of the deployment values, so fields not named here keep their usual
    // content.
    BackendEndpoints endpoints = BackendEndpoints::deployment();
    endpoints.serviceDomains = {"127.0.0.1"};
    endpoints.acceptedSchemes = {"http"};
    BackendEndpoints::setForTesting(endpoints);
    EXPECT_TRUE(ServerEntry::isAcceptableDiscovered("http://127.0.0.1:8080"));
    EXPECT_FALSE(ServerEntry::isAcceptableDiscovered("http://10.0.0.1:8080"));
    EXPECT_FALSE(ServerEntry::isAcceptableDiscovered("https://a.fernwick.example"));
    BackendEndpoints::resetForTesting();
}

TEST(ServerEntry, StoredListAndWildcard)
{
    auto& settings = SettingsStore::standard();
    EXPECT_TRUE(ServerEntry::storedList().isEmpty());
    // One number among the texts makes the whole list read as empty, rather than being skipped.
    settings.set("apiServer", QVariantList{"https://a.example", 1});
    EXPECT_TRUE(ServerEntry::storedList().isEmpty());
    ServerEntry::store({"https://a.example", "https://*.b.example"});
    EXPECT_EQ(ServerEntry::storedList(), (QStringList{"https://a.example", "https://*.b.example"}));

    // Each "*" label is replaced, and an entry without one comes back unchanged.
    EXPECT_EQ(ServerEntry::withClientId("https://*.b.example", "ID"), "https://ID.b.example");
    EXPECT_EQ(ServerEntry::withClientId("https://*.*.example", "ID"), "https://ID.ID.example");
    EXPECT_EQ(ServerEntry::withClientId("https://a.example", "ID"), "https://a.example");
}
