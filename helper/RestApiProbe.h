#pragma once

#include <chrono>
#include <functional>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace fw {

// Asks the core's REST root whether a proxy core of the expected kind answers there. The request is
// made in this process, so the controller secret travels only in its header and never shows on a
// command line; it never goes through a proxy (the system proxy may point at the very core being
// probed).
class RestApiProbe final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestApiProbe)

public:
    // How long one probe waits for the answer. Not scaled in tests: the core has just said that it
    // listens, and on a busy machine its first answer can take longer than a shortened wait; only a
    // core that hangs ever waits this out.
    static constexpr auto kProbeTimeout = std::chrono::seconds(2);
    // An answer longer than this is no hello.
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    RestApiProbe(const QString& externalController, const QString& secret, QObject* parent = nullptr);

    // How long a running core may take to answer a ping before it counts as hung.
    static constexpr auto kPingTimeout = std::chrono::seconds(5);

    // Starts one probe; `done` gets the outcome once, unless abort() comes first.
    void probe(std::function<void(bool)> done);
    // Whether anything answers at all within kPingTimeout: any answer, also a refused connection,
    // counts; only silence does not. `done` gets the outcome once, unless abort() comes first.
    void ping(std::function<void(bool answered)> done);
    // Drops every probe in flight without calling back.
    void abort();

    // "http://<host>:<port>/" for a controller address "host:port"; an empty or unspecified host means
    // this machine. Invalid when the address has no usable port.
    static QUrl rootUrl(const QString& externalController);
    // Whether the answer is {"hello": ...} with one of the cores' names.
    static bool isExpectedHello(const QByteArray& body);

private:
    QNetworkAccessManager* m_network;
    QUrl m_url;
    QByteArray m_authorization;
};

} // namespace fw
