// The connect road as `make run` drives it: the application launched against the stand-in backend and
// the helper in user mode, until the helper's system proxy points at the core's port.
//
// Reported per launch:
//   road_ms        launch of the application to the system proxy set (the helper's state file);
//   core_ready_ms  the stand-in core's own time from its start to its REST interface, measured alone;
//   app_work_ms    road_ms - core_ready_ms: the application's (and the helper's) own share of the road;
//   rss_MB         the application's resident memory once the road is done.
// Goals: app_work_ms under 100, rss_MB under 60.
#include "system/HelperProtocol.h"

#include <QCoreApplication>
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

#include <benchmark/benchmark.h>

#include <csignal>
#include <memory>

namespace {

constexpr int kReadyTimeoutMs = 60000;
constexpr int kPollMs = 1;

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
            return ready.match(QString::fromUtf8(output)).hasMatch() || process.state() == QProcess::NotRunning;
        }) && process.state() == QProcess::Running;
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
    const QJsonObject proxy =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(fw::HelperProtocol::kProxyServiceId)).toObject();
    return proxy.value(QStringLiteral("HTTPEnable")).toInt() == 1 && proxy.value(QStringLiteral("HTTPPort")).toInt() == port;
}

QByteArray userConfig(quint16 mixedPort, quint16 controllerPort)
{
    return QStringLiteral("mixed-port: %1\nexternal-controller: 127.0.0.1:%2\nmode: rule\nlog-level: info\n"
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
    if (!core.start(QStringLiteral("fernwick-standin-core"), {QStringLiteral("-d"), home, QStringLiteral("-f"), config},
                    QProcessEnvironment::systemEnvironment(),
                    QRegularExpression(QStringLiteral("RESTful API listening at:"))))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_ConnectRoad(benchmark::State& state)
{
    QTemporaryDir root(QStringLiteral("/tmp/fwbench-XXXXXX"));
    const QString runtime = root.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString noTools = root.path() + QStringLiteral("/no-tools");
    QDir().mkpath(noTools);

    Child backend;
    if (!backend.start(QStringLiteral("fernwick-standin-backend"), {QStringLiteral("--name"), QStringLiteral("bench")},
                       QProcessEnvironment::systemEnvironment(),
                       QRegularExpression(QStringLiteral("listening on http://127\\.0\\.0\\.1:\\d+")))) {
        state.SkipWithError("the stand-in backend did not start");
        return;
    }
    const QString backendUrl =
        QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:\\d+")).match(QString::fromUtf8(backend.output)).captured(0);

    const QString socket = runtime + QStringLiteral("/helper/helper.sock");
    const QString helperState = root.path() + QStringLiteral("/helper-state");
    QProcessEnvironment helperEnvironment = QProcessEnvironment::systemEnvironment();
    helperEnvironment.insert(QStringLiteral("PATH"), noTools);
    Child helper;
    if (!helper.start(QString::fromLatin1(fw::HelperProtocol::kHelperLabel),
                      {QStringLiteral("--socket"), socket, QStringLiteral("--state-dir"), helperState},
                      helperEnvironment, QRegularExpression(QStringLiteral("listening on")))) {
        state.SkipWithError("the helper did not start");
        return;
    }
    const QString stateFile = helperState + QStringLiteral("/proxy_state.json");

    double roadTotal = 0;
    double coreTotal = 0;
    qint64 rssTotal = 0;
    int launch = 0;
    for (auto _ : state) {
        // Every launch is a first launch in a home of its own.
        const QString home = root.path() + QStringLiteral("/home-%1").arg(launch++);
        QDir().mkpath(home + QStringLiteral("/.config/fernwick"));
        const quint16 mixedPort = freePort();
        QFile config(home + QStringLiteral("/.config/fernwick/config.yaml"));
        config.open(QIODevice::WriteOnly);
        config.write(userConfig(mixedPort, freePort()));
        config.close();
        QFile settings(home + QStringLiteral("/.config/com.fernwick.desktop.json"));
        settings.open(QIODevice::WriteOnly);
        settings.write(QStringLiteral("{\"apiServer\": {\"array\": [{\"text\": \"%1\"}]}, \"hasChecked\": {\"bool\": true},"
                                      " \"proxyPortAutoSet\": {\"bool\": true}}")
                           .arg(backendUrl)
                           .toUtf8());
        settings.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QLatin1String(fw::HelperProtocol::kSocketPathEnv), socket);
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        auto app = std::make_unique<QProcess>();
        app->setProcessEnvironment(environment);
        app->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app->setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        app->start(program(QStringLiteral("fernwick")), {});
        if (!pollUntil([&] { return proxyPointsAt(stateFile, mixedPort) || app->state() == QProcess::NotRunning; }) ||
            app->state() != QProcess::Running) {
            state.SkipWithError("the system proxy was not set");
            break;
        }
        const double roadMs = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(roadMs / 1000.0);
        roadTotal += roadMs;
        rssTotal += residentKiB(app->processId());

        state.PauseTiming();
        ::kill(pid_t(app->processId()), SIGTERM);
        app->waitForFinished(15000);
        coreTotal += coreReadyMs(home);
        state.ResumeTiming();
    }
    if (launch == 0)
        return;
    const double roadMs = roadTotal / launch;
    const double coreMs = coreTotal / launch;
    state.counters["road_ms"] = roadMs;
    state.counters["core_ready_ms"] = coreMs;
    state.counters["app_work_ms"] = roadMs - coreMs;
    state.counters["rss_MB"] = double(rssTotal) / launch / 1024.0;
}
BENCHMARK(BM_ConnectRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
