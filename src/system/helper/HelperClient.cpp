/*
 * Sends each helper request over a local-socket connection of its own and reports one Result.
 * send() creates a HelperCall and starts it from the event loop; the call connects, checks the
 * peer, writes the request and gathers the reply up to a newline. Its outcomes, the time-out
 * included, all go through finish(). request() wraps the same path in a coroutine, so both need a
 * running event loop.
 */
#include "system/helper/HelperClient.h"

#include "base/Clock.h"
#include "system/helper/HelperReply.h"

#include <coroutine>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace fw {

namespace {

using Status = HelperClient::Status;
using Result = HelperClient::Result;

// One request in flight: owns its socket and time-out and deletes itself once it has reported.
class HelperCall final : public QObject
{
public:
    HelperCall(HelperRequest request, PeerAccessPolicy serverPolicy, QObject* context,
               std::function<void(Result)> done)
        : m_request(std::move(request))
        , m_serverPolicy(serverPolicy)
        , m_context(context)
        , m_hasContext(context != nullptr)
        , m_done(std::move(done))
    {}

    void start(const QString& socketPath, std::chrono::milliseconds timeout)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            finish({Status::unreachable, {}, QStringLiteral("the helper did not answer in time")});
        });
        // Started before connecting, so one limit covers the connection, the request and the wait
        // for the reply.
        m_timer.start(Clock::timeoutMs(timeout));

        connect(&m_socket, &QLocalSocket::connected, this, &HelperCall::onConnected);
        connect(&m_socket, &QLocalSocket::readyRead, this, &HelperCall::onReadyRead);
        connect(&m_socket, &QLocalSocket::disconnected, this, &HelperCall::onClosed);
        connect(&m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
            // The peer closing after its reply is the normal end, not a failure.
            if (error == QLocalSocket::PeerClosedError)
                return onClosed();
            finish({Status::unreachable, {}, m_socket.errorString()});
        });
        // Comes last because connecting may succeed or fail at once, and the handlers above must
        // be in place by then.
        m_socket.connectToServer(socketPath);
    }

private:
    void onConnected()
    {
        // The peer is checked before a byte is written, so the request does not reach a socket of
        // an unexpected user.
        if (!m_serverPolicy.allowsPeerOf(int(m_socket.socketDescriptor()))) {
            finish(
                {Status::unreachable, {}, QStringLiteral("the helper socket belongs to an unexpected user")});
            return;
        }
        m_socket.write(m_request.encode());
    }

    void onReadyRead()
    {
        // A reply may arrive in pieces, which add up here until the first newline; bytes after
        // that newline are ignored.
        m_buffer += m_socket.readAll();
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0) {
            // Keeps a peer that sends no newline from growing the buffer until the time-out.
            if (m_buffer.size() >= HelperProtocol::kMaxReplyBytes)
                finish({Status::unreachable, {}, QStringLiteral("the helper's reply is too long")});
            return;
        }
        const auto reply = HelperReply::decode(m_buffer.left(end));
        if (!reply)
            finish({Status::unreachable, {}, QStringLiteral("the helper's reply is not readable")});
        else if (reply->error)
            finish({Status::refused, {}, *reply->error});
        else
            finish({Status::replied, reply->value, {}});
    }

    void onClosed()
    {
        // Both the disconnected signal and PeerClosedError lead here, so the call may have
        // reported already.
        if (m_finished)
            return;
        // Whatever arrived with the close still counts.
        if (m_socket.bytesAvailable() > 0) {
            onReadyRead();
            if (m_finished)
                return;
        }
        // For a method without a reply, a close with nothing received is the expected end. A
        // started line without its newline counts as a failure for those methods too.
        if (!helperMethodHasReply(m_request.method) && m_buffer.isEmpty())
            finish({Status::closed, {}, {}});
        else
            finish({Status::unreachable,
                    {},
                    QStringLiteral("the helper closed the connection without a reply")});
    }

    void finish(Result result)
    {
        // The first outcome wins, which keeps `done` from running twice.
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        // Disconnected before abort(), which can emit signals of its own and lead back into
        // onClosed().
        disconnect(&m_socket, nullptr, this, nullptr);
        m_socket.abort();
        if (!m_hasContext || m_context)
            m_done(std::move(result));
        // Deferred because finish() can run inside a signal of m_socket or m_timer; both are
        // members and must outlive that signal.
        deleteLater();
    }

    HelperRequest m_request;
    PeerAccessPolicy m_serverPolicy;
    QPointer<QObject> m_context;
    // Tells a call made without a context from one whose context was destroyed. m_context is null
    // in both cases, but only the second must not report.
    bool m_hasContext;
    std::function<void(Result)> m_done;
    QLocalSocket m_socket;
    QTimer m_timer;
    QByteArray m_buffer;
    bool m_finished = false;
};

} // namespace

HelperClient::HelperClient(QString socketPath)
    : m_socketPath(std::move(socketPath))
    , m_serverPolicy(PeerAccessPolicy::currentUser())
{}

void HelperClient::send(const HelperRequest& request, QObject* context,
                        std::function<void(Result)> done) const
{
    // Has no parent and deletes itself in finish(). It holds copies of the request and policy, and
    // the queued start copies the path, so the client may be gone before the reply comes.
    auto* call = new HelperCall(request, m_serverPolicy, context, std::move(done));
    // A time-out set on the client takes precedence over the method's own.
    const auto timeout = m_timeout.value_or(timeoutFor(request.method));
    // Connecting may fail at once; starting from the event loop keeps the promise that `done` never runs
    // inside send().
    QMetaObject::invokeMethod(
        call, [call, path = m_socketPath, timeout] { call->start(path, timeout); }, Qt::QueuedConnection);
}

QCoro::Task<HelperClient::Result> HelperClient::request(HelperRequest request) const
{
    struct Awaiter
    {
        HelperClient client;
        HelperRequest request;
        Result result;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            // `this` is the awaiter in the coroutine's frame, which lives on while the coroutine
            // is suspended. As `done` never runs inside send(), the suspension is complete before
            // resume() is called.
            client.send(request, nullptr, [this, handle](Result r) {
                result = std::move(r);
                // Must stay the last statement: the resumed coroutine may run to its end and
                // destroy the awaiter.
                handle.resume();
            });
        }
        Result await_resume() { return std::move(result); }
    };
    // A named awaiter (g++ 12 mishandles braced temporaries in an await expression); it copies the
    // client before the first suspension, since the caller's client may be gone when the reply comes.
    Awaiter awaiter{*this, std::move(request), {}};
    Result result = co_await awaiter;
    co_return result;
}

std::chrono::milliseconds HelperClient::timeoutFor(HelperMethod method)
{
    return method == HelperMethod::startMeta ? HelperProtocol::kStartMetaTimeout
                                             : HelperProtocol::kRequestTimeout;
}

} // namespace fw
