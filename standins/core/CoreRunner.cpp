/*
 * Runs the core's life cycle: start() loads the first configuration, applies it to listeners and
 * state, and schedules the REST controller, after which signals and applyConfig() drive the
 * changes. Every load passes through parse(), and a failed one returns before listeners or state
 * are touched. The controller address, secret and UI folder are settled once in start() and
 * carried over by each later load. start() returns an exit code when the core cannot run and
 * nothing when it should go on into the event loop, which the timers and signal handling depend
 * on.
 */
#include "CoreRunner.h"

#include "CoreLog.h"
#include "Knobs.h"
#include "platform/UnixSignalWatcher.h"
#include "RestServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

namespace fw::standin {

namespace {

constexpr auto kInitialConfig = "mixed-port: 7890";

// Words the common bind failures as system error texts, which startController() appends to its
// "listen tcp" message; other errors keep Qt's own wording.
QString listenError(const QTcpServer& server)
{
    switch (server.serverError()) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("bind: address already in use");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("bind: permission denied");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("bind: cannot assign requested address");
    default:
        return server.errorString();
    }
}

} // namespace

CoreRunner::CoreRunner(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{}

CoreRunner::~CoreRunner() = default;

// A non-empty payload wins over the path, and the path "-" means the text saved from standard
// input. `out` is written only on success, so a caller's config is unchanged after an error.
std::optional<QString> CoreRunner::parse(const QString& path, const QByteArray& payload,
                                         CoreConfig& out) const
{
    auto parsed = !payload.isEmpty()           ? CoreConfig::parse(payload, m_options.homeDir)
                  : path == QLatin1String("-") ? CoreConfig::parse(m_stdinConfig, m_options.homeDir)
                                               : CoreConfig::parseFile(path, m_options.homeDir);
    if (auto* error = std::get_if<QString>(&parsed))
        return *error;
    out = std::move(std::get<CoreConfig>(parsed));
    return std::nullopt;
}

std::optional<int> CoreRunner::start()
{
    QElapsedTimer elapsed;
    elapsed.start();
    const Knobs& knobs = Knobs::shared();
    logInfo(QStringLiteral("Start initial configuration in progress"));
    if (knobs.refuseStart) {
        CoreLog::shared().fatal(*knobs.refuseStart);
        return 1;
    }
    QDir().mkpath(m_options.homeDir);
    if (m_options.configPath == QLatin1String("-")) {
        QFile input;
        // Standard input can be consumed only once, so its text is kept for later reloads that
        // name "-" again.
        if (input.open(stdin, QIODevice::ReadOnly))
            m_stdinConfig = input.readAll();
    } else if (!QFile::exists(m_options.configPath)) {
        logInfo(QStringLiteral("Can't find config, create a initial config file"));
        QFile file(m_options.configPath);
        // A failed open is not reported here; the parse below then deals with the path.
        if (file.open(QIODevice::WriteOnly))
            file.write(kInitialConfig);
    }

    CoreConfig config;
    if (auto error = parse(m_options.configPath, {}, config)) {
        CoreLog::shared().fatal(QStringLiteral("Parse config error: %1").arg(*error));
        return 1;
    }
    // Command-line options take precedence over the file. For the controller and the UI folder an
    // empty option counts as not given, whereas the secret is optional, so one that is set but
    // empty still overrides the file's.
    m_controller = m_options.externalController.isEmpty() ? config.general.externalController
                                                          : m_options.externalController;
    m_secret = m_options.secret.value_or(config.general.secret);
    m_uiFolder = m_options.externalUi.isEmpty() ? config.general.externalUi : m_options.externalUi;
    // The effective values are written back so that the state reports what is in use, and
    // applyConfig() can later copy them from there.
    config.general.externalController = m_controller;
    config.general.secret = m_secret;
    config.general.externalUi = m_uiFolder;
    CoreLog::shared().setPrintLevel(*logLevelFromText(config.general.logLevel));
    // Listeners are applied first because the next call moves the configuration away.
    m_listeners.apply(config.general);
    m_state.load(std::move(config));
    // Before the line that tells the core is up: a signal sent on that line is handled, not fatal.
    m_signals = new UnixSignalWatcher({SIGINT, SIGTERM, SIGHUP}, this);
    connect(m_signals, &UnixSignalWatcher::signalReceived, this, &CoreRunner::onSignal);
    logInfo(QStringLiteral("Initial configuration complete, total time: %1ms").arg(elapsed.elapsed()));

    // The knob is in seconds and may be fractional: 0.5 gives a 500 ms timer.
    if (knobs.crashAfterSeconds) {
        QTimer::singleShot(qint64(*knobs.crashAfterSeconds * 1000), this, [] {
            std::fputs("panic: injected crash\n\ngoroutine 1 [running]:\nmain.main()\n", stderr);
            // _Exit runs no destructors and need not flush stdio buffers, so output still pending
            // is flushed by hand.
            std::fflush(stdout);
            std::_Exit(2);
        });
    }
    // Without a controller address, or with neverReady set, the core keeps running but its REST
    // interface does not open.
    if (!m_controller.isEmpty() && !knobs.neverReady)
        QTimer::singleShot(knobs.readyDelayMs, this, &CoreRunner::startController);
    return std::nullopt;
}

void CoreRunner::startController()
{
    // The last colon separates the port, so "[::1]:9090" splits into "[::1]" and 9090. A leading
    // colon, as in ":9090", leaves the host empty and is accepted.
    const qsizetype colon = m_controller.lastIndexOf(QLatin1Char(':'));
    QString host = colon < 0 ? QString() : m_controller.left(colon);
    bool portOk = false;
    const uint port = colon < 0 ? 0 : m_controller.mid(colon + 1).toUInt(&portOk);
    if (colon < 0 || !portOk || port > 65535) {
        logError(QStringLiteral(
                     "External controller listen error: listen tcp %1: address %1: missing port in address")
                     .arg(m_controller));
        return;
    }
    // The brackets are stripped first; a colon still left in the host then marks it as IPv6.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // Only ever on a loopback address: the stand-in has nothing to offer anyone else.
    const bool v6 = host.contains(QLatin1Char(':'));
    const QHostAddress address =
        v6 ? QHostAddress(QHostAddress::LocalHostIPv6) : QHostAddress(QHostAddress::LocalHost);
    auto* tcp = new QTcpServer(this);
    if (!tcp->listen(address, quint16(port))) {
        logError(QStringLiteral("External controller listen error: listen tcp %1: %2")
                     .arg(m_controller, listenError(*tcp)));
        // The runner is its parent and would otherwise keep the unused socket until its own
        // destruction.
        delete tcp;
        return;
    }
    m_server = std::make_unique<RestServer>(*this, m_secret, m_uiFolder);
    m_server->bind(tcp);
    // The port is read back from the socket, so a configured port of 0 is shown as the one the
    // system assigned.
    const QString shown = v6 ? QStringLiteral("[%1]:%2").arg(address.toString()).arg(tcp->serverPort())
                             : QStringLiteral("%1:%2").arg(address.toString()).arg(tcp->serverPort());
    logInfo(QStringLiteral("RESTful API listening at: %1").arg(shown));
}

// Reloads while running; a parser error is returned before anything changes. With `force` the
// listeners are re-applied from the new settings, without it the running ports are kept.
std::optional<QString> CoreRunner::applyConfig(const QString& path, const QByteArray& payload, bool force)
{
    QElapsedTimer elapsed;
    elapsed.start();
    CoreConfig config;
    if (auto error = parse(path, payload, config))
        return error;
    logInfo(QStringLiteral("Start initial configuration in progress"));
    GeneralSettings& g = config.general;
    // This refers to the current state, so all values must be copied out of it before load()
    // replaces that state.
    const GeneralSettings& running = m_state.general();
    // The REST server is not restarted by a reload, so whatever the new file says about these
    // three is overridden with the running values.
    g.externalController = running.externalController;
    g.secret = running.secret;
    g.externalUi = running.externalUi;
    if (!force) {
        // Without force the listeners stay, and so do the ports they listen on.
        g.port = running.port;
        g.socksPort = running.socksPort;
        g.mixedPort = running.mixedPort;
        g.redirPort = running.redirPort;
        g.tproxyPort = running.tproxyPort;
    } else {
        m_listeners.apply(g);
    }
    CoreLog::shared().setPrintLevel(*logLevelFromText(g.logLevel));
    m_state.load(std::move(config));
    logInfo(QStringLiteral("Initial configuration complete, total time: %1ms").arg(elapsed.elapsed()));
    return std::nullopt;
}

// Uses the settings now in the state, so a caller must store its changes there first.
void CoreRunner::applyListeners()
{
    m_listeners.apply(m_state.general());
}

void CoreRunner::onSignal(int signal)
{
    // SIGHUP re-reads the start configuration with force. If it does not parse, the error is
    // logged and the core carries on with its previous settings.
    if (signal == SIGHUP) {
        if (auto error = applyConfig(m_options.configPath, {}, true))
            logError(QStringLiteral("Parse config error: %1").arg(*error));
        return;
    }
    // SIGINT and SIGTERM leave the event loop with code 0, an orderly end unlike the injected
    // crash.
    QCoreApplication::exit(0);
}

} // namespace fw::standin
