#pragma once

#include "base/NoticeBackend.h"

#include <QList>

namespace fw {

// The test double of the notice backend: keeps what would be on screen, answers authorisation requests
// and adds as scripted, and plays the user's click.
class RecordingNoticeBackend final : public NoticeBackend
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordingNoticeBackend)

public:
    explicit RecordingNoticeBackend(QObject* parent = nullptr);

    // The answer to the next authorisation requests; a granted answer also sets the status to
    // authorised, a refused one to denied.
    NoticeAuthorizationAnswer authorizationAnswer{true, std::nullopt};
    // When set, every add fails with this description and shows nothing.
    std::optional<QString> addError;

    // The notices on screen now, oldest first.
    const QList<NoticeRequest>& onScreen() const { return m_onScreen; }
    // Every notice added successfully, oldest first.
    const QList<NoticeRequest>& added() const { return m_added; }
    int authorizationRequests() const { return m_authorizationRequests; }
    int removeAllDeliveredCalls() const { return m_removeAllDeliveredCalls; }
    int removeAllPendingCalls() const { return m_removeAllPendingCalls; }

    // Plays a click on `request`, as the desktop reports it.
    void click(const NoticeRequest& request);

    void requestAuthorization(AuthorizationCompletion completion) override;
    void removeAllDelivered() override;
    void removeAllPending() override;
    void add(const NoticeRequest& request, AddCompletion completion) override;

private:
    QList<NoticeRequest> m_onScreen;
    QList<NoticeRequest> m_added;
    int m_authorizationRequests = 0;
    int m_removeAllDeliveredCalls = 0;
    int m_removeAllPendingCalls = 0;
};

} // namespace fw
