#pragma once

#include "core/CoreReply.h"
#include "core/CoreRequest.h"
#include "system/control/CoreActions.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>

class QThreadPool;

namespace fw {

class ClashConfig;
class ClashProviderResp;
class ClashProxyResp;
class ClashRule;
class ClashRuleProviderResp;
class CoreHttpSession;
class CoreLogStream;

// The application's only client of the proxy core's REST interface (its external controller) and the
// owner of the core's log stream. Every request goes to ConfigManager's REST base, read anew for each
// request, with "Authorization: Bearer <secret>" when the secret is not empty; while the run state says
// the core is not running, requests are answered locally with a failure and nothing leaves the process.
//
// Completions run on the main thread. A call judged by status succeeds exactly on status 204; decoded
// calls fail on a transport failure or a body that does not decode. Operations may be called from any
// thread: they move to the main thread first.
class ApiRequest final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiRequest)

public:
    // "rules" / "proxies" in paths, "Rule" / "Proxy" in log lines.
    static QString pathWord(ProviderKind kind);
    static QString logWord(ProviderKind kind);

    // The delay test's time-out, in milliseconds for the core.
    static constexpr int kDelayTestTimeoutMs = 2500;
    static constexpr auto kConfigUpdateFailure =
        "Error occoured, Please try to fix it by restarting Vireon. ";
    static constexpr auto kNotRunning = "The core is not running.";
    static constexpr auto kInvalidName = "The name cannot be part of a path.";
    // The requests of the start road (the configuration push, the reads of the configuration) give up
    // after this: a core that stalls must not leave the application waiting without end.
    static constexpr std::chrono::milliseconds kStartRoadTimeout = std::chrono::seconds(30);
    static constexpr auto kTimedOut = "The core did not answer within 30 s.";

    using ReplyHandler = std::function<void(const CoreReply&)>;
    using SuccessHandler = std::function<void(bool success)>;
    using ErrorHandler = std::function<void(const std::optional<QString>& error)>;
    using ConfigHandler = std::function<void(std::shared_ptr<ClashConfig>)>;
    using ProxyListHandler = std::function<void(std::shared_ptr<ClashProxyResp>)>;
    using ProviderListHandler = std::function<void(std::shared_ptr<ClashProviderResp>)>;
    using RuleProviderListHandler = std::function<void(std::shared_ptr<ClashRuleProviderResp>)>;
    using RuleListHandler = std::function<void(QList<std::shared_ptr<ClashRule>>)>;
    using IntegerHandler = std::function<void(int)>;

    static ApiRequest& shared();
    explicit ApiRequest(QObject* parent = nullptr);
    ~ApiRequest() override;

    // The request builders: every call of the core goes through one of them. Parameters of the first go
    // into the query string, percent-encoded; those of the second are the JSON body. `path` is appended
    // to the REST base as text.
    static CoreRequest urlEncodedRequest(const QString& path, const QByteArray& method,
                                         const QList<std::pair<QString, QString>>& parameters = {});
    static CoreRequest jsonRequest(const QString& path, const QByteArray& method,
                                   const std::optional<QJsonObject>& parameters = std::nullopt);
    // No header for an empty secret, else exactly "Authorization: Bearer <secret>"; the secret is the
    // external controller's when one is set, else the core's.
    static QList<std::pair<QByteArray, QByteArray>> authHeaders();
    // A name as one path segment: percent-encoded except for the characters allowed in a URL host, so a
    // "/" or "?" stays inside the segment. Text that is not valid UTF-16 gives an empty segment; "." and
    // ".." give none, since the address would climb out of the path.
    static std::optional<QString> pathSegment(const QString& name);

    // Sends a built request; `done` runs on the main thread with what came back.
    QCoro::Task<CoreReply> perform(CoreRequest request);
    void send(CoreRequest request, ReplyHandler done = {});

    // GET /configs, given up after kStartRoadTimeout. Only a decoded answer reaches the completion; a
    // failure is logged and shown as the notice "Error".
    void requestConfig(ConfigHandler completeHandler);
    // PUT /configs {"Path": path}, given up after kStartRoadTimeout. On 204 the run state is marked
    // running, then the callback gets none; otherwise the answer's "message", kTimedOut, or
    // kConfigUpdateFailure.
    void requestConfigUpdate(const QString& configPath, ErrorHandler callback);
    QCoro::Task<std::optional<QString>> configUpdate(QString configPath);
    // GET /proxies, never failing: no usable body gives an empty list. Kept in proxyRespCache().
    void requestProxyList(ProxyListHandler completeHandler);
    // GET /providers/proxies; an empty answer on failure.
    void requestProxyProviderList(ProviderListHandler completeHandler);
    // GET /providers/rules; an empty answer on failure.
    void requestRuleProviderList(RuleProviderListHandler completeHandler);
    // Both lists at once, the providers' proxies merged into the proxy list.
    void requestMergedProxyList(ProxyListHandler completeHandler);
    // PUT /providers/<proxies|rules>/<name>.
    void updateProvider(ProviderKind kind, const QString& name, SuccessHandler completeHandler);
    // Updates every HTTP proxy provider, or every rule provider; the completion gets the number that failed.
    void updateAllProviders(ProviderKind kind, IntegerHandler completeHandler = {});
    // PUT /proxies/<group> {"name": proxy}; the group is "GLOBAL" while the store's mode label is
    // "Global". Success is reply.isNoContent().
    void updateProxyGroup(const QString& group, const QString& proxy, ReplyHandler callback);
    // The group that a selection in `group` goes to: "GLOBAL" while the store's mode label is "Global".
    static QString selectionGroup(const QString& group);
    // GET /proxies/<name>/delay?timeout=2500&url=<benchMarkUrl>; 0 when there is no measured delay.
    void getProxyDelay(const QString& proxyName, IntegerHandler callback);
    // GET /rules; not called back when the request fails, an empty list for an unreadable answer.
    void requestRuleList(RuleListHandler completeHandler);
    // GET /providers/proxies/<name>/healthcheck.
    void healthCheck(const QString& proxy, std::function<void()> completeHandler = {});
    // POST /configs/geo.
    void updateGEO(SuccessHandler completeHandler = {});
    // POST /cache/fakeip/flush.
    void flushFakeipCache(SuccessHandler completeHandler = {});
    // PATCH /configs with {"allow-lan"}, {"tun": {"enable"}} or {"sniffing"}.
    void updateAllowLan(bool allow, ReplyHandler completeHandler = {});
    void updateTun(bool enable, ReplyHandler completeHandler = {});
    void updateSniffing(bool enable, ReplyHandler completeHandler = {});
    // DELETE /connections; the answer is ignored.
    void closeAllConnections();

    // The list the last requestProxyList built; nothing reads it back.
    std::shared_ptr<ClashProxyResp> proxyRespCache() const { return m_proxyRespCache; }

    // The log stream (see CoreLogStream).
    CoreLogStream& logStream() { return *m_logStream; }
    void resetStreams();
    void requestLog();

    CoreHttpSession& session() { return *m_session; }

private:
    // Decodes both answers on a worker and hands the merged list to `completeHandler` on the main thread.
    static QCoro::Task<> decodeMergedList(QPointer<ApiRequest> self, CoreReply proxies, CoreReply providers,
                                          ProxyListHandler completeHandler);

    CoreHttpSession* m_session;
    CoreLogStream* m_logStream;
    QThreadPool* m_decoding;
    std::shared_ptr<ClashProxyResp> m_proxyRespCache;
};

} // namespace fw
