#include "helper/HelperService.h"

#include "base/SettingsStore.h"
#include "helper/DnsBackend.h"
#include "helper/HelperLog.h"
#include "helper/ListeningPorts.h"
#include "helper/MetaDNS.h"
#include "helper/MetaTask.h"
#include "helper/SystemProxyController.h"

namespace fw {

namespace {

QJsonValue optionalText(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

HelperService::HelperService(std::unique_ptr<SystemProxyController> proxy,
                             std::unique_ptr<DnsBackend> dnsBackend, std::unique_ptr<SettingsStore> settings,
                             QObject* parent)
    : QObject(parent)
    , m_proxy(std::move(proxy))
    , m_dnsBackend(std::move(dnsBackend))
    , m_settings(std::move(settings))
    , m_dns(std::make_unique<MetaDNS>(*m_dnsBackend, *m_settings))
{}

HelperService::~HelperService()
{
    // The core is this helper's child: it does not outlive the helper.
    delete m_task;
}

QString HelperService::version()
{
    return QStringLiteral(FERNWICK_VERSION);
}

void HelperService::handle(const HelperRequest& request, const CallerIdentity& caller, Reply reply)
{
    switch (request.method) {
    case HelperMethod::getVersion:
        reply(version());
        return;
    case HelperMethod::startMeta:
        startMeta(request, caller, std::move(reply));
        return;
    case HelperMethod::stopMeta:
        stopMeta();
        return;
    case HelperMethod::updateTun:
        updateTun(request.boolean(QStringLiteral("state")), request.string(QStringLiteral("dns")));
        return;
    case HelperMethod::getUsedPorts:
        reply(ListeningPorts::join(ListeningPorts::read()));
        return;
    case HelperMethod::enableProxy:
        m_changes.enqueue([this, request, reply]() -> QCoro::Task<> {
            // Arguments as named values: g++ 12 mishandles temporaries inside an await expression.
            const qint64 port = request.integer(QStringLiteral("port"));
            const qint64 socksPort = request.integer(QStringLiteral("socksPort"));
            const std::optional<QString> pac = request.optionalString(QStringLiteral("pac"));
            const QStringList ignoreList = request.strings(QStringLiteral("ignoreList"));
            const std::optional<QString> error = co_await m_proxy->enable(port, socksPort, pac, ignoreList);
            reply(optionalText(error));
        });
        return;
    case HelperMethod::disableProxy:
        m_changes.enqueue([this, reply]() -> QCoro::Task<> {
            const std::optional<QString> error = co_await m_proxy->disable();
            reply(optionalText(error));
        });
        return;
    case HelperMethod::restoreProxy:
        m_changes.enqueue([this, request, reply]() -> QCoro::Task<> {
            const qint64 currentPort = request.integer(QStringLiteral("currentPort"));
            const qint64 socksPort = request.integer(QStringLiteral("socksPort"));
            const QJsonObject info = request.object(QStringLiteral("info"));
            const std::optional<QString> error = co_await m_proxy->restore(currentPort, socksPort, info);
            reply(optionalText(error));
        });
        return;
    case HelperMethod::getCurrentProxySetting:
        // After the changes queued before it, so a caller reads what it asked for.
        m_changes.enqueue([this, reply]() -> QCoro::Task<> {
            const QJsonObject state = co_await m_proxy->current();
            reply(state);
        });
        return;
    }
}

void HelperService::startMeta(const HelperRequest& request, const CallerIdentity& caller, Reply reply)
{
    // One core at a time: the previous one, this helper's own child, makes way. A start still waiting
    // for it gets its answer (the core's output) as the core ends.
    if (m_task) {
        m_task->stop();
        m_task->deleteLater();
    }
    m_task = new MetaTask(this);
    // The application says whether the core starts with TUN on; an older one does not, and then the TUN
    // state it sent last stands.
    const bool tun = request.optionalBoolean(QStringLiteral("tun"))
                         .value_or(m_settings->boolValue(QLatin1String(kTunEnabledKey)));
    m_task->start({request.string(QStringLiteral("path")), request.string(QStringLiteral("confPath")),
                   request.string(QStringLiteral("confFilePath")), request.string(QStringLiteral("confJSON")),
                   caller, tun},
                  [reply](const QString& text) { reply(text); });
}

void HelperService::stopMeta()
{
    if (m_task)
        m_task->stop();
}

void HelperService::updateTun(bool state, const QString& dns)
{
    // Stored and handed to the system's resolver as one plain address, or not at all.
    const std::optional<QString> address = MetaDNS::canonicalAddress(dns);
    if (state && !dns.isEmpty() && !address) {
        qCWarning(lcHelper) << "updateTun: not a plain IP address, DNS left alone:" << dns;
        return;
    }
    m_settings->set(QLatin1String(kTunEnabledKey), state);
    // Capabilities cannot be handed to a process that runs already.
    if (state && m_task && m_task->isRunning() && !m_task->hasTunCapabilities())
        qCInfo(lcHelper) << "TUN is on; the core gets the capabilities TUN needs at its next start";
    m_changes.enqueue([this, state, address]() -> QCoro::Task<> {
        if (state) {
            if (address)
                m_dns->setCustomDNS(*address);
            co_await m_dns->hijackDNS();
        } else {
            co_await m_dns->revertDNS();
        }
        co_await m_dns->flushDnsCache();
    });
}

} // namespace fw
