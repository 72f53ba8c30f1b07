/*
 * Settles which endpoints, schemes and certificate authorities apply and hands out copies of the
 * result. The first current() picks one of three sources: the compiled-in values when no file
 * applies, a file's values laid over them, or an empty deployment when the file is refused. read()
 * gives a whole deployment or none. Extra authorities make it start a background job whose future
 * is shared by the copies of that deployment; of the two TLS getters, one blocks on it and the
 * other suspends a coroutine.
 */
#include "base/Deployment.h"

#include "base/Logger.h"
#include "base/Paths.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <qcoro/qcorofuture.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

namespace fw {

namespace {

constexpr auto kBuiltInApiServersKey = "builtInApiServers";
constexpr auto kResolverURLsKey = "resolverURLs";
constexpr auto kApiDiscoveryNameKey = "apiDiscoveryName";
constexpr auto kAcceptedSchemesKey = "acceptedSchemes";
constexpr auto kUpdateFeedURLKey = "updateFeedURL";
constexpr auto kDocumentationHostKey = "documentationHost";
constexpr auto kRefundURLKey = "refundURL";
constexpr auto kCertificateAuthoritiesKey = "certificateAuthorities";

std::mutex g_mutex;
std::optional<Deployment> g_current;

// One element that is not a string rejects the whole list: ["a", 1] gives nullopt, while [] gives
// an empty list, which counts as a value.
std::optional<QStringList> textList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

// The system's authorities, read once per process: a few hundred files parsed, and every deployment read
// again (a reload, a test's own) would parse them again.
const QList<QSslCertificate>& systemAuthorities()
{
    static const QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    return authorities;
}

// The certificates of the PEM files named in `paths`, relative ones below `folder`.
std::optional<QList<QSslCertificate>> loadCertificates(const QStringList& paths, const QDir& folder,
                                                       QString* error)
{
    QList<QSslCertificate> certificates;
    for (const QString& path : paths) {
        const QString file = folder.absoluteFilePath(path);
        const QList<QSslCertificate> found = QSslCertificate::fromPath(file, QSsl::Pem);
        // A missing or unreadable file ends here too, since fromPath() answers it with an empty
        // list.
        if (found.isEmpty()) {
            *error = QStringLiteral("no PEM certificate in ") + file;
            return std::nullopt;
        }
        certificates += found;
    }
    return certificates;
}

Deployment loadCurrent()
{
    const QString path = Deployment::filePath();
    // An empty variable counts as unset, as in filePath(). Only a named file must exist: when it
    // is missing, read() fails and the result is none(), whereas a missing bundle file means
    // defaults().
    const bool named = !qEnvironmentVariableIsEmpty(Deployment::kFileEnv);
    if (!named && !QFileInfo::exists(path))
        return Deployment::defaults();
    QString error;
    if (auto read = Deployment::read(path, &error)) {
        FW_LOG_INFO(QStringLiteral("deployment from ") + path);
        return *read;
    }
    FW_LOG_ERROR(QStringLiteral("the deployment file %1 is refused (%2): no backend, discovery, update or "
                                "documentation endpoint is used")
                     .arg(path, error));
    return Deployment::none();
}

} // namespace

Deployment Deployment::current()
{
    // Held through the file read, so threads racing on first use load once and the others wait.
    // The mutex is not recursive: nothing that loadCurrent() calls may come back here.
    std::lock_guard lock(g_mutex);
    if (!g_current)
        g_current = loadCurrent();
    return *g_current;
}

Deployment Deployment::defaults()
{
    Deployment deployment;
    deployment.m_builtInApiServers = {
        QStringLiteral("https://*.fernwick.example"),
        QStringLiteral("https://*.fernwick-relay.example"),
        QStringLiteral("https://203.0.113.10:8443"),
    };
    deployment.m_resolverURLs = {
        QStringLiteral("https://cloudflare-dns.com/dns-query"),
        QStringLiteral("https://1.1.1.1/dns-query"),
        QStringLiteral("https://1.0.0.1/dns-query"),
        QStringLiteral("https://dns.google/dns-query"),
        QStringLiteral("https://8.8.8.8/dns-query"),
        QStringLiteral("https://8.8.4.4/dns-query"),
    };
    deployment.m_apiDiscoveryName = QStringLiteral("_api.fernwick.example");
    deployment.m_acceptedSchemes = {QStringLiteral("https")};
    deployment.m_updateFeedURL =
        QStringLiteral("https://update.fernwick.example/client/v1/update/macos/appcast.xml");
    deployment.m_documentationHost = QStringLiteral("docs.fernwick.example");
    deployment.m_refundURL = QUrl(QStringLiteral("https://refund.fernwick.example/"));
    return deployment;
}

Deployment Deployment::none()
{
    return Deployment();
}

QString Deployment::filePath()
{
    const QString named = qEnvironmentVariable(kFileEnv);
    if (!named.isEmpty())
        return named;
    return Paths::bundleFolderPath() + QLatin1Char('/') + QLatin1String(kFileName);
}

std::optional<Deployment> Deployment::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Taken for a parse failure, which leaves a null document, and for valid JSON of another
    // shape: [1] parses without error and so gets the second message.
    if (!document.isObject()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not a JSON object");
        return std::nullopt;
    }

    // A key that is present replaces its default outright, without merging: "resolverURLs": []
    // leaves no resolver.
    Deployment deployment = defaults();
    QStringList certificateFiles;
    const auto textListInto = [](QStringList& field) {
        return [&field](const QJsonValue& value) {
            const auto texts = textList(value);
            if (texts)
                field = *texts;
            return texts.has_value();
        };
    };
    const auto textInto = [](QString& field) {
        return [&field](const QJsonValue& value) {
            if (value.isString())
                field = value.toString();
            return value.isString();
        };
    };
    QString refund;
    // Ties each accepted key to its field. The readers hold references to `deployment`, `refund`
    // and `certificateFiles`, so they must not outlive this call. A key without a row is refused
    // below, so a new setting needs one here.
    const std::pair<const char*, std::function<bool(const QJsonValue&)>> readers[] = {
        {kBuiltInApiServersKey, textListInto(deployment.m_builtInApiServers)},
        {kResolverURLsKey, textListInto(deployment.m_resolverURLs)},
        {kApiDiscoveryNameKey, textInto(deployment.m_apiDiscoveryName)},
        {kAcceptedSchemesKey, textListInto(deployment.m_acceptedSchemes)},
        {kUpdateFeedURLKey, textInto(deployment.m_updateFeedURL)},
        {kDocumentationHostKey, textInto(deployment.m_documentationHost)},
        {kRefundURLKey, textInto(refund)},
        {kCertificateAuthoritiesKey, textListInto(certificateFiles)},
    };
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // A misspelt key would quietly leave a compiled-in endpoint in use.
        const auto reader = std::find_if(std::begin(readers), std::end(readers), [&it](const auto& entry) {
            return it.key() == QLatin1String(entry.first);
        });
        if (reader == std::end(readers)) {
            *error = QStringLiteral("unknown key \"%1\"").arg(it.key());
            return std::nullopt;
        }
        if (!reader->second(it.value())) {
            *error = QStringLiteral("\"%1\" has a value of the wrong type").arg(it.key());
            return std::nullopt;
        }
    }
    // Without the check, a file that omits the key would overwrite the default page with an empty
    // URL. A malformed text is not refused here: strict parsing turns it into an invalid QUrl.
    if (object.contains(QLatin1String(kRefundURLKey)))
        deployment.m_refundURL = QUrl(refund, QUrl::StrictMode);

    // Done after the loop, as the list of files is complete only then. Relative names resolve
    // against the deployment file's folder, not the working directory.
    const auto certificates = loadCertificates(certificateFiles, QFileInfo(path).absoluteDir(), error);
    if (!certificates)
        return std::nullopt;
    deployment.m_certificateAuthorities = *certificates;
    // Without extra authorities the future stays unset, and the TLS getters answer with Qt's
    // default configuration as it stands at the time of the call.
    if (!certificates->isEmpty()) {
        // The list is captured by value because the job can still be running after read() has
        // returned and its locals are gone.
        deployment.m_tlsConfiguration = QtConcurrent::run([extra = *certificates]() {
            // Beside the system's authorities, not in their place: the deployment's servers may as well
            // carry certificates of a public authority.
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setCaCertificates(systemAuthorities() + extra);
            return configuration;
        });
    }
    return deployment;
}

void Deployment::resetForTesting()
{
    std::lock_guard lock(g_mutex);
    g_current.reset();
}

QUrl Deployment::documentationURL(const QString& path) const
{
    if (m_documentationHost.isEmpty())
        return QUrl();
    // The parts are simply joined, so `path` needs its leading slash: host "docs.example" with
    // "/legal" gives that page, but with "legal" it would name the host docs.examplelegal.
    return QUrl(QStringLiteral("https://") + m_documentationHost + path, QUrl::StrictMode);
}

QSslConfiguration Deployment::tlsConfiguration() const
{
    return m_tlsConfiguration ? m_tlsConfiguration->result() : QSslConfiguration::defaultConfiguration();
}

QCoro::Task<QSslConfiguration> Deployment::tlsConfigurationWhenReady() const
{
    // The load is awaited through a copy of its future: the deployment itself is often a temporary.
    if (!m_tlsConfiguration)
        return readyConfiguration(std::nullopt);
    return readyConfiguration(*m_tlsConfiguration);
}

// Static, with the future passed by value: the copy lives in the coroutine's frame, so nothing
// refers to the deployment while the caller is suspended.
QCoro::Task<QSslConfiguration>
Deployment::readyConfiguration(std::optional<QFuture<QSslConfiguration>> loading)
{
    if (!loading)
        co_return QSslConfiguration::defaultConfiguration();
    co_return co_await *loading;
}

} // namespace fw
