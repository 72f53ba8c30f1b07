#include "helper/HelperConnection.h"

#include "base/Clock.h"
#include "helper/HelperService.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/HelperRequest.h"

#include <QLocalSocket>
#include <QPointer>
#include <sys/socket.h>

namespace fw {

HelperConnection::HelperConnection(QLocalSocket* socket, const std::optional<CallerIdentity>& caller,
                                   HelperService& service, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_service(service)
{
    m_socket->setParent(this);
    // Qt reads no more than this ahead, so an endless line costs at most this much memory.
    m_socket->setReadBufferSize(HelperProtocol::kMaxRequestBytes);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_requestTaken)
            sendAndClose(HelperReply::ofError(QStringLiteral("request timed out")));
        else
            deleteLater();
    });
    connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QLocalSocket::readyRead, this, &HelperConnection::onReadyRead);

    if (!caller) {
        m_requestTaken = true;
        refuseUnread(HelperReply::ofError(QStringLiteral("permission denied")));
        return;
    }
    m_caller = *caller;
    m_timer.start(Clock::scaledMs(kRequestReadTimeout));
    onReadyRead();
}

void HelperConnection::onReadyRead()
{
    if (m_requestTaken) {
        // One request per connection: whatever follows it is dropped.
        m_socket->skip(m_socket->bytesAvailable());
        return;
    }
    m_buffer += m_socket->readAll();
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0) {
        if (m_buffer.size() >= HelperProtocol::kMaxRequestBytes) {
            m_requestTaken = true;
            m_buffer.clear();
            refuseUnread(HelperReply::ofError(QStringLiteral("request too long")));
        }
        return;
    }
    m_requestTaken = true;
    m_timer.stop();
    dispatch(m_buffer.left(end));
    m_buffer.clear();
}

void HelperConnection::dispatch(const QByteArray& line)
{
    QString error;
    const auto decoded = HelperRequest::decode(line, &error);
    if (!decoded) {
        sendAndClose(HelperReply::ofError(error));
        return;
    }
    const HelperRequest& request = *decoded;
    QPointer<HelperConnection> self(this);
    m_service.handle(request, m_caller, [self](const QJsonValue& value) {
        if (self)
            self->sendAndClose(HelperReply::ofValue(value));
    });
    if (self && !helperMethodHasReply(request.method))
        close();
}

void HelperConnection::sendAndClose(const HelperReply& reply)
{
    if (m_closing)
        return;
    if (m_socket->state() == QLocalSocket::ConnectedState)
        m_socket->write(reply.encode());
    close();
}

void HelperConnection::refuseUnread(const HelperReply& reply)
{
    // The caller may still be writing its line. Closing now would make its writes fail before it reads
    // the answer; instead the answer goes out, this side stops writing, and whatever the caller still
    // sends is read and dropped until it closes (or the write time-out ends it).
    m_closing = true;
    m_socket->write(reply.encode());
    m_socket->flush();
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    m_timer.start(Clock::scaledMs(kReplyWriteTimeout));
}

void HelperConnection::close()
{
    if (m_closing)
        return;
    m_closing = true;
    m_timer.start(Clock::scaledMs(kReplyWriteTimeout));
    if (m_socket->state() == QLocalSocket::UnconnectedState) {
        deleteLater();
        return;
    }
    // Sends what is still buffered, then closes; disconnected() ends this object.
    m_socket->disconnectFromServer();
}

} // namespace fw
