/*
 * Runs requests on a private thread, where one context object owns the network manager and
 * receives the queued calls. A caller gets its task back while the request is still being built
 * over there.
 */
#include "backend/UserApiSession.h"

#include "backend/ApiRequestRun.h"

#include <QNetworkAccessManager>

namespace fw {

UserApiSession& UserApiSession::shared()
{
    static UserApiSession session;
    return session;
}

UserApiSession::UserApiSession()
    : m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("userApiSession"));
    m_context->moveToThread(&m_thread);
    // Everything of the session lives on its thread and goes away with it.
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
    // The manager must be created on the thread of its parent. Blocking until then guarantees that
    // m_manager is set before any send() can use it.
    QMetaObject::invokeMethod(
        m_context, [this]() { m_manager = new QNetworkAccessManager(m_context); },
        Qt::BlockingQueuedConnection);
}

UserApiSession::~UserApiSession()
{
    // Waiting lets the context's deferred deletion finish before the members it uses are
    // destroyed.
    m_thread.quit();
    m_thread.wait();
}

std::shared_ptr<ApiTask> UserApiSession::send(Build build, ApiTask::Completion completion, WillSend willSend)
{
    auto task = std::make_shared<ApiTask>(std::move(completion), m_context);
    QMetaObject::invokeMethod(
        m_context, [this, task, build = std::move(build), willSend = std::move(willSend)]() {
            auto* run = new ApiRequestRun(task, build(), *m_manager, m_retrier, willSend, m_context);
            run->start();
        });
    return task;
}

} // namespace fw
