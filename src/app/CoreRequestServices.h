#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QString>

namespace fw {

class ClashConfig;
class ClashProxyResp;
class ClashRule;

// The requests the application sends to the running core, each with the completion it waits for.
class CoreRequestServices
{
public:
    virtual ~CoreRequestServices();

    virtual void resetTrafficStreamRetry() = 0;
    virtual void resetStreams() = 0;
    // PATCH /configs; `answered` runs once the core answered, whatever it said.
    virtual void updateAllowLan(bool allow, std::function<void()> answered) = 0;
    virtual void updateTun(bool enable, std::function<void()> answered) = 0;
    virtual void updateSniffing(bool enable, std::function<void(bool succeeded)> answered) = 0;
    // GET /configs; `done` only receives a configuration that was read (a failure is reported there).
    virtual void requestConfig(std::function<void(std::shared_ptr<ClashConfig>)> done) = 0;
    virtual void storeCurrentConfig(std::shared_ptr<ClashConfig> config, std::function<void()> stored) = 0;
    virtual void syncConfigWithTun(bool start) = 0;
    virtual void selectProxyGroupWithMemory() = 0;
    // Null when the proxies could not be read.
    virtual void requestMergedProxyList(std::function<void(std::shared_ptr<ClashProxyResp>)> done) = 0;
    virtual void setLatestProxyList(std::shared_ptr<ClashProxyResp> list) = 0;
    virtual void healthCheck(const QString& name) = 0;
    // `done` is not called when the request failed.
    virtual void requestRuleList(std::function<void(QList<std::shared_ptr<ClashRule>>)> done) = 0;
    virtual void updateGEO(std::function<void(bool succeeded)> answered) = 0;
    virtual void flushFakeipCache(std::function<void(bool succeeded)> answered) = 0;
    // Reloads the selected configuration into the running core; `done` gets the core's refusal, if any.
    virtual void updateConfig(std::function<void(const std::optional<QString>& error)> done) = 0;
    virtual bool isExternalControllerSelected() = 0;
    // Ends the application when `config` opens no port.
    virtual void checkPortConfig(std::shared_ptr<const ClashConfig> config) = 0;
    // Sends the TUN state to the helper, when one can be reached.
    virtual void sendHelperTun(bool enable) = 0;
};

} // namespace fw
