#pragma once

#include "models/ClashProvider.h"
#include "models/ClashProxy.h"
#include "models/JsonResult.h"

#include <memory>
#include <mutex>
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace fw {

// The core's proxy providers by name ("/providers/proxies"). Built on any thread; `providers` is
// computed once on first read, from whichever thread reads first.
class ClashProviderResp final
{
public:
    using ProviderMap = QMap<QString, std::shared_ptr<ClashProvider>>;

    explicit ClashProviderResp(ProviderMap allProviders = {});
    Q_DISABLE_COPY_MOVE(ClashProviderResp)

    // An answer with no providers, for failed requests.
    static std::shared_ptr<ClashProviderResp> empty();
    // "providers" is required and all or nothing: one bad provider fails the answer. The nodes known
    // from the "/proxies" answer are not decoded again (ClashProxy::decodeListed).
    static JsonResult<std::shared_ptr<ClashProviderResp>> decode(const QJsonValue& value,
                                                                 const ClashProxy::Known* known = nullptr);
    static JsonResult<std::shared_ptr<ClashProviderResp>> fromJson(const QByteArray& body,
                                                                   const ClashProxy::Known* known = nullptr);
    QJsonObject toJson() const;

    // Keyed by the names the core uses, which need not equal each provider's own name.
    const ProviderMap& allProviders() const { return m_allProviders; }
    // `allProviders` without the Compatible ones (the core's own lists and groups).
    const ProviderMap& providers() const;

private:
    const ProviderMap m_allProviders;
    mutable std::once_flag m_providersOnce;
    mutable ProviderMap m_providers;
};

} // namespace fw
