#include "platform/NoticeBackend.h"

#include "platform/FreedesktopNoticeBackend.h"

namespace fw {

namespace {
std::atomic<NoticeBackend*> g_override{nullptr};
} // namespace

NoticeBackend::NoticeBackend(QObject* parent)
    : QObject(parent)
{
}

NoticeBackend::~NoticeBackend() = default;

NoticeBackend& NoticeBackend::shared()
{
    if (NoticeBackend* overridden = g_override.load())
        return *overridden;
    // Kept for the process and never destroyed: it holds a bus connection that must not be torn down
    // after the application object.
    static NoticeBackend* const instance = new FreedesktopNoticeBackend;
    return *instance;
}

void NoticeBackend::setShared(NoticeBackend* backend)
{
    g_override.store(backend);
}

NoticeAuthorization NoticeBackend::authorizationStatus() const
{
    return m_authorization.load();
}

void NoticeBackend::setAuthorizationStatus(NoticeAuthorization status)
{
    m_authorization.store(status);
}

} // namespace fw
