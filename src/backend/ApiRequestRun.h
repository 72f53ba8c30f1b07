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

namespace fw {

class ApiRequestRetrier;
class ApiTask;

// One backend request on the session's thread, from the first send to its end: adapt, send with the
// session's time-out, and on a transport failure ask the retrier whether and when to send again. An
// answer of any HTTP status ends it; so does a cancellation, which never reaches the retrier.
class ApiRequestRun final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiRequestRun)

public:
    using WillSend = std::function<void(const ApiEndpoint&)>;

    ApiRequestRun(std::shared_ptr<ApiTask> task, ApiEndpoint endpoint, QNetworkAccessManager& manager,
                  ApiRequestRetrier& retrier, WillSend willSend, QObject* parent);
    ~ApiRequestRun() override;

    void start();
    // The task was cancelled: stop whatever is under way.
    void abort();

private:
    void attempt();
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
    bool m_timedOut = false;
    bool m_finished = false;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_deadline = nullptr;
    QTimer* m_retryTimer = nullptr;
};

} // namespace fw
