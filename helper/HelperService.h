#pragma once

#include "helper/CallerIdentity.h"
#include "helper/SerialWorkQueue.h"
#include "system/helper/HelperRequest.h"

#include <functional>
#include <memory>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

namespace fw {

class DnsBackend;
class MetaDNS;
class MetaTask;
class SettingsStore;
class SystemProxyController;

// The helper's nine methods. Requests arrive checked (HelperRequest::decode) together with the caller's
// identity; methods that have a reply call `reply` exactly once, possibly later, the others never.
// Changes of the system's proxy and DNS settings run one at a time in arrival order.
class HelperService final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperService)

public:
    using Reply = std::function<void(const QJsonValue&)>;

    HelperService(std::unique_ptr<SystemProxyController> proxy, std::unique_ptr<DnsBackend> dnsBackend,
                  std::unique_ptr<SettingsStore> settings, QObject* parent = nullptr);
    ~HelperService() override;

    void handle(const HelperRequest& request, const CallerIdentity& caller, Reply reply);

    // The version the helper reports, the build's version.
    static QString version();

    // Where the helper keeps whether TUN is on, so that a start request that does not say (from an older
    // application) still gets TUN's capabilities, also from a restarted helper.
    static constexpr auto kTunEnabledKey = "ProxyConfigHelper.TunEnabled";

private:
    void startMeta(const HelperRequest& request, const CallerIdentity& caller, Reply reply);
    void stopMeta();
    void updateTun(bool state, const QString& dns);

    std::unique_ptr<SystemProxyController> m_proxy;
    std::unique_ptr<DnsBackend> m_dnsBackend;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<MetaDNS> m_dns;
    QPointer<MetaTask> m_task;
    SerialWorkQueue m_changes;
};

} // namespace fw
