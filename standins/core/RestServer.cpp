/*
 * Answers the core's REST API from the state held by CoreControl. handleRequest() cuts a request
 * into a Call, wraps the responder in a Respond callback, serves dashboard files, checks the
 * secret, hands streams to m_streams and leaves the rest to route(), which picks a handler by the
 * first path segment. A handler that returns true has answered or will do so later through the
 * callback; false makes the server call missingHandler(). WebSocket upgrades are left unanswered
 * there and reach onWebSocket(), which repeats the checks before the socket joins the hub.
 */
#include "RestServer.h"

#include "CoreControl.h"
#include "CoreLog.h"
#include "CoreState.h"
#include "DelayTester.h"
#include "Knobs.h"

#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

namespace fw::standin {

namespace {

using Method = QHttpServerRequest::Method;

const QString kUnauthorized = QStringLiteral("Unauthorized");
const QString kBodyInvalid = QStringLiteral("Body invalid");
const QString kNotFound = QStringLiteral("Resource not found");
const QString kTimeout = QStringLiteral("Timeout");

// Splits before decoding, so a percent-encoded "/" stays part of its segment.
QStringList segmentsOf(const QUrl& url)
{
    // The leading slash yields an empty first part and a trailing slash an empty last one; both
    // are dropped. "/proxies/a%2Fb/" splits into "", "proxies", "a%2Fb", "" and ends as "proxies",
    // "a/b", while "/" gives an empty list.
    QStringList parts = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    if (!parts.isEmpty())
        parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    for (QString& part : parts)
        part = QUrl::fromPercentEncoding(part.toUtf8());
    return parts;
}

QString methodName(Method method)
{
    switch (method) {
    case Method::Get:
        return QStringLiteral("GET");
    case Method::Put:
        return QStringLiteral("PUT");
    case Method::Post:
        return QStringLiteral("POST");
    case Method::Delete:
        return QStringLiteral("DELETE");
    case Method::Patch:
        return QStringLiteral("PATCH");
    case Method::Head:
        return QStringLiteral("HEAD");
    case Method::Options:
        return QStringLiteral("OPTIONS");
    default:
        return QStringLiteral("OTHER");
    }
}

// strconv.ParseInt(text, 10, bits): optional sign, decimal digits, within the signed range.
std::optional<qint64> parseGoInt(const QString& text, int bits)
{
    QString digits = text;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    // The largest 64-bit value has 19 digits, so longer text is refused before it is converted.
    if (digits.isEmpty() || digits.size() > 19)
        return std::nullopt;
    // toLongLong() would ignore blanks around the number, so the characters are checked by hand.
    // Only one sign was removed above, so "+-5" fails here as well.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // For 16 bits the limit is 32767 and the lowest value -32768, so "40000" gives nothing. 64
    // bits need their own branch, because shifting 1 by 63 and subtracting would overflow.
    const qint64 limit = bits >= 64 ? std::numeric_limits<qint64>::max() : (qint64(1) << (bits - 1)) - 1;
    if (!ok || value > limit || value < -limit - 1)
        return std::nullopt;
    return value;
}

bool sameSecret(const QByteArray& given, const QByteArray& expected)
{
    // Constant time for equal lengths: the comparison says nothing about how much of a guess matched.
    if (given.size() != expected.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return diff == 0;
}

std::optional<LogLevel> streamLevel(const QUrlQuery& query)
{
    // A missing or empty level counts as "info"; a text that names no level gives nothing, and the
    // callers decide whether that matters for their stream.
    const QString text = query.queryItemValue(QStringLiteral("level"), QUrl::FullyDecoded);
    return logLevelFromText(text.isEmpty() ? QStringLiteral("info") : text);
}

bool isIntegral(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // The bound lies just under 2^53, up to which a double holds whole numbers exactly, so the
    // later cast to qint64 loses nothing. 7890 and 7890.0 pass, 7890.5 does not.
    return std::isfinite(d) && std::floor(d) == d && std::abs(d) < 9.0e15;
}

// Go's JSON decoding matches a member by its exact key first, then ignoring case: the real core takes
// {"Path": ...} as readily as {"path": ...}.
QJsonValue goMember(const QJsonObject& object, const QString& key)
{
    if (object.contains(key))
        return object.value(key);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    // Undefined tells an absent member from a JSON null: putConfigs() accepts the first and
    // refuses the second.
    return QJsonValue::Undefined;
}

// These group types take a fixed choice through PUT. DELETE uses the same test but leaves out
// Selector.
bool isSelectable(const ProxyEntry& entry)
{
    return entry.type == QLatin1String("Selector") || entry.type == QLatin1String("URLTest") ||
           entry.type == QLatin1String("Fallback");
}

} // namespace

RestServer::Reply RestServer::Reply::json(const QJsonObject& object, int status)
{
    return jsonText(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

RestServer::Reply RestServer::Reply::jsonText(QByteArray text, int status)
{
    // The newline matches what Go's JSON encoder writes after a value. It is added here once, so
    // callers pass their text without it.
    text.append('\n');
    return Reply{status, std::move(text), "application/json; charset=utf-8"};
}

RestServer::Reply RestServer::Reply::error(int status, const QString& message)
{
    return json(QJsonObject{{"message", message}}, status);
}

RestServer::RestServer(CoreControl& control, QString secret, QString uiFolder, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_control(control)
    , m_secret(std::move(secret))
    , m_uiFolder(std::move(uiFolder))
    , m_tester(new DelayTester(control.state(), this))
{
    // Upgraded sockets wait in the server's queue until they are fetched; without this connection
    // no WebSocket stream would ever start.
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &RestServer::onWebSocket);
}

RestServer::~RestServer() = default;

bool RestServer::authorised(const QByteArray& authorization, const QUrlQuery& query, bool upgrade) const
{
    // An empty secret switches the check off for HTTP and WebSocket alike.
    if (m_secret.isEmpty())
        return true;
    const QByteArray secret = m_secret.toUtf8();
    // Browsers cannot set headers on a WebSocket: the token may come in the query instead.
    const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    // A token in the query decides alone: if it is wrong, a correct header does not help. On a
    // plain request the token is ignored and the header counts.
    if (upgrade && !token.isEmpty())
        return sameSecret(token.toUtf8(), secret);
    // The header is cut at its first blank, so "Bearer abc" gives "Bearer" and "abc". The scheme
    // must be spelled exactly so, and further blanks belong to the secret.
    const qsizetype blank = authorization.indexOf(' ');
    if (blank < 0 || authorization.left(blank) != "Bearer")
        return false;
    return sameSecret(authorization.mid(blank + 1), secret);
}

bool RestServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    Call call{request.method(), segmentsOf(request.url()), request.query(), request.body()};
    const bool upgrade = request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
    logDebug(
        QStringLiteral("[API] %1 %2").arg(methodName(call.method), request.url().path(QUrl::FullyEncoded)));

    // A responder can only be moved, whereas the callback below is copied into delay tests that
    // may finish after this method has returned. The shared pointer keeps one responder alive for
    // those copies.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // The client may hang up before a late answer is ready. The guard turns null when the socket
    // is deleted, and the write is then skipped.
    QPointer<QTcpSocket> guard(socket);
    const int slowMs = Knobs::shared().slowMs;
    const Respond respond = [responder, guard, slowMs](Reply reply) {
        auto write = [responder, guard, reply] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState)
                return;
            const auto status = QHttpServerResponder::StatusCode(reply.status);
            // A reply without a body, such as the 405 ones, goes out as a bare status, so its
            // empty content type is never used.
            if (reply.body.isEmpty())
                responder->write(status);
            else
                responder->write(reply.body, reply.contentType, status);
        };
        // With the socket as its context, the timer is dropped if the socket is destroyed during
        // the wait. The delay applies to whatever goes through respond, error replies included,
        // but not to streams or missingHandler().
        if (slowMs > 0 && guard)
            QTimer::singleShot(slowMs, guard.data(), write);
        else
            write();
    };

    // This comes before the secret check because a browser that opens the dashboard page has no
    // way to add the header. If no file is served, the request ends in the plain 404.
    if (call.segments.value(0) == QLatin1String("ui"))
        return serveUi(call, respond);
    if (!authorised(request.value("authorization"), call.query, upgrade)) {
        respond(Reply::error(401, kUnauthorized));
        return true;
    }

    // A plain GET of the connections path is not a stream: it falls through to routeMisc(), which
    // sends a single snapshot. The same path with an upgrade header is streamed.
    const auto stream = call.segments.size() == 1 ? StreamHub::kindForPath(call.segments[0]) : std::nullopt;
    if (stream && call.method == Method::Get && (upgrade || *stream != StreamHub::Kind::connections)) {
        const auto level = streamLevel(call.query);
        // Only the log stream rejects an unknown level. Other plain HTTP streams have no use for
        // it and go on with info.
        if (*stream == StreamHub::Kind::logs && !level) {
            respond(Reply::error(400, kBodyInvalid));
            return true;
        }
        // Writing nothing lets the server take the socket over for the WebSocket (see onWebSocket).
        if (!upgrade)
            m_streams.addHttp(socket, *stream, level.value_or(LogLevel::info));
        return true;
    }
    return route(call, respond);
}

void RestServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // This is plain text, unlike the JSON 404 that the handlers send for an unknown proxy or
    // provider on a valid path.
    makeResponder(request, socket)
        .write(QByteArray("404 page not found\n"), "text/plain; charset=utf-8",
               QHttpServerResponder::StatusCode::NotFound);
}

void RestServer::onWebSocket()
{
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        const QNetworkRequest request = socket->request();
        const QUrlQuery query(request.url());
        const QStringList segments = segmentsOf(request.url());
        const auto kind = segments.size() == 1 ? StreamHub::kindForPath(segments[0]) : std::nullopt;
        const auto level = streamLevel(query);
        // The server upgrades every handled request, also one that was answered with an error, so
        // the checks of handleRequest are repeated here.
        if (!kind || !level || !authorised(request.rawHeader("Authorization"), query, true)) {
            // release() takes the socket out of the unique_ptr, so it is destroyed later by the
            // event loop and not at the `continue`, while its own signals may still be in
            // progress.
            socket->abort();
            socket.release()->deleteLater();
            continue;
        }
        m_streams.addWebSocket(std::move(socket), *kind, *level);
    }
}

bool RestServer::route(const Call& call, const Respond& respond)
{
    // value(0) is an empty string for the path "/", which matches no name below and so reaches the
    // greeting in routeMisc().
    const QString first = call.segments.value(0);
    if (first == QLatin1String("configs"))
        return routeConfigs(call, respond);
    if (first == QLatin1String("proxies") || first == QLatin1String("group"))
        return routeProxies(call, respond, first == QLatin1String("group"));
    if (first == QLatin1String("providers"))
        return routeProviders(call, respond);
    return routeMisc(call, respond);
}

bool RestServer::routeMisc(const Call& call, const Respond& respond)
{
    const QStringList& s = call.segments;
    const CoreState& state = m_control.state();
    // Answers a known path: the matching method runs `make`, any other gets 405, and the result is
    // true either way so that missingHandler() stays out. `make` is called at once, which is why
    // the lambdas may capture locals by reference.
    auto only = [&](Method method, const std::function<Reply()>& make) {
        respond(call.method == method ? make() : Reply{405, {}, {}});
        return true;
    };
    if (s.isEmpty())
        return only(Method::Get, [] { return Reply::json({{"hello", "mihomo"}}); });
    if (s == QStringList{"version"})
        return only(Method::Get, [] {
            return Reply::json({{"meta", true}, {"version", Knobs::shared().versionText()}});
        });
    if (s == QStringList{"rules"})
        return only(Method::Get, [&] { return Reply::json(state.rulesJson()); });
    if (s == QStringList{"connections"}) {
        // `only` accepts a single method, so DELETE is split off first; what remains is either GET
        // or a 405.
        if (call.method == Method::Delete)
            return only(Method::Delete, [] { return Reply::noContent(); });
        return only(Method::Get, [] {
            return Reply{200, StreamHub::connectionsSnapshot() + '\n', "application/json; charset=utf-8"};
        });
    }
    if (s.size() == 2 && s[0] == QLatin1String("connections"))
        return only(Method::Delete, [] { return Reply::noContent(); });
    if (s == QStringList{"cache", "fakeip", "flush"} || s == QStringList{"cache", "dns", "flush"})
        return only(Method::Post, [] { return Reply::noContent(); });
    return false;
}

bool RestServer::routeConfigs(const Call& call, const Respond& respond)
{
    const QStringList& s = call.segments;
    if (s.size() == 1) {
        switch (call.method) {
        case Method::Get:
            respond(Reply::json(m_control.state().configsJson()));
            return true;
        case Method::Put:
            putConfigs(call, respond);
            return true;
        case Method::Patch:
            patchConfigs(call, respond);
            return true;
        default:
            respond(Reply{405, {}, {}});
            return true;
        }
    }
    if (s.size() == 2 && s[1] == QLatin1String("geo")) {
        if (call.method != Method::Post) {
            respond(Reply{405, {}, {}});
            return true;
        }
        // The knob fails the update before the configuration is touched, so the running state
        // stays as it was.
        if (Knobs::shared().failGeoUpdate) {
            const QString reason = QStringLiteral("can't download GeoIP database file: injected failure");
            logError(QStringLiteral("[GEO] update GEO databases failed: %1").arg(reason));
            respond(Reply::error(500, reason));
            return true;
        }
        // The core reloads the file it was started with once the databases are new.
        const QString path = m_control.startConfigPath();
        logWarning(QStringLiteral("[GEO] update GEO databases success, applying config"));
        // applyConfig() returns the error text, or nothing on success. The log gets the exact
        // reason while the client only sees a general message. The last argument is the force flag
        // that putConfigs() takes from the query.
        if (auto error = m_control.applyConfig(path, {}, false)) {
            logError(QStringLiteral("[GEO] update GEO databases failed: %1").arg(*error));
            respond(Reply::error(500, QStringLiteral("Error parsing configuration")));
            return true;
        }
        respond(Reply::noContent());
        return true;
    }
    return false;
}

void RestServer::putConfigs(const Call& call, const Respond& respond)
{
    const QJsonDocument document = QJsonDocument::fromJson(call.body);
    const QJsonObject body = document.object();
    const QJsonValue pathValue = goMember(body, QStringLiteral("path"));
    const QJsonValue payloadValue = goMember(body, QStringLiteral("payload"));
    // Text that is not JSON, an empty body and a JSON array all fail isObject(). The two members
    // may be absent, but when present they must be strings.
    if (!document.isObject() || (!pathValue.isUndefined() && !pathValue.isString()) ||
        (!payloadValue.isUndefined() && !payloadValue.isString())) {
        respond(Reply::error(400, kBodyInvalid));
        return;
    }
    // Only the exact text "true" forces the reload; "1" or "True" counts as not forced.
    const bool force = call.query.queryItemValue(QStringLiteral("force")) == QLatin1String("true");
    const QString payload = payloadValue.toString();
    std::optional<QString> error;
    // A payload wins over a path when both are given, and an empty payload counts as none. With
    // neither, as in the body {}, the file the core was started with is loaded again.
    if (!payload.isEmpty()) {
        error = m_control.applyConfig({}, payload.toUtf8(), force);
    } else {
        QString path = pathValue.toString();
        if (path.isEmpty())
            path = m_control.startConfigPath();
        // A relative path is refused before applyConfig() is called, so the running configuration
        // stays in place.
        if (!QDir::isAbsolutePath(path)) {
            respond(Reply::error(400, QStringLiteral("path is not a absolute path")));
            return;
        }
        error = m_control.applyConfig(path, {}, force);
    }
    respond(error ? Reply::error(400, *error) : Reply::noContent());
}

void RestServer::patchConfigs(const Call& call, const Respond& respond)
{
    const QJsonDocument document = QJsonDocument::fromJson(call.body);
    if (!document.isObject()) {
        respond(Reply::error(400, kBodyInvalid));
        return;
    }
    const QJsonObject body = document.object();
    // Checked in full first: an invalid value changes nothing.
    const char* intKeys[] = {"port", "socks-port", "redir-port", "tproxy-port", "mixed-port"};
    const char* boolKeys[] = {"allow-lan", "ipv6", "sniffing", "tcp-concurrent", "unified-delay"};
    const char* textKeys[] = {"bind-address", "interface-name"};
    bool valid = true;
    // An absent member and a null both mean "leave as is": they pass here, and the type tests in
    // the second half skip them. A port given as the string "7890" makes the whole request
    // invalid.
    for (const char* key : intKeys)
        valid = valid &&
                (body.value(key).isUndefined() || body.value(key).isNull() || isIntegral(body.value(key)));
    for (const char* key : boolKeys)
        valid =
            valid && (body.value(key).isUndefined() || body.value(key).isNull() || body.value(key).isBool());
    for (const char* key : textKeys)
        valid = valid &&
                (body.value(key).isUndefined() || body.value(key).isNull() || body.value(key).isString());
    // Gives the lower-case value, so "Rule" is stored as "rule". It reports a bad value by
    // clearing `valid`, so its calls must stay above the test that answers 400.
    auto enumValue = [&](const char* key, const QStringList& allowed) -> std::optional<QString> {
        const QJsonValue value = body.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        if (!value.isString() || !allowed.contains(value.toString().toLower())) {
            valid = false;
            return std::nullopt;
        }
        return value.toString().toLower();
    };
    const auto mode = enumValue("mode", {"rule", "global", "direct"});
    const auto logLevel = enumValue("log-level", {"debug", "info", "warning", "error", "silent"});
    const QJsonValue tun = body.value("tun");
    if (!tun.isUndefined() && !tun.isNull()) {
        // toObject() turns a tun value of another type into an empty object, whose members would
        // all pass, hence the isObject() test beside them. Inside tun a null is refused, unlike a
        // null at the top level.
        const QJsonObject t = tun.toObject();
        valid = valid && tun.isObject() && (t.value("enable").isUndefined() || t.value("enable").isBool()) &&
                (t.value("device").isUndefined() || t.value("device").isString()) &&
                (t.value("stack").isUndefined() ||
                 (t.value("stack").isString() &&
                  QStringList{"gvisor", "system", "mixed"}.contains(t.value("stack").toString().toLower())));
    }
    if (!valid) {
        respond(Reply::error(400, kBodyInvalid));
        return;
    }

    GeneralSettings& g = m_control.state().general();
    bool portsChanged = false;
    // The entries stand in the same order as intKeys and are paired by index, so a new port must
    // be added at the same place in both.
    qint64* ports[] = {&g.port, &g.socksPort, &g.redirPort, &g.tproxyPort, &g.mixedPort};
    for (size_t i = 0; i < std::size(intKeys); ++i) {
        if (isIntegral(body.value(intKeys[i]))) {
            *ports[i] = qint64(body.value(intKeys[i]).toDouble());
            // Set as soon as a port is named, even if its value stays the same.
            portsChanged = true;
        }
    }
    // Paired with boolKeys by index. The two null entries stand for "tcp-concurrent" and
    // "unified-delay", which are checked for their type and then dropped, as nothing here stores
    // them.
    bool* flags[] = {&g.allowLan, &g.ipv6, &g.sniffing, nullptr, nullptr};
    for (size_t i = 0; i < std::size(boolKeys); ++i) {
        if (flags[i] && body.value(boolKeys[i]).isBool())
            *flags[i] = body.value(boolKeys[i]).toBool();
    }
    if (body.value("bind-address").isString())
        g.bindAddress = body.value("bind-address").toString();
    if (body.value("interface-name").isString())
        g.interfaceName = body.value("interface-name").toString();
    if (mode)
        g.mode = *mode;
    if (logLevel) {
        g.logLevel = *logLevel;
        // The stored level only describes the setting; the logger has its own and must be told
        // separately.
        CoreLog::shared().setPrintLevel(*logLevelFromText(*logLevel));
    }
    if (tun.isObject()) {
        const QJsonObject t = tun.toObject();
        if (t.value("device").isString())
            g.tunDevice = t.value("device").toString();
        // The stack keeps the client's spelling, so "gVisor" stays as sent, although it was
        // compared in lower case.
        if (t.value("stack").isString())
            g.tunStack = t.value("stack").toString();
        if (t.value("enable").isBool()) {
            const bool enable = t.value("enable").toBool();
            // A TUN device that cannot start does not fail the request: the error is logged, the
            // setting stays off and the client still gets the success reply. It learns the outcome
            // by reading the configuration again.
            if (enable && Knobs::shared().failTun) {
                logError(QStringLiteral(
                    "Start TUN listening error: configure tun interface: operation not permitted"));
                g.tunEnable = false;
            } else {
                g.tunEnable = enable;
            }
        }
    }
    // Runs once, after all the ports have been stored, so the listeners see the complete new set.
    // The reply below does not tell whether they could be opened.
    if (portsChanged)
        m_control.applyListeners();
    respond(Reply::noContent());
}

bool RestServer::routeProxies(const Call& call, const Respond& respond, bool groupsOnly)
{
    const QStringList& s = call.segments;
    CoreState& state = m_control.state();
    if (s.size() == 1) {
        if (call.method != Method::Get) {
            respond(Reply{405, {}, {}});
        } else {
            respond(Reply::jsonText(groupsOnly ? state.groupsText() : state.proxiesText()));
        }
        return true;
    }
    // The longest known form is a name followed by "delay". A slash inside a name does not count
    // as a separator, since segments were decoded after the split.
    if (s.size() > 3 || (s.size() == 3 && s[2] != QLatin1String("delay")))
        return false;
    const ProxyEntry* entry = state.config().proxy(s[1]);
    // The name is checked before the method, so an unknown name gives 404 even for a method that
    // would get 405. Under "group" a proxy that is not a group counts as unknown.
    if (!entry || (groupsOnly && !entry->isGroup)) {
        respond(Reply::error(404, kNotFound));
        return true;
    }
    if (s.size() == 3) {
        if (call.method != Method::Get)
            respond(Reply{405, {}, {}});
        else if (groupsOnly)
            groupDelay(entry->name, call, respond);
        else
            proxyDelay(entry->name, call, respond);
        return true;
    }
    if (call.method == Method::Get) {
        respond(Reply::jsonText(state.proxyText(*entry)));
    } else if (call.method == Method::Put && !groupsOnly) {
        // The checks run from the body to the type of the group to the choice itself. select()
        // reports a failure as text, and an empty string means the choice was taken.
        const QJsonDocument document = QJsonDocument::fromJson(call.body);
        const QJsonValue member = document.object().value("name");
        if (!document.isObject() || !member.isString()) {
            respond(Reply::error(400, kBodyInvalid));
        } else if (!isSelectable(*entry)) {
            respond(Reply::error(400, QStringLiteral("Must be a Selector")));
        } else if (const QString error = state.select(entry->name, member.toString()); !error.isEmpty()) {
            respond(Reply::error(400, QStringLiteral("Selector update error: %1").arg(error)));
        } else {
            respond(Reply::noContent());
        }
    } else if (call.method == Method::Delete && !groupsOnly) {
        // Lifts a fixed choice of an automatic group; a Selector has nothing to lift.
        if (isSelectable(*entry) && entry->type != QLatin1String("Selector")) {
            state.clearSelection(entry->name);
            respond(Reply::noContent());
        } else {
            respond(Reply::error(400, QStringLiteral("Must be a URLTest or Fallback")));
        }
    } else {
        respond(Reply{405, {}, {}});
    }
    return true;
}

std::optional<RestServer::DelayQuery> RestServer::delayQuery(const Call& call, int timeoutBits,
                                                             const Respond& respond)
{
    // A missing timeout is an empty string, which parseGoInt() refuses, so the parameter is
    // required. On an empty result the 400 has already been sent and the caller must return
    // without answering again.
    const auto timeout = parseGoInt(call.query.queryItemValue(QStringLiteral("timeout")), timeoutBits);
    if (!timeout) {
        respond(Reply::error(400, kBodyInvalid));
        return std::nullopt;
    }
    // The clamp keeps the cast to int in range for wider timeouts; the 16 and 32 bits used by the
    // callers already fit. Of the URL only its presence is passed on.
    return DelayQuery{
        int(std::clamp<qint64>(*timeout, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())),
        !call.query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded).isEmpty()};
}

void RestServer::proxyDelay(const QString& name, const Call& call, const Respond& respond)
{
    // 16 bits allow at most 32767 ms: 5000 is accepted and 40000 gives 400.
    const auto query = delayQuery(call, 16, respond);
    if (!query)
        return;
    // The callback holds its own copy of respond, because the reference passed to this method may
    // be gone by the time the test ends.
    m_tester->test(name, query->urlGiven, query->timeoutMs, [respond](DelayTester::Outcome outcome) {
        switch (outcome.kind) {
        case DelayTester::Outcome::Kind::answered:
            respond(Reply::json({{"delay", outcome.delay}}));
            break;
        case DelayTester::Outcome::Kind::timedOut:
            respond(Reply::error(504, kTimeout));
            break;
        case DelayTester::Outcome::Kind::failed:
            respond(Reply::error(503, QStringLiteral("An error occurred in the delay test")));
            break;
        }
    });
}

void RestServer::groupDelay(const QString& name, const Call& call, const Respond& respond)
{
    // A group's timeout is read with 32 bits, so the 40000 that a single proxy refuses is valid
    // here.
    const auto query = delayQuery(call, 32, respond);
    if (!query)
        return;
    // The lookup is not tested for null because routeProxies() has just found this name. The
    // member list is a copy, independent of the configuration entry while the tests run.
    const QStringList members = m_control.state().config().proxy(name)->members;
    m_tester->testAll(members, query->urlGiven, query->timeoutMs,
                      [respond](const std::map<QString, int>& delays) {
                          // An empty result becomes a 504. Otherwise the reply has one number for
                          // each name in the map, such as {"a": 120}.
                          if (delays.empty()) {
                              respond(Reply::error(504, QStringLiteral("get delay: all proxies timeout")));
                              return;
                          }
                          QJsonObject object;
                          for (const auto& [member, delay] : delays)
                              object.insert(member, delay);
                          respond(Reply::json(object));
                      });
}

bool RestServer::routeProviders(const Call& call, const Respond& respond)
{
    const QStringList& s = call.segments;
    CoreState& state = m_control.state();
    const QString kind = s.value(1);
    if (kind != QLatin1String("proxies") && kind != QLatin1String("rules"))
        return false;
    const bool proxies = kind == QLatin1String("proxies");
    if (s.size() == 2) {
        respond(call.method != Method::Get ? Reply{405, {}, {}}
                : proxies                  ? Reply::jsonText(state.proxyProvidersText())
                                           : Reply::json(state.ruleProvidersJson()));
        return true;
    }
    // Only proxy providers have a health check, so a fourth segment after a rule provider's name
    // is an unknown path and not a wrong method.
    if (s.size() > 4 || (s.size() == 4 && (!proxies || s[3] != QLatin1String("healthcheck"))))
        return false;
    const QString name = s[2];
    // The pointer stays null for rule providers, so the code below may use it only where `proxies`
    // holds.
    const ProxyProviderEntry* proxyProvider = proxies ? state.config().proxyProvider(name) : nullptr;
    if (proxies ? !proxyProvider : !state.config().ruleProvider(name)) {
        respond(Reply::error(404, kNotFound));
        return true;
    }
    if (s.size() == 4) {
        if (call.method != Method::Get) {
            respond(Reply{405, {}, {}});
            return true;
        }
        // Answers once every node of the provider has been tested.
        m_tester->testAll(proxyProvider->proxies, true, kHealthCheckTimeoutMs,
                          [respond](const std::map<QString, int>&) { respond(Reply::noContent()); });
        return true;
    }
    // GET of a single provider exists for proxies only; for a rule provider it falls through to
    // the 405.
    if (call.method == Method::Get && proxies) {
        respond(Reply::jsonText(state.proxyProviderText(*proxyProvider)));
    } else if (call.method == Method::Put) {
        // The knob is asked by provider name, so one provider can fail while others succeed. A
        // failed one is not marked as updated.
        if (Knobs::shared().failsProviderUpdate(name)) {
            respond(Reply::error(503, QStringLiteral("%1: injected update failure").arg(name)));
        } else {
            state.markProviderUpdated(name);
            respond(Reply::noContent());
        }
    } else {
        respond(Reply{405, {}, {}});
    }
    return true;
}

bool RestServer::serveUi(const Call& call, const Respond& respond)
{
    if (m_uiFolder.isEmpty() || call.method != Method::Get)
        return false;
    // Drops the "ui" segment itself. For "/ui" nothing is left, so the path below names the folder
    // and index.html is served.
    QStringList parts = call.segments.mid(1);
    for (const QString& part : parts) {
        // A decoded "/" or a step upwards would leave the dashboard folder.
        if (part == QLatin1String("..") || part.contains(QLatin1Char('/')) || part.contains(QChar(0)))
            return false;
    }
    // The canonical form has links and dots resolved, so it can be compared with the canonical
    // path of the requested file.
    const QString root = QFileInfo(m_uiFolder).canonicalFilePath();
    QFileInfo file(m_uiFolder + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    if (file.isDir())
        file.setFile(file.filePath() + QStringLiteral("/index.html"));
    const QString canonical = file.canonicalFilePath();
    // A canonical path is empty when the file does not exist. The slash after the root matters:
    // with the root "/srv/ui", a link leading to "/srv/ui-old/a.js" would pass a bare prefix test,
    // but fails this one.
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) ||
        !file.isFile())
        return false;
    QFile content(canonical);
    if (!content.open(QIODevice::ReadOnly))
        return false;
    // The file is read whole before the reply is made, so a delayed write does not depend on the
    // file any more.
    respond(Reply{200, content.readAll(), QMimeDatabase().mimeTypeForFile(canonical).name().toUtf8()});
    return true;
}

} // namespace fw::standin
