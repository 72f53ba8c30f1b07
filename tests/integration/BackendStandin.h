#pragma once

#include "support/TestAuthority.h"

#include <optional>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace fw::test {

// One stand-in backend process on 127.0.0.1 with a port of its own choosing, started and stopped with
// the test, plus its control routes (journal, faults, DNS answers). It serves HTTPS with a certificate
// for 127.0.0.1 of the test authority, as the service's servers do, unless told to serve another
// certificate or plain HTTP.
class BackendStandin final
{
public:
    enum class Transport
    {
        https,
        plainHttp,
    };

    explicit BackendStandin(QString name, QStringList arguments = {}, Transport transport = Transport::https);
    ~BackendStandin();
    BackendStandin(const BackendStandin&) = delete;
    BackendStandin& operator=(const BackendStandin&) = delete;

    // Serve this certificate instead of the loopback one; before start().
    void useCertificate(const TestAuthority::ServerFiles& files) { m_tls = files; }

    // Starts the process and waits for its readiness line.
    bool start();
    // Ends the process and waits for it.
    void stop();

    quint16 port() const { return m_port; }
    // "https://127.0.0.1:PORT" (http for a plain stand-in): a server entry.
    QString baseUrl() const;
    QString dnsUrl() const { return baseUrl() + QStringLiteral("/dns-query"); }

    // A request for `path` on this stand-in that trusts the certificate it serves, whatever its host.
    QNetworkRequest request(const QString& path) const;
    // One control call; the JSON answer (empty when there was none).
    QJsonObject control(const QByteArray& method, const QString& path, const QJsonObject& body = {});
    // What arrived, oldest first; only requests to `path` when it is given.
    QJsonArray requests(const QString& path = QString());
    void clearRequests();
    // See the stand-in's FaultTable: mode "drop", "cut", "hang", "slow", "status", "refuse", "html" or "ok".
    void setFault(const QString& route, const QString& mode, int count = -1, int delayMs = 0,
                  int status = 500);
    // {"name", "records", "chunk", "mode"} of the DNS-over-HTTPS answers.
    void setDns(const QJsonObject& settings);

private:
    QString m_name;
    QStringList m_arguments;
    std::optional<TestAuthority::ServerFiles> m_tls;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace fw::test
