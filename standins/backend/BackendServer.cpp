/*
 * Runs a local HTTP or HTTPS server that answers client, DNS and documentation requests with
 * scripted behaviour. The constructor loads accounts, faults and DNS settings from the options and
 * registers the routes; listen must follow, since it sets up TLS, binds the port and gives the
 * catalogue its base address. A request on a served route goes through dispatch, which journals
 * it, looks up a fault and then, if none stops it, answers from a published file or the route's
 * handler. Control routes bypass dispatch and change the journal, fault table, accounts, catalogue
 * and files that later requests read.
 */
#include "BackendServer.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrlQuery>

namespace fw::standin {

namespace {

using Method = QHttpServerRequest::Method;

constexpr auto kDnsMessageType = "application/dns-message";
constexpr auto kDnsPath = "/dns-query";

// Turns the enumerator's own name into upper case, so Method::Get becomes "GET". valueToKey
// returns null for a value that matches no single enumerator, and that case becomes "UNKNOWN"
// instead of a null string.
QString methodName(Method method)
{
    const char* key = QMetaEnum::fromType<Method>().valueToKey(int(method));
    return key ? QString::fromLatin1(key).toUpper() : QStringLiteral("UNKNOWN");
}

// Returns the first header whose name matches, ignoring case as HTTP requires. A missing header
// and one with an empty value both come back empty, so callers can't tell them apart.
QByteArray headerValue(const QHttpServerRequest& request, const char* name)
{
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// An empty body, malformed JSON and a top-level array all give nullopt, so each control handler
// needs just one test before it reads members.
std::optional<QJsonObject> controlBody(const QHttpServerRequest& request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body());
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

// One stream shared by all log writes. Its text is buffered until Qt::endl flushes it, which lets
// dispatch build a line in pieces: method and path first, the outcome later.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// m_accounts, m_apple and m_catalogue are declared before m_api, so they are fully built when its
// constructor receives them; keep that order when adding members.
BackendServer::BackendServer(const StandinOptions& options, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_accounts(options.deleteCode)
    , m_api(m_accounts, m_apple, m_catalogue, options.regions, options.name, options.latestVersion)
{
    // A seeded user without a token gets an account but no session, and has to log in first. This
    // differs from addUser, which issues a token in every case.
    for (const SeedUser& user : options.users) {
        const StandinAccount& account = m_accounts.seed(user.email, user.password);
        if (!user.token.isEmpty())
            m_accounts.issueToken(account.id, user.token);
    }
    for (const auto& [route, fault] : options.faults)
        m_faults.set(route, fault);
    m_dns.setName(options.discoveryName);
    m_dns.setRecords(options.txtRecords);
    m_dns.setChunk(options.txtChunk);
    // Unrecognised mode text falls back to Answer at start-up, while the same text sent to
    // /control/dns is refused with 400.
    m_dns.setMode(DnsTxtResponder::modeFromText(options.txtMode).value_or(DnsTxtResponder::Mode::Answer));
    addRoutes();
    addControlRoutes();
}

BackendServer::~BackendServer() = default;

// Port 0 asks the system for a free port, so the returned number, not the argument, is the one to
// connect to. The failure paths write through `error` without testing it, so it must point to a
// string.
quint16 BackendServer::listen(quint16 port, QString* error)
{
    const bool tls = !m_options.tlsCertificate.isEmpty();
    // TLS has to be configured before m_http.listen, because the server decides there whether it
    // speaks HTTPS. A failure here leaves the port unbound.
    if (tls && !setUpTls(error))
        return 0;
    const quint16 bound = m_http.listen(QHostAddress::LocalHost, port);
    if (bound == 0) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port);
        return 0;
    }
    m_baseUrl = QStringLiteral("%1://127.0.0.1:%2")
                    .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(bound);
    m_catalogue.setBaseUrl(m_baseUrl);
    return bound;
}

// Loads the certificate chain and the private key, both PEM, and installs them in m_http. The
// configuration is applied only after both have been read, so a failure leaves the HTTP server as
// it was.
bool BackendServer::setUpTls(QString* error)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(m_options.tlsCertificate, QSsl::Pem);
    QFile keyFile(m_options.tlsKey);
    // fromPath reports a missing or unreadable certificate as an empty list. The key file is not
    // even opened in that case, which is why one message names both files.
    if (chain.isEmpty() || !keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the certificate %1 or the key %2")
                     .arg(m_options.tlsCertificate, m_options.tlsKey);
        return false;
    }
    const QByteArray pem = keyFile.readAll();
    // QSslKey must be told the algorithm in advance and yields a null key on a mismatch. The same
    // bytes are therefore tried as EC first and then as RSA; a key of another kind ends in the
    // error below.
    QSslKey key(pem, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull()) {
        *error = QStringLiteral("no EC or RSA private key in ") + m_options.tlsKey;
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    // A server asks for no client certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_http.sslSetup(configuration);
    return true;
}

// Registers the client, DNS, documentation and checkout routes plus the handler for requests that
// match none of them. One path may appear under several methods: POST on /client/v1/account/delete
// requests a deletion and DELETE confirms it.
void BackendServer::addRoutes()
{
    ClientApi* api = &m_api;
    // Wraps a ClientApi member function as a Handler. The inner lambda copies the pointer and the
    // member pointer because it lives on in the route long after this function and its locals are
    // gone.
    const auto bind = [api](Reply (ClientApi::*member)(const QHttpServerRequest&)) {
        return [api, member](const QHttpServerRequest& request) { return (api->*member)(request); };
    };
    serve("/client/v1/session", Method::Get, bind(&ClientApi::session));
    serve("/client/v1/signup", Method::Post, bind(&ClientApi::signup));
    serve("/client/v1/login/ios/oauth", Method::Post, bind(&ClientApi::appleLogin));
    serve("/client/v1/login", Method::Post, bind(&ClientApi::login));
    serve("/client/v1/account/password", Method::Post, bind(&ClientApi::changePassword));
    serve("/client/v1/account/forget", Method::Post, bind(&ClientApi::forgetPassword));
    serve("/client/v1/account/delete/apple", Method::Post, bind(&ClientApi::deleteAppleAccount));
    serve("/client/v1/account/delete", Method::Post, bind(&ClientApi::deleteAccount));
    serve("/client/v1/account/delete", Method::Delete, bind(&ClientApi::confirmDelete));
    serve("/client/v1/ticket", Method::Post, bind(&ClientApi::feedback));
    serve("/client/v1/ticket", Method::Get, bind(&ClientApi::feedbackList));
    serve("/client/v1/account/bind", Method::Post, bind(&ClientApi::bindMail));
    serve("/client/v1/logout", Method::Post, bind(&ClientApi::signout));
    serve("/client/v1/plan", Method::Get, bind(&ClientApi::plan));
    serve("/client/v1/ping", Method::Get, bind(&ClientApi::ping));
    serve("/client/v1/update/macos/appcast.xml", Method::Get, bind(&ClientApi::appcast));
    // GET and POST share one handler, since dnsQuery itself looks at the method to decide where
    // the DNS message is.
    const auto dns = [this](const QHttpServerRequest& request) { return dnsQuery(request); };
    serve(kDnsPath, Method::Get, dns);
    serve(kDnsPath, Method::Post, dns);
    for (const QString& path : DocumentationSite::paths()) {
        // The temporary Latin-1 bytes last until serve returns, and serve copies them into a
        // QString. The path is captured by value because the loop variable is gone when a request
        // arrives. page is dereferenced untested, so each entry of paths() needs a page.
        serve(path.toLatin1().constData(), Method::Get, [path](const QHttpServerRequest&) {
            return Reply::bytes(QByteArrayLiteral("text/html; charset=utf-8"),
                                *DocumentationSite::page(path));
        });
    }

    // Registered directly on m_http, so checkout requests are neither journaled nor subject to
    // faults, and no method is required. The int parameter limits the match to numbers:
    // /checkout/abc goes to the missing handler instead.
    m_http.route(QStringLiteral("/checkout/<arg>"), [this](int planId) {
        return QHttpServerResponse(QByteArrayLiteral("text/html"), m_catalogue.checkoutPage(planId));
    });
    // Files can be published while the server runs, so they have no routes of their own and are
    // found here. Other unmatched requests are journaled and get a plain 404 without a look at the
    // fault table.
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        // A published file of this path answers through the same journal and faults as any route.
        if (request.method() == Method::Get && m_files.answer(request.url().path())) {
            dispatch(request, std::move(responder), [](const QHttpServerRequest&) {
                return Reply::error(404, 404, QStringLiteral("Not Found"));
            });
            return;
        }
        record(request);
        write(responder, Reply::error(404, 404, QStringLiteral("Not Found")));
    });
}

// Registers the routes that read, change or reset the server's state. The lambdas capture `this`
// and work on the live members, so a change applies to the next request without a restart.
void BackendServer::addControlRoutes()
{
    control("/control/requests", Method::Get, [this](const QHttpServerRequest&) {
        return Reply::json({{QStringLiteral("requests"), m_journal}});
    });
    control("/control/requests", Method::Delete, [this](const QHttpServerRequest&) {
        // The journal otherwise grows with each recorded request, so a test that counts entries
        // should start with this call.
        m_journal = QJsonArray();
        return Reply::json({});
    });
    control("/control/faults", Method::Get, [this](const QHttpServerRequest&) {
        return Reply::json({{QStringLiteral("faults"), m_faults.toJson()}});
    });
    control("/control/faults", Method::Post,
            [this](const QHttpServerRequest& request) { return setFault(request); });
    control("/control/faults", Method::Delete, [this](const QHttpServerRequest&) {
        m_faults.clear();
        return Reply::json({});
    });
    control("/control/dns", Method::Post,
            [this](const QHttpServerRequest& request) { return setDns(request); });
    control("/control/users", Method::Post,
            [this](const QHttpServerRequest& request) { return addUser(request); });
    control("/control/sessions/expire", Method::Post,
            [this](const QHttpServerRequest& request) { return expireSessions(request); });
    control("/control/files", Method::Get,
            [this](const QHttpServerRequest&) { return Reply::json(m_files.toJson()); });
    control("/control/files", Method::Post,
            [this](const QHttpServerRequest& request) { return publishFile(request); });
    control("/control/files", Method::Delete, [this](const QHttpServerRequest&) {
        m_files.clear();
        return Reply::json({});
    });
    control("/control/mail", Method::Get, [this](const QHttpServerRequest&) {
        return Reply::json({{QStringLiteral("mail"), m_accounts.mailbox()}});
    });
    control("/control/apple", Method::Post,
            [this](const QHttpServerRequest& request) { return issueAppleProofs(request); });
    control("/control/plans", Method::Post,
            [this](const QHttpServerRequest& request) { return setPlans(request); });
    control("/control/plans", Method::Delete, [this](const QHttpServerRequest&) {
        m_catalogue.resetPlans();
        return Reply::json(m_catalogue.plans());
    });
}

// Registers a handler behind dispatch. The handler is moved into the route's closure, which keeps
// it alive for as long as the route exists.
void BackendServer::serve(const char* path, Method method, Handler handler)
{
    m_http.route(QString::fromLatin1(path), method,
                 [this, handler = std::move(handler)](const QHttpServerRequest& request,
                                                      QHttpServerResponder&& responder) {
                     dispatch(request, std::move(responder), handler);
                 });
}

void BackendServer::control(const char* path, Method method, Handler handler)
{
    // Control traffic is neither journaled nor subject to faults: tests must always be able to reach it.
    m_http.route(QString::fromLatin1(path), method,
                 [this, handler = std::move(handler)](const QHttpServerRequest& request,
                                                      QHttpServerResponder&& responder) {
                     write(responder, handler(request));
                 });
}

// The request is journaled before the fault is looked up, so even a dropped one can be seen in the
// journal. Only Slow and None run the handler; the other modes return first and so leave accounts,
// tickets and sessions untouched.
void BackendServer::dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder,
                             const Handler& handler)
{
    record(request);
    const QString path = request.url().path();
    // Looked up by path alone: a query string plays no part, and GET and POST on one path ask for
    // the same fault.
    const Fault fault = m_faults.take(path);
    out() << m_options.name << ' ' << methodName(request.method()) << ' ' << path;
    switch (fault.mode) {
    case FaultMode::Drop: {
        out() << " -> dropped" << Qt::endl;
        // Queued: the server still uses the socket after this handler returns.
        QMetaObject::invokeMethod(responder.socket(), &QTcpSocket::abort, Qt::QueuedConnection);
        return;
    }
    case FaultMode::Cut: {
        out() << " -> cut" << Qt::endl;
        // Promises 1000 bytes but sends 11, so the client sees a body that ends too early.
        // disconnectFromHost lets the pending bytes go out before closing, whereas the abort used
        // for Drop would discard them.
        responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        responder.writeHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
        responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArrayLiteral("1000"));
        responder.writeBody(QByteArrayLiteral("{\"session\":"));
        QMetaObject::invokeMethod(responder.socket(), &QTcpSocket::disconnectFromHost, Qt::QueuedConnection);
        return;
    }
    case FaultMode::Hang: {
        out() << " -> held" << Qt::endl;
        // Entries whose socket has been destroyed are cleared out whenever another request is
        // held, which keeps the list from growing with dead connections.
        std::erase_if(m_held, [](const auto& held) { return held.first.isNull(); });
        // The socket must be fetched before the responder is moved away on the next line. Storing
        // the responder keeps it alive unanswered, so the client goes on waiting.
        QPointer<QTcpSocket> socket = responder.socket();
        m_held.emplace_back(socket, std::make_shared<QHttpServerResponder>(std::move(responder)));
        return;
    }
    case FaultMode::Slow: {
        out() << " -> delayed " << fault.delayMs << " ms" << Qt::endl;
        const auto published = request.method() == Method::Get ? m_files.answer(path) : std::nullopt;
        // The handler runs at once and only the write is delayed. With a 2000 ms fault on login,
        // the token is already valid while the client still waits two seconds for it.
        const Reply reply = published ? *published : handler(request);
        QPointer<QTcpSocket> socket = responder.socket();
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        // Passing `this` as context cancels the timer if the server is destroyed first. The
        // QPointer turns null if the client's socket is deleted meanwhile, and the reply is then
        // discarded. The responder can't be copied, so the closure shares it through a shared_ptr.
        QTimer::singleShot(fault.delayMs, this, [this, socket, held, reply]() {
            if (socket)
                write(*held, reply);
        });
        return;
    }
    case FaultMode::Status:
        out() << " -> injected " << fault.status << Qt::endl;
        // The fault's number serves twice, as HTTP status and as the code inside the error object.
        write(responder, Reply::error(fault.status, fault.status, QStringLiteral("Injected failure")));
        return;
    case FaultMode::Refuse:
        out() << " -> refused without a message " << fault.status << Qt::endl;
        // Sends an error object that holds a code but no message: status 503 gives
        // {"error":{"code":503}}.
        write(responder,
              Reply::json({{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), fault.status}}}},
                          fault.status));
        return;
    case FaultMode::Html:
        out() << " -> html " << fault.status << Qt::endl;
        // The body is HTML where a client expects JSON, under whatever status the fault names.
        write(responder, Reply::bytes(QByteArrayLiteral("text/html"),
                                      QByteArrayLiteral("<html><body><h1>Bad Gateway</h1></body></html>"),
                                      fault.status));
        return;
    case FaultMode::None:
        break;
    }
    // A published file wins over the route's handler, but for GET only; a POST to the same path
    // still reaches the handler.
    const auto published = request.method() == Method::Get ? m_files.answer(path) : std::nullopt;
    const Reply reply = published ? *published : handler(request);
    out() << " -> " << reply.status << Qt::endl;
    write(responder, reply);
}

void BackendServer::write(QHttpServerResponder& responder, const Reply& reply) const
{
    const QByteArray name = m_options.name.toUtf8();
    if (reply.headers.isEmpty()) {
        responder.write(reply.body,
                        {{QByteArrayLiteral("Content-Type"), reply.contentType},
                         {QByteArrayLiteral("X-Fernwick-Standin"), name}},
                        QHttpServerResponder::StatusCode(reply.status));
        return;
    }
    // The responder takes a fixed header list only; extra headers go out one by one.
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    // The calls must follow the order of an HTTP response: status line, headers, body.
    responder.writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
    responder.writeHeader(QByteArrayLiteral("X-Fernwick-Standin"), name);
    for (const auto& [header, value] : reply.headers)
        responder.writeHeader(header, value);
    // writeBody sends raw bytes and adds no length, so it is stated here; without it the client
    // couldn't tell where the body ends on a connection that stays open.
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

// Appends one journal entry per request. Header names are lowered so tests can look them up in one
// spelling. Names are unique in a JSON object, so for a repeated header or query key the last
// value remains: ?a=1&a=2 is listed as a = 2.
void BackendServer::record(const QHttpServerRequest& request)
{
    QJsonObject headers;
    for (const auto& [name, value] : request.headers())
        headers.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
    QJsonObject items;
    for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded))
        items.insert(key, value);
    // The query is kept twice: "query" stays percent-encoded, while "query_items" holds decoded
    // pairs. The body is stored as UTF-8 text, so a binary DNS message does not survive unchanged.
    QJsonObject entry{{QStringLiteral("method"), methodName(request.method())},
                      {QStringLiteral("path"), request.url().path()},
                      {QStringLiteral("query"), request.url().query(QUrl::FullyEncoded)},
                      {QStringLiteral("query_items"), items},
                      {QStringLiteral("headers"), headers},
                      {QStringLiteral("body"), QString::fromUtf8(request.body())}};
    const QJsonDocument body = QJsonDocument::fromJson(request.body());
    // body_json appears only if the body parses as a JSON object or array, so its absence tells a
    // test that the body was empty or no JSON.
    if (!body.isNull())
        entry.insert(QStringLiteral("body_json"),
                     body.isObject() ? QJsonValue(body.object()) : QJsonValue(body.array()));
    m_journal.append(entry);
}

// Takes the DNS message from the body of a POST or from the "dns" parameter of a GET, then lets
// m_dns answer it. A wrong media type gives 415, undecodable base64 or a malformed message 400.
Reply BackendServer::dnsQuery(const QHttpServerRequest& request)
{
    QByteArray message;
    if (request.method() == Method::Post) {
        // A prefix test, so a content type followed by parameters is accepted too.
        if (!headerValue(request, "content-type").startsWith(kDnsMessageType))
            return Reply::bytes(QByteArrayLiteral("text/plain"),
                                QByteArrayLiteral("unsupported media type\n"), 415);
        message = request.body();
    } else {
        QByteArray encoded =
            request.query().queryItemValue(QStringLiteral("dns"), QUrl::FullyDecoded).toLatin1();
        // RFC 8484 sends base64url without padding.
        while (encoded.size() % 4 != 0)
            encoded.append('=');
        const auto decoded = QByteArray::fromBase64Encoding(
            encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return Reply::bytes(QByteArrayLiteral("text/plain"), QByteArrayLiteral("bad dns parameter\n"),
                                400);
        message = *decoded;
    }
    const auto answer = m_dns.answer(message);
    if (!answer)
        return Reply::bytes(QByteArrayLiteral("text/plain"), QByteArrayLiteral("malformed query\n"), 400);
    return Reply::bytes(kDnsMessageType, *answer);
}

// Everything is checked before the table is touched, so a refused body changes nothing. The route
// should be a bare URL path such as /client/v1/login, because dispatch looks faults up by path.
Reply BackendServer::setFault(const QHttpServerRequest& request)
{
    const auto body = controlBody(request);
    const QString route = body ? body->value(QLatin1String("route")).toString() : QString();
    const auto fault = body ? Fault::fromJson(*body) : std::nullopt;
    if (route.isEmpty() || !fault)
        return Reply::error(400, 400, QStringLiteral("Expected {\"route\", \"mode\", ...}"));
    m_faults.set(route, *fault);
    return Reply::json({{QStringLiteral("faults"), m_faults.toJson()}});
}

// Changes just the settings the body names. They are applied one after another, so a name or
// record list sent along with a bad chunk is already in effect when the 400 goes out.
Reply BackendServer::setDns(const QHttpServerRequest& request)
{
    const auto body = controlBody(request);
    if (!body)
        return Reply::error(400, 400, QStringLiteral("Expected a JSON object"));
    if (body->contains(QLatin1String("name")))
        m_dns.setName(body->value(QLatin1String("name")).toString());
    if (body->contains(QLatin1String("records"))) {
        QStringList records;
        // A value that is no array yields an empty record list, and an entry that is no text
        // becomes an empty record.
        for (const QJsonValue& value : body->value(QLatin1String("records")).toArray())
            records.append(value.toString());
        m_dns.setRecords(records);
    }
    if (body->contains(QLatin1String("chunk"))) {
        const int chunk = body->value(QLatin1String("chunk")).toInt();
        // A TXT string carries its length in a single byte, hence the upper limit of 255. toInt
        // gives 0 for anything but a number, so that is refused here as well.
        if (chunk < 1 || chunk > 255)
            return Reply::error(400, 400, QStringLiteral("chunk must be 1-255"));
        m_dns.setChunk(chunk);
    }
    if (body->contains(QLatin1String("mode"))) {
        const auto mode = DnsTxtResponder::modeFromText(body->value(QLatin1String("mode")).toString());
        if (!mode)
            return Reply::error(400, 400,
                                QStringLiteral("mode must be answer, empty, nxdomain or truncated"));
        m_dns.setMode(*mode);
    }
    return Reply::json({});
}

// A non-empty e-mail proves that the body was read, which is why it is dereferenced freely further
// down. A missing password is passed on as an empty string. The reply carries the token that
// issueToken returned, not the one requested.
Reply BackendServer::addUser(const QHttpServerRequest& request)
{
    const auto body = controlBody(request);
    const QString email = body ? body->value(QLatin1String("email")).toString() : QString();
    if (email.isEmpty())
        return Reply::error(400, 400, QStringLiteral("Expected {\"email\", \"password\", \"token\"?}"));
    StandinAccount& account = m_accounts.seed(email, body->value(QLatin1String("password")).toString());
    const QString token = m_accounts.issueToken(account.id, body->value(QLatin1String("token")).toString());
    return Reply::json({{QStringLiteral("token"), token}});
}

Reply BackendServer::expireSessions(const QHttpServerRequest& request)
{
    // An empty body ends every session; {"token": T} ends that one alone.
    const auto body = controlBody(request);
    // Text that is no JSON object, or a token that is no string, also leaves this empty and is
    // handled like an empty body.
    const QString token = body ? body->value(QLatin1String("token")).toString() : QString();
    return Reply::json({{QStringLiteral("expired"), m_accounts.expire(token)}});
}

// Replaces the whole plan list; an empty array is accepted. The reply is read back from the
// catalogue, so the caller sees what is now in effect.
Reply BackendServer::setPlans(const QHttpServerRequest& request)
{
    const auto body = controlBody(request);
    if (!body || !body->value(QLatin1String("plan")).isArray())
        return Reply::error(400, 400, QStringLiteral("Expected {\"plan\": [...]}"));
    m_catalogue.setPlans(body->value(QLatin1String("plan")).toArray());
    return Reply::json(m_catalogue.plans());
}

// Issues the proofs that a test then sends to the Apple login route, where ClientApi redeems them
// for the same identifier.
Reply BackendServer::issueAppleProofs(const QHttpServerRequest& request)
{
    const auto body = controlBody(request);
    const QString appleId = body ? body->value(QLatin1String("apple_id")).toString() : QString();
    if (appleId.isEmpty())
        return Reply::error(400, 400, QStringLiteral("Expected {\"apple_id\": \"...\"}"));
    return Reply::json(m_apple.issue(appleId));
}

Reply BackendServer::publishFile(const QHttpServerRequest& request)
{
    const auto body = controlBody(request);
    // Preset for a body that is no JSON object, where publish is never called. Otherwise publish
    // receives the string so that it can give its own reason for refusing.
    QString error = QStringLiteral("Expected a JSON object");
    if (!body || !m_files.publish(*body, &error))
        return Reply::error(400, 400, error);
    return Reply::json(m_files.toJson());
}

} // namespace fw::standin
