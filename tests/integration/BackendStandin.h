#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace fw::test {

// One stand-in backend process on 127.0.0.1 with a port of its own choosing, started and stopped with
// the test, plus its control routes (journal, faults, DNS answers).
class BackendStandin final
{
public:
    explicit BackendStandin(QString name, QStringList arguments = {});
    ~BackendStandin();
    BackendStandin(const BackendStandin&) = delete;
    BackendStandin& operator=(const BackendStandin&) = delete;

    // Starts the process and waits for its readiness line.
    bool start();

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT": a server entry.
    QString baseUrl() const;
    QString dnsUrl() const { return baseUrl() + QStringLiteral("/dns-query"); }

    // One control call; the JSON answer (empty when there was none).
    QJsonObject control(const QByteArray& method, const QString& path, const QJsonObject& body = {});
    // What arrived, oldest first; only requests to `path` when it is given.
    QJsonArray requests(const QString& path = QString());
    void clearRequests();
    // See the stand-in's FaultTable: mode "drop", "hang", "slow", "status", "html" or "ok".
    void setFault(const QString& route, const QString& mode, int count = -1, int delayMs = 0,
                  int status = 500);
    // {"name", "records", "chunk", "mode"} of the DNS-over-HTTPS answers.
    void setDns(const QJsonObject& settings);

private:
    QString m_name;
    QStringList m_arguments;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace fw::test
