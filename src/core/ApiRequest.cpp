/*
 * Talks to the running core over its HTTP interface. A call builds a CoreRequest with
 * urlEncodedRequest() or jsonRequest(), both resting on baseRequest(), which refuses while the
 * core is not running. send() then starts a coroutine that goes through perform() to the main
 * thread and the session, and the handler decodes the reply. A refusal takes the same way as a
 * request, so callers meet it as an ordinary CoreReply. Proxy lists are also kept in
 * m_proxyRespCache; the merged one is decoded on a worker thread. Completion handlers may be
 * empty.
 */
#include "core/ApiRequest.h"

#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/MemoryRelease.h"
#include "base/StandardOutput.h"
#include "base/UserNotificationCenter.h"
#include "config/ConfigManager.h"
#include "core/CoreControlEnvironment.h"
#include "core/CoreControlStore.h"
#include "core/CoreHttpSession.h"
#include "core/CoreLogStream.h"
#include "models/ClashConfig.h"
#include "models/ClashProviderResp.h"
#include "models/ClashProxyResp.h"
#include "models/ClashRuleProviderResp.h"
#include "models/ClashRuleResponse.h"

#include <algorithm>
#include <climits>
#include <coroutine>
#include <QCoreApplication>
#include <qcoro/qcorofuture.h>
#include <QFuture>
#include <QJsonDocument>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <QThread>
#include <QThreadPool>

namespace fw {

namespace {

// The proxy mode as the store spells it, while kGlobalGroup is the group's name in the core's
// paths. They differ in case, so one cannot stand in for the other.
constexpr auto kGlobalModeLabel = "Global";
constexpr auto kGlobalGroup = "GLOBAL";
// The characters a URL host may hold besides letters, digits and "-._~": they stay as they are in a
// path segment, everything else is percent-encoded.
constexpr auto kHostAllowedExtras = "!$&'()*+,;=:";
// Query values keep "/" and "?" as form encoding does.
constexpr auto kQueryAllowedExtras = "/?";

// The function name comes in as text because many lines are logged from lambdas, where __func__
// would only say operator(). __FILE__ is expanded here, so each line carries the path of this
// source.
void logLine(ClashLogLevel level, const QString& message, const char* function)
{
    Logger::log(message, level, __FILE__, function);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Resumes the awaiting coroutine on the main thread: the session and its managers live there.
struct MainThreadHop
{
    // On the main thread the coroutine goes on without suspending, so a request sent from there is
    // handed to the session within the same call. From another thread it is queued, and what
    // follows the await runs on the main thread.
    bool await_ready() const noexcept { return MainQueue::isMainThread(); }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        MainQueue::async([waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

// Request and handler are taken by value so that they live in the coroutine's frame while the
// reply is awaited. The reply lives there too and ends after the handler returns: a handler that
// needs it longer must copy it, as requestMergedProxyList() does.
QCoro::Task<> deliver(ApiRequest* api, CoreRequest request, ApiRequest::ReplyHandler done)
{
    const CoreReply reply = co_await api->perform(std::move(request));
    if (done)
        done(reply);
}

// The answer as `decode` makes it of the body; on a failed request or an undecodable body, what
// `fallback` makes of the failure's description.
template<typename Decode,
         typename Answer = typename std::invoke_result_t<Decode&, const QByteArray&>::value_type>
Answer decodedOr(const CoreReply& reply, Decode&& decode,
                 const std::function<Answer(const QString&)>& fallback)
{
    if (!reply.hasAnswer())
        return fallback(reply.errorText);
    auto decoded = decode(reply.body);
    return decoded ? decoded.take() : fallback(decoded.error().description());
}

// GET /proxies as a list: no usable body gives an empty one. A reply handed over (moved) lets its body go
// once it is parsed.
std::shared_ptr<ClashProxyResp> proxyListOf(CoreReply reply)
{
    return ClashProxyResp::fromData(reply.hasAnswer() ? std::optional(std::move(reply.body)) : std::nullopt);
}

// GET /providers/proxies as providers: a failure is logged and gives an empty answer.
std::shared_ptr<ClashProviderResp> proxyProvidersOf(const CoreReply& reply,
                                                    const ClashProxy::Known* known = nullptr)
{
    // The fallback is wrapped in std::function because decodedOr() deduces its answer type from
    // that parameter; a bare lambda would not match it. `known` holds nodes that are already
    // decoded, by id, and is null when the providers are asked for alone.
    return decodedOr(
        reply, [known](const QByteArray& body) { return ClashProviderResp::fromJson(body, known); },
        std::function([](const QString& description) {
            logLine(ClashLogLevel::info, QStringLiteral("requestProxyProviderList error ") + description,
                    "requestProxyProviderList(completeHandler:)");
            return ClashProviderResp::empty();
        }));
}

// Only the name is encoded; prefix and suffix must already be valid path text. With "/proxies/",
// "A B" and "/delay" the result is "/proxies/A%20B/delay". None means that the name cannot be a
// segment.
std::optional<QString> namedPath(const QString& prefix, const QString& name, const QString& suffix = {})
{
    const auto segment = ApiRequest::pathSegment(name);
    if (!segment)
        return std::nullopt;
    return prefix + *segment + suffix;
}

// The request for a name that cannot become a path segment stays in the process.
CoreRequest namedRequest(const std::optional<QString>& path, const QByteArray& method,
                         const std::function<CoreRequest(const QString&)>& build)
{
    // `build` is called before this function returns and is not kept, so a caller's lambda may
    // capture its locals by reference, as those in updateProxyGroup() and getProxyDelay() do.
    return path ? build(*path) : CoreRequest::refused(method, QLatin1String(ApiRequest::kInvalidName));
}

// Builds the address and headers shared by both builders; a refusal while the core is not running or
// when the address is not an http(s) address (QNetworkAccessManager would read or even write local
// files for a "file:" address).
CoreRequest baseRequest(const QString& path, const QByteArray& method, const QString& query)
{
    // Asked before the address is put together, so a call made while the core is down is answered
    // with kNotRunning and not with a connection error.
    if (!ConfigManager::shared().isRunning())
        return CoreRequest::refused(method, QLatin1String(ApiRequest::kNotRunning));
    QString text = ConfigManager::apiUrl() + path;
    if (!query.isEmpty())
        text += QLatin1Char('?') + query;
    // Strict parsing rejects a malformed address where the tolerant mode would repair it, so path
    // and query must arrive percent-encoded. QUrl gives the scheme in lower case, so the two
    // comparisons below also cover "HTTP".
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return CoreRequest::refused(method, QStringLiteral("Invalid core address."));
    CoreRequest request;
    request.method = method;
    request.url = url;
    request.headers = ApiRequest::authHeaders();
    return request;
}

} // namespace

// This word goes into the address, as in "/providers/rules"; logWord() gives the one for log
// lines, and the two are not interchangeable.
QString ApiRequest::pathWord(ProviderKind kind)
{
    return kind == ProviderKind::proxy ? QStringLiteral("proxies") : QStringLiteral("rules");
}

QString ApiRequest::logWord(ProviderKind kind)
{
    return kind == ProviderKind::proxy ? QStringLiteral("Proxy") : QStringLiteral("Rule");
}

ApiRequest& ApiRequest::shared()
{
    // Initialising a static local is thread-safe, so two first callers get the same object. It is
    // never deleted, so it stays usable while other statics are being destroyed. moveToThread()
    // takes the children along, which is why session, log stream and pool are created with this
    // object as parent; a member without that parent would stay on the thread of the first caller.
    static ApiRequest* const instance = [] {
        auto* api = new ApiRequest();
        // Its session and socket belong to the main thread, whoever asks first.
        if (auto* app = QCoreApplication::instance(); app && api->thread() != app->thread())
            api->moveToThread(app->thread());
        return api;
    }();
    return *instance;
}

ApiRequest::ApiRequest(QObject* parent)
    : QObject(parent)
    , m_session(new CoreHttpSession(CoreHttpSession::kMaxConnectionsPerHost, this))
    , m_logStream(new CoreLogStream(this))
    , m_decoding(new QThreadPool(this))
{
    // One answer pair at a time: a core with thousands of nodes answers with megabytes, which take
    // several times their size while they are decoded.
    m_decoding->setMaxThreadCount(1);
}

// QObject deletes the children. The pool's destructor waits for a decoding that is still running,
// and decodeMergedList() then finds its QPointer empty.
ApiRequest::~ApiRequest() = default;

// Read anew for every request, so a changed secret counts from the next request on. Without a
// secret there is no Authorization header at all, not an empty one.
QList<std::pair<QByteArray, QByteArray>> ApiRequest::authHeaders()
{
    const QString secret = ConfigManager::shared().requestSecret();
    if (secret.isEmpty())
        return {};
    return {{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + secret.toUtf8()}};
}

std::optional<QString> ApiRequest::pathSegment(const QString& name)
{
    // A dot is an unreserved character and stays as it is when encoded, so these two names would
    // act as steps in the path: "/proxies/../delay" resolves to "/delay", another endpoint.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    if (!name.isValidUtf16())
        return QString();
    // A slash in the name must not split the path: "a/b c" becomes "a%2Fb%20c". Other letters are
    // encoded as their UTF-8 bytes, so the result is plain ASCII and fromLatin1() loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(name, kHostAllowedExtras));
}

CoreRequest ApiRequest::urlEncodedRequest(const QString& path, const QByteArray& method,
                                          const QList<std::pair<QString, QString>>& parameters)
{
    // Sorted by key, so the same parameters give the same query in whatever order they are listed;
    // the stable sort keeps the given order of values that share a key.
    auto sorted = parameters;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList items;
    for (const auto& [key, value] : sorted) {
        // "&" and "=" inside a value are encoded, or they would start a new item: the value
        // "a/b?c=1&d" becomes "a/b?c%3D1%26d". Keys get no exceptions, so "/" and "?" are encoded
        // there.
        items << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(value, kQueryAllowedExtras));
    }
    return baseRequest(path, method, items.join(QLatin1Char('&')));
}

CoreRequest ApiRequest::jsonRequest(const QString& path, const QByteArray& method,
                                    const std::optional<QJsonObject>& parameters)
{
    CoreRequest request = baseRequest(path, method, {});
    // A refused request goes back untouched, as it will not be sent. No parameters means neither
    // body nor Content-Type, while an empty object is still sent as "{}".
    if (!request.refusal && parameters) {
        request.body = QJsonDocument(*parameters).toJson(QJsonDocument::Compact);
        request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    }
    return request;
}

// The request is a value because the coroutine may suspend at the hop, when a reference to the
// caller's object could already dangle. The hop has to come first: m_session may be used on the
// main thread only.
QCoro::Task<CoreReply> ApiRequest::perform(CoreRequest request)
{
    co_await MainThreadHop{};
    co_return co_await m_session->send(std::move(request));
}

void ApiRequest::send(CoreRequest request, ReplyHandler done)
{
    // The returned task is dropped on purpose. A QCoro task starts at once, and its coroutine runs
    // to its end without the task object, so the handler is still called.
    deliver(this, std::move(request), std::move(done));
}

// The handler is called only with a decoded configuration. A failed request or an undecodable body
// is logged and shown to the user as a notification instead, so a caller must not wait for the
// handler to learn of a failure.
void ApiRequest::requestConfig(ConfigHandler completeHandler)
{
    CoreRequest request = urlEncodedRequest(QStringLiteral("/configs"), "GET");
    request.timeout = kStartRoadTimeout;
    send(std::move(request), [completeHandler](const CoreReply& reply) {
        QString error = reply.errorText;
        if (reply.hasAnswer()) {
            auto decoded = ClashConfig::fromJson(reply.body);
            if (decoded) {
                if (completeHandler)
                    completeHandler(decoded.take());
                return;
            }
            // There was an answer but it could not be decoded, so the decoder's description takes
            // the place of the request's error text.
            error = decoded.error().description();
        }
        logLine(ClashLogLevel::info, error, "requestConfig(completeHandler:)");
        UserNotificationCenter::shared().post(QStringLiteral("Error"), error, std::nullopt, true);
    });
}

// Gives none on success, else the text to show. The body names the file by its path and does not
// carry its content, so the core must be able to read that path itself. The path is taken by
// value, as the coroutine can outlast the caller's string.
QCoro::Task<std::optional<QString>> ApiRequest::configUpdate(QString configPath)
{
    // Built apart: g++ 12 mishandles temporaries made from literals inside a co_await expression.
    CoreRequest request =
        jsonRequest(QStringLiteral("/configs"), "PUT", QJsonObject{{QStringLiteral("Path"), configPath}});
    request.timeout = kStartRoadTimeout;
    const CoreReply reply = co_await perform(std::move(request));
    if (reply.isNoContent()) {
        ConfigManager::shared().setIsRunning(true);
        co_return std::nullopt;
    }
    // Asked before message(), so a timeout has its own fixed text and is logged as an error. Other
    // failures give the core's own message or, without one, kConfigUpdateFailure.
    if (reply.timedOut) {
        logLine(ClashLogLevel::error, QLatin1String(kTimedOut), "requestConfigUpdate(configPath:callback:)");
        co_return QLatin1String(kTimedOut);
    }
    const QString error = reply.message().value_or(QLatin1String(kConfigUpdateFailure));
    logLine(ClashLogLevel::info, error, "requestConfigUpdate(configPath:callback:)");
    co_return error;
}

void ApiRequest::requestConfigUpdate(const QString& configPath, ErrorHandler callback)
{
    // Task::then() on a temporary would outlive the task it waits for: a detached coroutine instead.
    [](ApiRequest* api, QString path, ErrorHandler done) -> QCoro::Task<> {
        // The lambda captures nothing: captures would live in the temporary closure, which is gone
        // when the coroutine resumes, whereas parameters are moved into its frame. For that reason
        // the object, path and callback are all passed as arguments.
        const std::optional<QString> error = co_await api->configUpdate(std::move(path));
        if (done)
            done(error);
    }(this, configPath, std::move(callback));
}

void ApiRequest::requestProxyList(ProxyListHandler completeHandler)
{
    send(urlEncodedRequest(QStringLiteral("/proxies"), "GET"),
         [self = QPointer<ApiRequest>(this), completeHandler](const CoreReply& reply) {
             auto list = proxyListOf(reply);
             // The cache is set before the handler runs, so the handler can already read the new
             // list there. A failed request replaces the cached list too, with an empty one. If
             // this object is gone, only the cache is skipped and the handler is still called.
             if (self)
                 self->m_proxyRespCache = list;
             if (completeHandler)
                 completeHandler(list);
         });
}

void ApiRequest::requestProxyProviderList(ProviderListHandler completeHandler)
{
    send(urlEncodedRequest(QStringLiteral("/providers/proxies"), "GET"),
         [completeHandler](const CoreReply& reply) {
             auto answer = proxyProvidersOf(reply);
             if (completeHandler)
                 completeHandler(answer);
         });
}

void ApiRequest::requestRuleProviderList(RuleProviderListHandler completeHandler)
{
    send(urlEncodedRequest(QStringLiteral("/providers/rules"), "GET"),
         [completeHandler](const CoreReply& reply) {
             // The handler gets an answer object in every case; after a failure it holds no
             // providers. An empty description is logged as "unknown".
             auto answer = decodedOr(
                 reply, ClashRuleProviderResp::fromJson, std::function([](const QString& description) {
                     logLine(ClashLogLevel::info,
                             QStringLiteral("Get Rule providers error ") +
                                 (description.isEmpty() ? QStringLiteral("unknown") : description),
                             "requestRuleProviderList(completeHandler:)");
                     return std::make_shared<ClashRuleProviderResp>();
                 }));
             if (completeHandler)
                 completeHandler(answer);
         });
}

void ApiRequest::requestMergedProxyList(ProxyListHandler completeHandler)
{
    // Both answers are decoded once both have come: the providers' nodes are nodes of the proxy list
    // again, and those are not decoded twice (ClashProxy::decodeListed).
    struct Replies
    {
        // Empty until that reply has come. The two may arrive in either order; the later one finds
        // both set and starts the decoding.
        std::optional<CoreReply> providers;
        std::optional<CoreReply> proxies;
    };
    auto replies = std::make_shared<Replies>();
    auto leave = [self = QPointer<ApiRequest>(this), replies, completeHandler] {
        if (!replies->providers || !replies->proxies)
            return;
        // Both reply handlers share this state, so the replies are moved out of it: the large
        // bodies are then not held here during the decoding, and the state is back to empty, which
        // the check above turns away.
        Replies answers = std::exchange(*replies, Replies());
        decodeMergedList(self, std::move(*answers.proxies), std::move(*answers.providers), completeHandler);
    };
    send(urlEncodedRequest(QStringLiteral("/providers/proxies"), "GET"),
         [replies, leave](const CoreReply& reply) {
             replies->providers = reply;
             leave();
         });
    send(urlEncodedRequest(QStringLiteral("/proxies"), "GET"), [replies, leave](const CoreReply& reply) {
        replies->proxies = reply;
        leave();
    });
}

QCoro::Task<> ApiRequest::decodeMergedList(QPointer<ApiRequest> self, CoreReply proxies, CoreReply providers,
                                           ProxyListHandler completeHandler)
{
    // Measured now, because the replies are moved into the worker's lambda below and their bodies
    // can no longer be asked at the end, where the size is needed.
    const qsizetype bytes = providers.body.size() + proxies.body.size();
    // A core with thousands of nodes answers with megabytes: decoded on a worker, the interface and the
    // requests still under way (the system proxy among them) do not wait for it. The future is made
    // before the await: g++ 12 destroys temporaries of an await expression twice.
    QFuture<std::shared_ptr<ClashProxyResp>> decoding =
        QtConcurrent::run(self ? self->m_decoding : QThreadPool::globalInstance(),
                          [proxies = std::move(proxies), providers = std::move(providers)]() mutable {
                              // The proxy list's body goes once it is parsed, before its records are made.
                              auto list = proxyListOf(std::move(proxies));
                              // The list has to exist before the providers are decoded, since its
                              // nodes are the ones to be reused. The map is a local of the
                              // worker's lambda and is passed by address, so the decoded providers
                              // must not keep that pointer.
                              const ClashProxy::Known byId = list->proxiesById();
                              list->attachProviders(proxyProvidersOf(providers, &byId));
                              return list;
                          });
    std::shared_ptr<ClashProxyResp> merged = co_await decoding;
    // Checked again after the wait, during which the object may have been destroyed. The handler
    // gets the merged list either way.
    if (self)
        self->m_proxyRespCache = merged;
    if (completeHandler)
        completeHandler(merged);
    MemoryRelease::afterWorkOn(bytes);
}

void ApiRequest::updateProvider(ProviderKind kind, const QString& name, SuccessHandler completeHandler)
{
    // A constexpr local, so the reply handler can use it without capturing it; a plain variable
    // would have to be captured.
    constexpr auto function = "updateProvider(for:name:completeHandler:)";
    const QString line = QStringLiteral("Update ") + logWord(kind) + QStringLiteral(" Provider ") + name;
    logLine(ClashLogLevel::info, line, function);
    const auto path = namedPath(QStringLiteral("/providers/") + pathWord(kind) + QLatin1Char('/'), name);
    send(namedRequest(path, "PUT", [](const QString& p) { return urlEncodedRequest(p, "PUT"); }),
         [line, completeHandler](const CoreReply& reply) {
             // Only an answer without content counts as success; any other outcome, a refused name
             // included, is reported as false.
             const bool success = reply.isNoContent();
             logLine(ClashLogLevel::info,
                     line + QLatin1Char(' ') +
                         (success ? QStringLiteral("success") : QStringLiteral("failed")),
                     function);
             if (completeHandler)
                 completeHandler(success);
         });
}

void ApiRequest::updateAllProviders(ProviderKind kind, IntegerHandler completeHandler)
{
    // Runs once the provider names are known. The handler receives the number of failed updates,
    // and 0 also when there are no names. As a failed listing gives an empty answer, it ends in 0
    // as well.
    auto updateEach = [self = QPointer<ApiRequest>(this), kind, completeHandler](const QStringList& names) {
        struct Count
        {
            int failures = 0;
            qsizetype pending = 0;
        };
        auto count = std::make_shared<Count>();
        // The full number is set before the first update is sent, so an early reply cannot bring
        // it to zero while others are still to be started.
        count->pending = names.size();
        if (names.isEmpty() || !self) {
            if (completeHandler)
                completeHandler(0);
            return;
        }
        for (const QString& name : names) {
            self->updateProvider(kind, name, [count, completeHandler](bool success) {
                if (!success)
                    ++count->failures;
                // The last reply reports, whichever provider it belongs to. With three providers
                // of which one fails, pending goes 3, 2, 1, 0 and the handler is called once, with
                // 1.
                if (--count->pending == 0 && completeHandler)
                    completeHandler(count->failures);
            });
        }
    };
    if (kind == ProviderKind::proxy) {
        requestProxyProviderList([updateEach](std::shared_ptr<ClashProviderResp> answer) {
            QStringList names;
            for (auto it = answer->allProviders().cbegin(); it != answer->allProviders().cend(); ++it) {
                // Proxy providers of other vehicle types are left out and do not count as
                // failures. Rule providers, below, are updated without such a filter.
                if (it.value()->vehicleType == ClashProviderVehicleType::HTTP)
                    names << it.key();
            }
            updateEach(names);
        });
    } else {
        requestRuleProviderList([updateEach](std::shared_ptr<ClashRuleProviderResp> answer) {
            updateEach(answer->allProviders.keys());
        });
    }
}

QString ApiRequest::selectionGroup(const QString& group)
{
    // In global mode the group asked for is ignored: a choice made in a group "Auto" is sent to
    // "GLOBAL". In the other modes "Auto" stays "Auto". The mode is read at each call.
    return CoreControlEnvironment::store().proxyMode() == QLatin1String(kGlobalModeLabel)
               ? QLatin1String(kGlobalGroup)
               : group;
}

void ApiRequest::updateProxyGroup(const QString& group, const QString& proxy, ReplyHandler callback)
{
    const QString name = selectionGroup(group);
    StandardOutput::printLine(QStringLiteral("updateProxyGroup group : ") + name +
                              QStringLiteral("  selectProxy: ") + proxy);
    // The group goes into the path and the chosen proxy into the body, so just the group needs
    // path encoding: choosing "B" in "Auto" is a PUT to "/proxies/Auto" with {"name":"B"}.
    const QJsonObject body{{QStringLiteral("name"), proxy}};
    send(namedRequest(namedPath(QStringLiteral("/proxies/"), name), "PUT",
                      [&body](const QString& p) { return jsonRequest(p, "PUT", body); }),
         [callback](const CoreReply& reply) {
             StandardOutput::printLine(QStringLiteral("update proxy result: ") + reply.description());
             if (callback)
                 callback(reply);
         });
}

void ApiRequest::getProxyDelay(const QString& proxyName, IntegerHandler callback)
{
    const QList<std::pair<QString, QString>> parameters{
        {QStringLiteral("timeout"), QString::number(kDelayTestTimeoutMs)},
        {QStringLiteral("url"), ConfigManager::shared().benchMarkUrl()}};
    send(namedRequest(namedPath(QStringLiteral("/proxies/"), proxyName, QStringLiteral("/delay")), "GET",
                      [&parameters](const QString& p) { return urlEncodedRequest(p, "GET", parameters); }),
         [callback](const CoreReply& reply) {
             // Stays 0 when the request fails, the body is not JSON or "delay" is missing or not
             // an integer, so 0 means no measured delay.
             qint64 delay = 0;
             if (reply.hasAnswer())
                 delay =
                     QJsonDocument::fromJson(reply.body).object().value(QLatin1String("delay")).toInteger(0);
             // Clamped before the cast, which could otherwise give an unrelated number: 5000000000
             // becomes 2147483647.
             if (callback)
                 callback(int(std::clamp<qint64>(delay, INT_MIN, INT_MAX)));
         });
}

void ApiRequest::requestRuleList(RuleListHandler completeHandler)
{
    send(urlEncodedRequest(QStringLiteral("/rules"), "GET"), [completeHandler](const CoreReply& reply) {
        // After a failed request the handler is not called at all. An answer that cannot be
        // decoded or has no rules does call it, with an empty list.
        if (!reply.hasAnswer())
            return;
        auto decoded = ClashRuleResponse::fromJson(reply.body);
        QList<std::shared_ptr<ClashRule>> rules;
        if (decoded && (*decoded)->rules)
            rules = *(*decoded)->rules;
        if (completeHandler)
            completeHandler(rules);
    });
}

void ApiRequest::healthCheck(const QString& proxy, std::function<void()> completeHandler)
{
    constexpr auto function = "healthCheck(proxy:completeHandler:)";
    const QString subject = QStringLiteral("HeathCheck for ") + proxy;
    logLine(ClashLogLevel::info, subject + QStringLiteral(" started"), function);
    // `proxy` is used as the name of a proxy provider here, as the path shows: "A" gives
    // "/providers/proxies/A/healthcheck".
    send(namedRequest(namedPath(QStringLiteral("/providers/proxies/"), proxy, QStringLiteral("/healthcheck")),
                      "GET", [](const QString& p) { return urlEncodedRequest(p, "GET"); }),
         [subject, completeHandler](const CoreReply& reply) {
             // The outcome goes to the log only; the handler is called after success and failure
             // alike and cannot tell them apart. A failure without an HTTP status is logged as -1.
             if (reply.isNoContent())
                 logLine(ClashLogLevel::info, subject + QStringLiteral(" finished"), function);
             else
                 logLine(ClashLogLevel::info,
                         subject + QStringLiteral(" failed:") +
                             QString::number(reply.statusCode.value_or(-1)),
                         function);
             if (completeHandler)
                 completeHandler();
         });
}

void ApiRequest::updateGEO(SuccessHandler completeHandler)
{
    constexpr auto function = "updateGEO(completeHandler:)";
    logLine(ClashLogLevel::info, QStringLiteral("UpdateGEO"), function);
    send(urlEncodedRequest(QStringLiteral("/configs/geo"), "POST"),
         [completeHandler](const CoreReply& reply) {
             if (completeHandler)
                 completeHandler(reply.isNoContent());
             logLine(ClashLogLevel::info, QStringLiteral("Updating GEO Databases..."), function);
         });
}

void ApiRequest::flushFakeipCache(SuccessHandler completeHandler)
{
    constexpr auto function = "flushFakeipCache(completeHandler:)";
    logLine(ClashLogLevel::info, QStringLiteral("FlushFakeipCache"), function);
    send(urlEncodedRequest(QStringLiteral("/cache/fakeip/flush"), "POST"),
         [completeHandler](const CoreReply& reply) {
             // Taken before the handler is called, as the log line after it uses the same result.
             const bool success = reply.isNoContent();
             if (completeHandler)
                 completeHandler(success);
             logLine(ClashLogLevel::info,
                     QStringLiteral("FlushFakeipCache ") +
                         (success ? QStringLiteral("success") : QStringLiteral("failed")),
                     function);
         });
}

void ApiRequest::updateAllowLan(bool allow, ReplyHandler completeHandler)
{
    logLine(ClashLogLevel::debug, QStringLiteral("update allow lan:") + boolText(allow),
            "updateAllowLan(allow:completeHandler:)");
    // PATCH with a single key, such as {"allow-lan":true}, so the request does not mention the
    // other settings. The caller's handler gets the raw reply and has to judge success itself.
    send(jsonRequest(QStringLiteral("/configs"), "PATCH", QJsonObject{{QStringLiteral("allow-lan"), allow}}),
         std::move(completeHandler));
}

void ApiRequest::updateTun(bool enable, ReplyHandler completeHandler)
{
    logLine(ClashLogLevel::debug, QStringLiteral("update tun:") + boolText(enable),
            "updateTun(enable:completeHandler:)");
    // The switch sits one level down, unlike the other two settings: {"tun":{"enable":true}}.
    send(jsonRequest(QStringLiteral("/configs"), "PATCH",
                     QJsonObject{{QStringLiteral("tun"), QJsonObject{{QStringLiteral("enable"), enable}}}}),
         std::move(completeHandler));
}

void ApiRequest::updateSniffing(bool enable, ReplyHandler completeHandler)
{
    logLine(ClashLogLevel::debug, QStringLiteral("update sniffing:") + boolText(enable),
            "updateSniffing(enable:completeHandler:)");
    send(jsonRequest(QStringLiteral("/configs"), "PATCH", QJsonObject{{QStringLiteral("sniffing"), enable}}),
         std::move(completeHandler));
}

void ApiRequest::closeAllConnections()
{
    // Sent without a handler, so neither success nor failure is reported to the caller.
    send(urlEncodedRequest(QStringLiteral("/connections"), "DELETE"));
}

void ApiRequest::resetStreams()
{
    // Goes straight to the log stream without the hop that perform() makes, and so does
    // requestLog(). The stream belongs to the main thread, so both are to be called there.
    m_logStream->resetStreams();
}

void ApiRequest::requestLog()
{
    m_logStream->requestLog();
}

} // namespace fw
