/*
 * Plays a notice service in memory: adds and authorisation requests change the state at once,
 * while their completions run in a later turn of the main queue.
 */
#include "support/doubles/RecordingNoticeBackend.h"

#include "base/MainQueue.h"

namespace fw {

RecordingNoticeBackend::RecordingNoticeBackend(QObject* parent)
    : NoticeBackend(parent)
{}

void RecordingNoticeBackend::click(const NoticeRequest& request)
{
    Q_EMIT noticeActivated(request.userInfo);
}

void RecordingNoticeBackend::requestAuthorization(AuthorizationCompletion completion)
{
    ++m_authorizationRequests;
    // Copied now, so a test that changes the script before the completion runs does not alter this
    // answer.
    const NoticeAuthorizationAnswer answer = authorizationAnswer;
    // An answer with an error leaves the status as it was.
    if (!answer.error)
        setAuthorizationStatus(answer.granted ? NoticeAuthorization::authorized
                                              : NoticeAuthorization::denied);
    MainQueue::async([completion = std::move(completion), answer] { completion(answer); });
}

void RecordingNoticeBackend::removeAllDelivered()
{
    ++m_removeAllDeliveredCalls;
    m_onScreen.clear();
}

void RecordingNoticeBackend::removeAllPending()
{
    ++m_removeAllPendingCalls;
}

void RecordingNoticeBackend::add(const NoticeRequest& request, AddCompletion completion)
{
    const std::optional<QString> error = addError;
    if (!error) {
        // removeAllDelivered() empties this list only; m_added keeps the whole history.
        m_onScreen.append(request);
        m_added.append(request);
    }
    MainQueue::async([completion = std::move(completion), error] { completion(error); });
}

} // namespace fw
