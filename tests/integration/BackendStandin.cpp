/*
 * Runs the backend executable as a child process on loopback and talks to it over HTTP or HTTPS.
 * start() must succeed before baseUrl(), request() and the control calls are of use, since the
 * port is known only from the child's output. Journal, fault and DNS calls all go through
 * control(), which builds its request with request(). The optional m_tls decides three things
 * together: the certificate arguments, the URL scheme and what a request trusts.
 */
#include "BackendStandin.h"

#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>

namespace fw::test {

namespace {
constexpr int kStartTimeoutMs = 15000;
constexpr int kControlTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 5000;
} // namespace

BackendStandin::BackendStandin(QString name, QStringList arguments, Transport transport)
    : m_name(std::move(name))
    , m_arguments(std::move(arguments))
{
    // An empty m_tls is the only mark of plain HTTP; the transport itself is not kept.
    if (transport == Transport::https)
        m_tls = TestAuthority::loopback();
}

BackendStandin::~BackendStandin()
{
    stop();
}

void BackendStandin::stop()
{
    // Makes a second call harmless, as when a test stops the process and the destructor then calls
    // stop() again.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kStopTimeoutMs);
    }
}

bool BackendStandin::start()
{
    QStringList arguments{QStringLiteral("--name"), m_name};
    if (m_tls)
        arguments << QStringLiteral("--tls-cert") << m_tls->certificate << QStringLiteral("--tls-key")
                  << m_tls->key;
    // The caller's arguments come last, after the name and the certificate files.
    arguments += m_arguments;
    m_process.setProgram(QStringLiteral(FERNWICK_BIN_DIR "/fernwick-standin-backend"));
    m_process.setArguments(arguments);
    // Keeps standard error out of the text that is searched for the readiness line.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    static const QRegularExpression ready(QStringLiteral("listening on https?://127\\.0\\.0\\.1:(\\d+)"));
    // Output can arrive in pieces, so it is gathered here and searched as a whole each time.
    QByteArray seen;
    waitUntil(
        [&]() {
            seen += m_process.readAllStandardOutput();
            const auto match = ready.match(QString::fromUtf8(seen));
            if (match.hasMatch())
                m_port = quint16(match.captured(1).toUInt());
            // A child that exits early ends the wait at once instead of using up the full 15
            // seconds.
            return m_port != 0 || m_process.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs);
    return m_port != 0;
}

QString BackendStandin::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port);
}

QNetworkRequest BackendStandin::request(const QString& path) const
{
    QNetworkRequest request(QUrl(baseUrl() + path));
    if (m_tls) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the default authorities, so only the issuer of the served certificate is
        // accepted.
        tls.setCaCertificates({m_tls->authorityCertificate});
        request.setSslConfiguration(tls);
        request.setPeerVerifyName(m_tls->host);
    }
    return request;
}

QJsonObject BackendStandin::control(const QByteArray& method, const QString& path, const QJsonObject& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request = this->request(path);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // An empty object is sent as no body at all, not as "{}".
    QNetworkReply* reply = body.isEmpty()
                               ? manager.sendCustomRequest(request, method)
                               : manager.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    waitUntil([reply]() { return reply->isFinished(); }, kControlTimeoutMs);
    // A reply that is missing or is not JSON turns into an empty object here.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

QJsonArray BackendStandin::requests(const QString& path)
{
    const QJsonArray all =
        control("GET", QStringLiteral("/control/requests")).value(QLatin1String("requests")).toArray();
    if (path.isEmpty())
        return all;
    QJsonArray matching;
    for (const QJsonValue& entry : all) {
        // Compares the whole path; a prefix does not match.
        if (entry.toObject().value(QLatin1String("path")).toString() == path)
            matching.append(entry);
    }
    return matching;
}

void BackendStandin::clearRequests()
{
    control("DELETE", QStringLiteral("/control/requests"));
}

void BackendStandin::setFault(const QString& route, const QString& mode, int count, int delayMs, int status)
{
    // All five fields are sent whatever the mode, so the defaults (-1, 0 and 500) travel too.
    control("POST", QStringLiteral("/control/faults"),
            {{QStringLiteral("route"), route},
             {QStringLiteral("mode"), mode},
             {QStringLiteral("count"), count},
             {QStringLiteral("delay_ms"), delayMs},
             {QStringLiteral("status"), status}});
}

void BackendStandin::setDns(const QJsonObject& settings)
{
    control("POST", QStringLiteral("/control/dns"), settings);
}

} // namespace fw::test
