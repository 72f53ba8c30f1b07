#pragma once

#include <optional>
#include <qcoro/qcorotask.h>
#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace fw {

// Where this installation finds the service: the built-in backend servers, the DNS-over-HTTPS resolvers
// and the name whose TXT records list the servers, the schemes a discovered server may use, the update
// feed, the documentation site, the refund page, and the certificate authorities (beyond the system's)
// that the service's own servers chain to. A packager, `make run` or a test writes them into a deployment
// file; without one the compiled-in values apply.
//
// The file is the one named by $FERNWICK_DEPLOYMENT, else "deployment.json" in the bundle folder. It is
// read once, on first use. A file that cannot be used is refused as a whole and logged: the application
// then knows no endpoint at all rather than fall back on the servers its author meant to replace.
class Deployment final
{
public:
    static constexpr auto kFileEnv = "FERNWICK_DEPLOYMENT";
    static constexpr auto kFileName = "deployment.json";
    // The documentation site's legal pages, for documentationURL().
    static constexpr auto kTermsOfUsePath = "/legal/terms-of-use";
    static constexpr auto kPrivacyPolicyPath = "/legal/privacy-policy";

    // The deployment in use. Safe to call from any thread; the copy shares its data.
    static Deployment current();
    // The compiled-in values.
    static Deployment defaults();
    // An empty deployment: no server, resolver, feed or site at all.
    static Deployment none();
    // The file that applies, whether or not it exists: $FERNWICK_DEPLOYMENT, else the bundle's.
    static QString filePath();
    // Reads a deployment file; keys it leaves out keep their compiled-in values. None, with the reason in
    // `error`, when the file cannot be read, is not a JSON object, names an unknown key, has a value of
    // the wrong type, or names a certificate file without a certificate.
    static std::optional<Deployment> read(const QString& path, QString* error);
    // Forgets what was read, so that the next use reads the file again (tests write one per case).
    static void resetForTesting();

    // Backend server entries in list order (a "*" label stays in the text; see ServerEntry).
    QStringList builtInApiServers() const { return m_builtInApiServers; }
    // The DNS-over-HTTPS endpoints that discovery asks, all at once.
    QStringList resolverURLs() const { return m_resolverURLs; }
    // The name whose TXT records carry one server entry each.
    QString apiDiscoveryName() const { return m_apiDiscoveryName; }
    // The schemes a discovered server entry may use: "https"; "http" as well only where a test serves
    // plain HTTP on loopback.
    QStringList acceptedSchemes() const { return m_acceptedSchemes; }
    // The update feed while no backend server is stored.
    QString updateFeedURL() const { return m_updateFeedURL; }
    // The documentation site's host, with a port where it has one ("docs.example" or "127.0.0.1:8443").
    QString documentationHost() const { return m_documentationHost; }
    // The documentation site's page at `path` (from "/"), always https; invalid when no host is set.
    QUrl documentationURL(const QString& path) const;
    // The page where a purchase is reported and a refund asked for.
    QUrl refundURL() const { return m_refundURL; }
    // Authorities trusted beside the system's, for the backend, discovery and update-feed requests only.
    QList<QSslCertificate> certificateAuthorities() const { return m_certificateAuthorities; }
    // The TLS settings of those requests: the system's authorities plus the deployment's; verification
    // stays on whatever the deployment says. Waits on the calling thread while the system's authorities
    // are still being loaded: the interface's thread asks tlsConfigurationWhenReady() instead.
    QSslConfiguration tlsConfiguration() const;
    // The same without holding the calling thread: at once when the settings are ready, else once they
    // are (the caller resumes in its thread's event loop).
    QCoro::Task<QSslConfiguration> tlsConfigurationWhenReady() const;

private:
    static QCoro::Task<QSslConfiguration>
    readyConfiguration(std::optional<QFuture<QSslConfiguration>> loading);

    QStringList m_builtInApiServers;
    QStringList m_resolverURLs;
    QString m_apiDiscoveryName;
    QStringList m_acceptedSchemes;
    QString m_updateFeedURL;
    QString m_documentationHost;
    QUrl m_refundURL;
    QList<QSslCertificate> m_certificateAuthorities;
    // With extra authorities, made once per deployment and in the background from the moment it is read:
    // loading the system's authorities takes a fifth of a second, too long for the thread of the first
    // request (often the main thread at launch).
    std::optional<QFuture<QSslConfiguration>> m_tlsConfiguration;
};

} // namespace fw
