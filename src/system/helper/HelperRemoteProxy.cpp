/*
 * Passes one request to the client and sorts its outcome: replies go to the caller, failures to
 * the handle's connection-error handler. The callback and coroutine forms share deliver() for
 * this.
 */
#include "system/helper/HelperRemoteProxy.h"

namespace fw {

HelperRemoteProxy::HelperRemoteProxy(HelperClient client, quint64 connectionSerial,
                                     ConnectionError connectionError)
    : m_client(std::move(client))
    , m_serial(connectionSerial)
    , m_connectionError(std::move(connectionError))
{}

void HelperRemoteProxy::send(const HelperRequest& request, QObject* context, Reply reply) const
{
    // The callback runs in a later turn, when this handle may be gone; the captured copy keeps the
    // error handler alive until then.
    const HelperRemoteProxy self = *this;
    m_client.send(request, context, [self, reply = std::move(reply)](HelperClient::Result result) {
        self.deliver(result, reply);
    });
}

QCoro::Task<std::optional<QJsonValue>> HelperRemoteProxy::request(HelperRequest request) const
{
    // The handle is copied before the first suspension: the caller's may be gone when the reply comes.
    const HelperRemoteProxy self = *this;
    const HelperClient::Result result = co_await self.m_client.request(std::move(request));
    if (!result.succeeded()) {
        // With an empty reply, deliver() can only reach the error handler, which therefore runs
        // before the caller resumes with none.
        self.deliver(result, {});
        co_return std::nullopt;
    }
    co_return result.reply;
}

void HelperRemoteProxy::deliver(const HelperClient::Result& result, const Reply& reply) const
{
    switch (result.status) {
    case HelperClient::Status::replied:
        if (reply)
            reply(result.reply);
        return;
    case HelperClient::Status::closed:
        // A close without a reply is a success, but the reply callback stays silent, so callers of
        // send() must not wait on it.
        return;
    case HelperClient::Status::unreachable:
    case HelperClient::Status::refused:
        if (m_connectionError)
            m_connectionError(result.errorText);
        return;
    }
}

} // namespace fw
