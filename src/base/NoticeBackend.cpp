#include "base/NoticeBackend.h"

#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/PortInstance.h"

namespace fw {

namespace {

// What a process without a platform backend gets: every request answers, later, that there is no notice
// service, so callers never wait for a completion that does not come.
class NoNoticeBackend final : public NoticeBackend
{
public:
    void requestAuthorization(AuthorizationCompletion completion) override
    {
        MainQueue::async([completion = std::move(completion)] {
            completion({false, QStringLiteral("no notice service")});
        });
    }
    void removeAllDelivered() override {}
    void removeAllPending() override {}
    void add(const NoticeRequest&, AddCompletion completion) override
    {
        MainQueue::async(
            [completion = std::move(completion)] { completion(QStringLiteral("no notice service")); });
    }
};

PortInstance<NoticeBackend, NoNoticeBackend>& instance()
{
    // Never destroyed, so that a use during the process's exit still finds it.
    static auto* const port = new PortInstance<NoticeBackend, NoNoticeBackend>;
    return *port;
}

} // namespace

NoticeBackend::NoticeBackend(QObject* parent)
    : QObject(parent)
{}

NoticeBackend::~NoticeBackend() = default;

NoticeBackend& NoticeBackend::shared()
{
    return instance().get(
        [] { FW_LOG_WARNING(QStringLiteral("no notice backend installed, notices are not shown")); });
}

void NoticeBackend::setFactory(Factory factory)
{
    instance().setFactory(std::move(factory));
}

void NoticeBackend::setShared(NoticeBackend* backend)
{
    instance().setOverride(backend);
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
