#pragma once

#include "system/helper/HelperClient.h"
#include "system/helper/HelperRequest.h"

#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QJsonValue>
#include <QObject>
#include <QString>

namespace fw {

// The handle through which one request reaches the privileged helper: the Linux form of a remote
// proxy on a fresh XPC connection. Each handle stands for its own connection (PrivilegedHelperManager
// numbers them) and carries one request: take a handle, send, let go.
//
// A connection that fails (no helper, refused, no reply in time, the helper rejecting the request)
// never delivers a reply; the handle's connection-error handler receives the reason instead.
class HelperRemoteProxy final
{
public:
    using Reply = std::function<void(const QJsonValue&)>;
    using ConnectionError = std::function<void(const QString& error)>;

    HelperRemoteProxy(HelperClient client, quint64 connectionSerial, ConnectionError connectionError);

    // The number of the connection this handle stands for.
    quint64 connectionSerial() const { return m_serial; }
    const HelperClient& client() const { return m_client; }
    // How long this connection waits for its reply, instead of the method's usual time (scaled).
    void setTimeout(std::chrono::milliseconds timeout) { m_client.setTimeout(timeout); }

    // Sends `request`. `reply` receives the helper's reply, for the methods that have one, in a later
    // turn of the calling thread's event loop. When `context` is given and destroyed first, neither the
    // reply nor the connection error is delivered.
    void send(const HelperRequest& request, QObject* context = nullptr, Reply reply = {}) const;

    // The same for coroutines: the reply (undefined for methods without one), or none when the
    // connection failed (the error handler has run by then).
    QCoro::Task<std::optional<QJsonValue>> request(HelperRequest request) const;

private:
    void deliver(const HelperClient::Result& result, const Reply& reply) const;

    HelperClient m_client;
    quint64 m_serial;
    ConnectionError m_connectionError;
};

} // namespace fw
