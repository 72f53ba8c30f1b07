/*
 * Keeps one process-wide set of endpoint values behind a mutex. It starts as the deployment's
 * values on first use; readers receive copies and a replacement swaps the whole set under the
 * lock, so no reader sees a half-changed one.
 */
#include "backend/BackendEndpoints.h"

#include <mutex>

namespace fw {

namespace {

std::mutex g_mutex;

// Hold g_mutex while using the returned reference; the lock guards the contents, not just this
// call.
BackendEndpoints& stored()
{
    static BackendEndpoints endpoints = BackendEndpoints::deployment();
    return endpoints;
}

} // namespace

BackendEndpoints BackendEndpoints::deployment()
{
    BackendEndpoints endpoints;
    endpoints.builtInApiServers = {
        QStringLiteral("https://*.fernwick.example"),
        QStringLiteral("https://*.fernwick-relay.example"),
        QStringLiteral("https://203.0.113.10:8443"),
    };
    endpoints.resolverURLs = {
        QStringLiteral("https://cloudflare-dns.com/dns-query"),
        QStringLiteral("https://1.1.1.1/dns-query"),
        QStringLiteral("https://1.0.0.1/dns-query"),
        QStringLiteral("https://dns.google/dns-query"),
        QStringLiteral("https://8.8.8.8/dns-query"),
        QStringLiteral("https://8.8.4.4/dns-query"),
    };
    endpoints.apiDiscoveryName = QStringLiteral("_api.fernwick.example");
    endpoints.serviceDomains = {QStringLiteral("fernwick.example"), QStringLiteral("fernwick-relay.example")};
    endpoints.acceptedSchemes = {QStringLiteral("https")};
    return endpoints;
}

BackendEndpoints BackendEndpoints::current()
{
    // A copy: a test may replace the values while a request of the previous case still winds down.
    std::lock_guard lock(g_mutex);
    return stored();
}

void BackendEndpoints::setForTesting(const BackendEndpoints& endpoints)
{
    std::lock_guard lock(g_mutex);
    stored() = endpoints;
}

void BackendEndpoints::resetForTesting()
{
    // No lock here: setForTesting takes g_mutex itself, and locking a std::mutex twice on one
    // thread would deadlock.
    setForTesting(deployment());
}

QStringList builtInApiServers()
{
    // Copies the whole set for one member. Two separate reads may see different sets if a
    // replacement falls between them.
    return BackendEndpoints::current().builtInApiServers;
}

QString apiDiscoveryName()
{
    return BackendEndpoints::current().apiDiscoveryName;
}

} // namespace fw
