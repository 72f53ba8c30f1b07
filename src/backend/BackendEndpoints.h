#pragma once

#include <QString>
#include <QStringList>

namespace fw {

// Where the backend lives: the built-in server entries, the DNS-over-HTTPS resolvers and the discovery
// name that lists the servers, and the domains that discovered entries must belong to. These are
// deployment values; tests replace them with stand-ins on 127.0.0.1.
struct BackendEndpoints
{
    // Server entries in list order (wildcard "*" entries stay texts; see ServerEntry).
    QStringList builtInApiServers;
    // Six DNS-over-HTTPS endpoints: one public service by host name and two IPv4 addresses, then the
    // other service the same way.
    QStringList resolverURLs;
    // The TXT name under the service's own domain that carries one server entry per record.
    QString apiDiscoveryName;
    // A discovered entry is used only when its host is one of these or lies below one of them.
    QStringList serviceDomains;
    // The URL schemes a discovered entry may use.
    QStringList acceptedSchemes;

    // The values in use: the deployment's, unless a test replaced them.
    static BackendEndpoints current();
    static BackendEndpoints deployment();
    static void setForTesting(const BackendEndpoints& endpoints);
    static void resetForTesting();
};

// Shorthands for the values the backend client reads most.
QStringList builtInApiServers();
QString apiDiscoveryName();

} // namespace fw
