#pragma once

#include "backend/ApiEndpoint.h"
#include "backend/ApiResult.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QUrl;

namespace fw {

class ApiRequestRetrier;
class ApiTask;

// One backend request on the session's thread, from the first send to its end: adapt, send with the
// session's time-out, and on a transport failure ask the retrier whether and when to send again. An
// answer of any HTTP status ends it, but for the "bad gateway", "unavailable" and "gateway time-out" of a
// proxy in front of the server, which say that no server answered: those fail that server like a broken
// connection, unless they carry the service's own JSON answer. A cancellation ends it too, and never reaches
// the retrier.
//
// Redirects are followed only within the origin the request was sent to (scheme, host and port), at most
// kMaxRedirects: the session token never reaches another host. A redirect keeps the method and the body
// (303 alone turns the request into a GET without body, as it asks to); one to another origin is not
// followed and is the answer.
//
// While the launch ranks the servers of a fresh installation (ServerRankingGate), the first send waits
// for the ranking, so it goes to the server the ranking stored.
class ApiRequestRun final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiRequestRun)

public:
    using WillSend = std::function<void(const ApiEndpoint&)>;

    static constexpr int kMaxRedirects = 10;

    ApiRequestRun(std::shared_ptr<ApiTask> task, ApiEndpoint endpoint, QNetworkAccessManager& manager,
                  ApiRequestRetrier& retrier, WillSend willSend, QObject* parent);
    ~ApiRequestRun() override;

    void start();
    // The task was cancelled: stop whatever is under way.
    void abort();

private:
    void attempt();
    void stopWaitingForRanking();
    void send(const QUrl& url, const QByteArray& method, const QByteArray& body);
    // Follows the redirect `reply` answered with; false when it is not to be followed.
    bool followRedirect(const QNetworkReply& reply);
    void replyFinished();
    void failed(const QString& error);
    void finish(const ApiResult& result);

    std::shared_ptr<ApiTask> m_task;
    ApiEndpoint m_endpoint;
    QNetworkAccessManager& m_manager;
    ApiRequestRetrier& m_retrier;
    WillSend m_willSend;
    QString m_sentUrl;
    int m_retriesMade = 0;
    int m_redirects = 0;
    bool m_waitingForRanking = false;
    bool m_timedOut = false;
    bool m_finished = false;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_deadline = nullptr;
    QTimer* m_retryTimer = nullptr;
};

} // namespace fw
