// The connect road as `make run` drives it: the application launched against the stand-in backend over
// HTTPS (under an authority made for the run and named by the run's deployment file, which names
// nothing off this machine) and the helper in user mode, until the helper's system proxy points at the
// core's port.
//
// Two cases: the first launch of an installation (the core is unpacked and checked, the geo databases
// put in place), and a later launch of the same installation (the usual one). Reported per launch:
//   road_ms        launch of the application to the system proxy set (the helper's state file);
//   core_ready_ms  the stand-in core's own time from its start to its REST interface, measured alone;
//   app_work_ms    road_ms - core_ready_ms: the application's (and the helper's) own share of the road;
//   rss_MB         the application's resident memory once the road is done;
// and, from the application's log, when the road passed its milestones (milliseconds after the launch):
//   at_launch_ms           the delegate's first launch callback;
//   at_helper_checked_ms   the helper found current;
//   at_core_requested_ms   the core executable checked and the helper asked to start the core;
//   at_config_pushed_ms    the core up and the user's configuration loaded into it.
// Goals: app_work_ms under 100, rss_MB under 60.
#include "base/Deployment.h"
#include "system/HelperProtocol.h"
#include "system/HelperProxyState.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <map>
#include <memory>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <string>

namespace {

constexpr int kReadyTimeoutMs = 60000;
constexpr int kPollMs = 1;
constexpr auto kDiscoveryName = "_api.fernwick.bench";

QString program(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Polls `done` with the event loop running until it holds; false after `timeoutMs`.
bool pollUntil(const std::function<bool()>& done, int timeoutMs = kReadyTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
        QThread::msleep(kPollMs);
    }
    return true;
}

// Runs one of the project's scripts to its end; whether it succeeded.
bool runScript(const QString& name, const QStringList& arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(FERNWICK_SOURCE_DIR "/scripts/") + name, arguments);
    return script.waitForFinished(kReadyTimeoutMs) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

// A child process that prints a readiness line.
struct Child
{
    QProcess process;
    QByteArray output;

    bool start(const QString& name, const QStringList& arguments, const QProcessEnvironment& environment,
               const QRegularExpression& ready)
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program(name), arguments);
        return pollUntil([&] {
                   output += process.readAll();
                   return ready.match(QString::fromUtf8(output)).hasMatch() ||
                          process.state() == QProcess::NotRunning;
               }) &&
               process.state() == QProcess::Running;
    }

    ~Child()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(5000);
    }
};

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// The helper's system proxy: HTTP enabled at `port`.
bool proxyPointsAt(const QString& stateFile, quint16 port)
{
    QFile file(stateFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject proxy = QJsonDocument::fromJson(file.readAll())
                                  .object()
                                  .value(QLatin1String(fw::HelperProtocol::kProxyServiceId))
                                  .toObject();
    return proxy.value(QStringLiteral("HTTPEnable")).toInt() == 1 &&
           proxy.value(QStringLiteral("HTTPPort")).toInt() == port;
}

QByteArray userConfig(quint16 mixedPort, quint16 controllerPort)
{
    return QStringLiteral(
               "mixed-port: %1\nexternal-controller: 127.0.0.1:%2\nmode: rule\nlog-level: info\n"
               "proxies: []\nproxy-groups:\n  - name: Proxy\n    type: select\n    proxies:\n      - DIRECT\n"
               "rules:\n  - MATCH,Proxy\n")
        .arg(mixedPort)
        .arg(controllerPort)
        .toUtf8();
}

// The stand-in core's own start: from its launch to the line that says its REST interface listens.
double coreReadyMs(const QString& folder)
{
    const QString home = folder + QStringLiteral("/core-alone");
    QDir().mkpath(home);
    const QString config = home + QStringLiteral("/config.yaml");
    QFile file(config);
    file.open(QIODevice::WriteOnly);
    file.write(userConfig(freePort(), freePort()));
    file.close();
    Child core;
    QElapsedTimer clock;
    clock.start();
    if (!core.start(QStringLiteral("fernwick-standin-core"),
                    {QStringLiteral("-d"), home, QStringLiteral("-f"), config},
                    QProcessEnvironment::systemEnvironment(),
                    QRegularExpression(QStringLiteral("RESTful API listening at:"))))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

// The backend and the helper of all launches, and one launch of the application through the road.
class Road final
{
public:
    bool start()
    {
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString noTools = m_root.path() + QStringLiteral("/no-tools");
        QDir().mkpath(noTools);
        const QString tls = m_root.path() + QStringLiteral("/tls");
        if (!runScript(QStringLiteral("make-test-authority"), {tls}))
            return false;
        if (!m_backend.start(QStringLiteral("fernwick-standin-backend"),
                             {QStringLiteral("--name"), QStringLiteral("bench"),
                              QStringLiteral("--discovery-name"), QLatin1String(kDiscoveryName),
                              QStringLiteral("--tls-cert"), tls + QStringLiteral("/server.crt"),
                              QStringLiteral("--tls-key"), tls + QStringLiteral("/server.key")},
                             QProcessEnvironment::systemEnvironment(),
                             QRegularExpression(QStringLiteral("listening on https://127\\.0\\.0\\.1:\\d+"))))
            return false;
        m_backendUrl = QRegularExpression(QStringLiteral("https://127\\.0\\.0\\.1:\\d+"))
                           .match(QString::fromUtf8(m_backend.output))
                           .captured(0);
        // One stand-in plays the backend server and the rest of the service.
        if (!runScript(QStringLiteral("write-deployment"),
                       {deployment(), m_backendUrl, m_backendUrl, tls + QStringLiteral("/authority.pem"),
                        QLatin1String(kDiscoveryName)}))
            return false;
        // No program on the helper's PATH: the desktop's real proxy settings stay as they are.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), noTools);
        return m_helper.start(
            QString::fromLatin1(fw::HelperProtocol::kHelperLabel),
            {QStringLiteral("--socket"), socket(), QStringLiteral("--state-dir"), helperState()}, environment,
            QRegularExpression(QStringLiteral("listening on")));
    }

    QString home(int number) const { return m_root.path() + QStringLiteral("/home-%1").arg(number); }

    struct Launch
    {
        bool ok = false;
        double roadMs = 0;
        qint64 residentKiB = 0;
        // Milliseconds after the launch, by milestone.
        std::map<std::string, double> milestones;
    };

    // Launches the application in `home` and waits until the system proxy points at the core; then ends
    // it with SIGTERM.
    Launch launchOnce(const QString& home)
    {
        const quint16 mixedPort = prepareHome(home);
        auto app = std::make_unique<QProcess>();
        app->setProcessEnvironment(environment(home));
        app->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app->setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        const qint64 launchedAt = QDateTime::currentMSecsSinceEpoch();
        app->start(program(QStringLiteral("fernwick")), {});
        const QString stateFile = helperState() + QStringLiteral("/proxy_state.json");
        Launch launch;
        launch.ok = pollUntil([&] {
                        return proxyPointsAt(stateFile, mixedPort) || app->state() == QProcess::NotRunning;
                    }) &&
                    app->state() == QProcess::Running;
        launch.roadMs = double(clock.nsecsElapsed()) / 1e6;
        launch.residentKiB = residentKiB(app->processId());
        ::kill(pid_t(app->processId()), SIGTERM);
        app->waitForFinished(15000);
        launch.milestones = milestones(home, launchedAt);
        return launch;
    }

private:
    // The first line of each milestone in the log of the launch that began at `launchedAt`.
    static std::map<std::string, double> milestones(const QString& home, qint64 launchedAt)
    {
        static const std::pair<const char*, const char*> kMarkers[] = {
            {"at_launch_ms", "applicationWillFinishLaunching"},
            {"at_helper_checked_ms", "helper version "},
            {"at_core_requested_ms", "Trying start core"},
            {"at_config_pushed_ms", "Push init config file: config success"},
        };
        std::map<std::string, double> found;
        const QDir folder(home + QStringLiteral("/.local/state/com.fernwick.desktop"));
        for (const QString& name : folder.entryList({QStringLiteral("*.log")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : file.readAll().split('\n')) {
                // "yyyy/MM/dd HH:mm:ss:zzz  [level] ...", in local time.
                const QDateTime stamp = QDateTime::fromString(QString::fromLatin1(line.left(23)),
                                                              QStringLiteral("yyyy/MM/dd HH:mm:ss:zzz"));
                if (!stamp.isValid() || stamp.toMSecsSinceEpoch() < launchedAt)
                    continue;
                for (const auto& [counter, marker] : kMarkers) {
                    if (!found.count(counter) && line.contains(marker))
                        found[counter] = double(stamp.toMSecsSinceEpoch() - launchedAt);
                }
            }
        }
        return found;
    }

    QString socket() const { return m_runtime + QStringLiteral("/helper/helper.sock"); }
    QString deployment() const { return m_root.path() + QStringLiteral("/deployment.json"); }
    QString helperState() const { return m_root.path() + QStringLiteral("/helper-state"); }

    // The settings the run script writes, once, and the user's configuration on a free port; the port.
    quint16 prepareHome(const QString& home) const
    {
        const QString settingsPath = home + QStringLiteral("/.config/com.fernwick.desktop.json");
        QDir().mkpath(home + QStringLiteral("/.config/fernwick"));
        if (!QFile::exists(settingsPath)) {
            QFile settings(settingsPath);
            settings.open(QIODevice::WriteOnly);
            // No backend server stored: a first launch ranks the deployment's built-in list.
            settings.write(QByteArrayLiteral("{\"proxyPortAutoSet\": {\"bool\": true}}"));
        }
        const quint16 mixedPort = freePort();
        QFile config(home + QStringLiteral("/.config/fernwick/config.yaml"));
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write(userConfig(mixedPort, freePort()));
        return mixedPort;
    }

    QProcessEnvironment environment(const QString& home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QLatin1String(fw::HelperProtocol::kSocketPathEnv), socket());
        environment.insert(QLatin1String(fw::HelperProxyState::kStateFolderEnv), helperState());
        environment.insert(QLatin1String(fw::Deployment::kFileEnv), deployment());
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return environment;
    }

    QTemporaryDir m_root{QStringLiteral("/tmp/fwbench-XXXXXX")};
    QString m_runtime = m_root.path() + QStringLiteral("/run");
    Child m_backend;
    Child m_helper;
    QString m_backendUrl;
};

// Argument 0: every launch a first launch, in a home of its own. Argument 1: later launches of one
// installation, after one untimed first launch.
void BM_ConnectRoad(benchmark::State& state)
{
    Road road;
    if (!road.start()) {
        state.SkipWithError("the stand-in backend or the helper did not start");
        return;
    }
    const bool firstLaunch = state.range(0) == 0;
    if (!firstLaunch && !road.launchOnce(road.home(0)).ok) {
        state.SkipWithError("the first launch did not set the system proxy");
        return;
    }
    double roadTotal = 0;
    double coreTotal = 0;
    qint64 rssTotal = 0;
    std::map<std::string, double> milestoneTotals;
    int launches = 0;
    for (auto _ : state) {
        const QString home = road.home(firstLaunch ? launches + 1 : 0);
        const Road::Launch launch = road.launchOnce(home);
        if (!launch.ok) {
            state.SkipWithError("the system proxy was not set");
            break;
        }
        state.SetIterationTime(launch.roadMs / 1000.0);
        roadTotal += launch.roadMs;
        rssTotal += launch.residentKiB;
        for (const auto& [counter, ms] : launch.milestones)
            milestoneTotals[counter] += ms;
        coreTotal += coreReadyMs(home);
        ++launches;
    }
    if (launches == 0)
        return;
    const double roadMs = roadTotal / launches;
    const double coreMs = coreTotal / launches;
    state.counters["road_ms"] = roadMs;
    state.counters["core_ready_ms"] = coreMs;
    state.counters["app_work_ms"] = roadMs - coreMs;
    state.counters["rss_MB"] = double(rssTotal) / launches / 1024.0;
    for (const auto& [counter, total] : milestoneTotals)
        state.counters[counter] = total / launches;
}
BENCHMARK(BM_ConnectRoad)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
