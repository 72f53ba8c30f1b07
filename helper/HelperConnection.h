#pragma once

#include "helper/CallerIdentity.h"
#include "system/helper/HelperReply.h"

#include <chrono>
#include <optional>
#include <QByteArray>
#include <QObject>
#include <QTimer>

class QLocalSocket;

namespace fw {

class HelperService;

// One caller's connection: reads the one request line, hands it to the service and writes the reply,
// then closes. Refused peers and malformed requests get an error line and the close, and so does a caller
// that has not sent its whole request within kRequestReadTimeout. It never waits on anything but its own
// socket, so a slow or silent caller holds up no one else.
class HelperConnection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperConnection)

public:
    // How long a caller may take to send its request line (the application writes it as soon as it is
    // connected), and the reader of a reply to take it.
    static constexpr auto kRequestReadTimeout = std::chrono::seconds(2);
    static constexpr auto kReplyWriteTimeout = std::chrono::seconds(10);

    // Takes over `socket`. Without a `caller` (a peer that is not allowed), the connection only refuses.
    HelperConnection(QLocalSocket* socket, const std::optional<CallerIdentity>& caller,
                     HelperService& service, QObject* parent = nullptr);

private:
    void onReadyRead();
    void dispatch(const QByteArray& line);
    void sendAndClose(const HelperReply& reply);
    void refuseUnread(const HelperReply& reply);
    void close();

    QLocalSocket* m_socket;
    HelperService& m_service;
    CallerIdentity m_caller;
    QByteArray m_buffer;
    QTimer m_timer;
    bool m_requestTaken = false;
    bool m_closing = false;
};

} // namespace fw
