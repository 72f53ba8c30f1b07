#pragma once

#include <memory>
#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace fw::test {

// The stand-in core as a child process for a test: started on a copy of a configuration in the
// test's temporary folder, ready when it prints its "RESTful API listening at:" line.
class StandinCoreProcess final
{
public:
    StandinCoreProcess();
    ~StandinCoreProcess();

    static QString programPath();

    // The core's home folder (-d) below the test's temporary root.
    QString home() const { return m_home; }
    // Copies a fixture into the home folder; returns the copy's path.
    QString copyFixture(const QString& fixture, const QString& name = QStringLiteral("config.yaml")) const;
    // Writes `content` to a file of the home folder; returns its path.
    QString writeFile(const QString& name, const QByteArray& content) const;
    void setEnvironment(const QString& name, const QString& value);

    // Starts "-d home -f config" and waits for the REST line; false when it did not come.
    bool start(const QString& configPath, const QStringList& extraArguments = {});
    // Starts without waiting for anything.
    void launch(const QString& configPath, const QStringList& extraArguments = {});
    // Waits until the output holds `text` (or the process ended).
    bool waitForOutput(const QString& text, int timeoutMs = 10000);
    // Number of times `text` occurs in the output so far.
    qsizetype outputCount(const QString& text) const;
    bool waitForExit(int timeoutMs = 10000);

    QProcess& process() { return *m_process; }
    QString output() const { return QString::fromUtf8(m_output); }
    int port() const { return m_port; }
    QString baseUrl() const;

    struct Reply
    {
        int status = 0;
        QByteArray body;
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
    };
    // One request to the running core; `secret` empty sends no Authorization header.
    Reply request(const QByteArray& method, const QString& pathAndQuery, const QString& secret,
                  const QByteArray& body = {});

private:
    QString m_home;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output;
    int m_port = 0;
    QNetworkAccessManager m_network;
};

} // namespace fw::test
