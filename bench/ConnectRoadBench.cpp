// The connect road as `make run` drives it: the application launched against the stand-in backend over
// HTTPS (under an authority made for the run and named by the run's deployment file, which names
// nothing off this machine) and the helper in user mode, until the helper's system proxy points at the
// core's port.
//
// Two comparisons, each launching its two kinds alternately:
// - BM_FirstAndLaterLaunch: the first launch of an installation (the core is unpacked and checked, the
//   geo databases put in place), in a home of its own each time, against a later launch of one
//   installation (the usual one); the user's configuration holds kSmallProxies proxies.
// - BM_RoadByConfigurationSize: later launches with kSmallProxies and with kLargeProxies proxies in the
//   user's configuration, half of them in the file itself and half in a file provider, so that the
//   core's /proxies and /providers/proxies answers carry them all.
// Reported per kind of launch (mean over the launches):
//   road_ms        launch of the application to the system proxy set (the helper's state file);
//   core_ready_ms  the stand-in core's own time from its start to its REST interface, measured alone;
//   core_load_ms   the stand-in core's own time to load the user's configuration (PUT /configs), alone;
//   app_work_ms    road_ms - core_ready_ms: the application's (and the helper's) own share of the road;
//   push_to_proxy_ms  the core's load of the configuration done (the log's line) to the system proxy set:
//                  the road's tail, where the application reads the configuration back and asks the
//                  helper, and where nothing that grows with the configuration belongs;
// the application's memory once the road is done and the application has gone quiet (its proxy lists
// decoded), from /proc:
//   rss_MB         resident (mostly the pages of shared libraries, the same for any configuration);
//   pss_MB         the proportional share of it;
//   anon_MB        anonymous memory: the application's own (heap, stacks);
//   peak_MB        the resident peak so far (while the lists were decoded);
// and, from the application's log, when the road passed its milestones (milliseconds after the launch):
//   at_launch_ms           the delegate's first launch callback;
//   at_helper_checked_ms   the helper found current;
//   at_core_requested_ms   the core executable checked and the helper asked to start the core;
//   at_config_pushed_ms    the core up and the user's configuration loaded into it.
// Goals (medians): first launch's app_work_ms at most 1.3 times a later launch's; the road with
// kLargeProxies at most 1.25 times the road with kSmallProxies (shown also without the core's own work,
// which grows with the configuration whatever the application does); push_to_proxy_ms with
// kLargeProxies at most kPushToProxyExtraGoalMs above that with kSmallProxies (what a session refresh,
// a sign-out's reload or a decoding of the lists on the interface's thread would add there); anon_MB
// with kLargeProxies at most 2 MB above kSmallProxies; peak_MB at most 1.2 times rss_MB.
//
// BM_IdleAfterTheRoad: one launch with kLargeProxies, once the road is done and the application quiet:
// its processor time over kIdleSeconds, the wake-ups of its main thread over the first
// kQuietWakeupSeconds, and the wake-ups of its main thread per second while the menu-bar window is open
// (opened by launching the application again, as a desktop without a tray does).
#include "base/Deployment.h"
#include "base/ProcessSignal.h"
#include "GoalReport.h"
#include "SessionRuntime.h"
#include "system/helper/HelperProtocol.h"
#include "system/proxy/HelperProxyState.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <csignal>
#include <map>
#include <memory>
#include <numeric>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kReadyTimeoutMs = 60000;
constexpr int kPollMs = 1;
constexpr auto kDiscoveryName = "_api.fernwick.bench";
constexpr int kSmallProxies = 50;
constexpr int kLargeProxies = 5000;
constexpr int kRounds = 7;
// The application counts as quiet once its processor time has not grown for this long.
constexpr int kQuietMs = 500;
constexpr int kQuietTimeoutMs = 5000;
constexpr double kFirstLaunchGoal = 1.3;
constexpr double kLargeRoadGoal = 1.25;
constexpr double kPushToProxyExtraGoalMs = 50;
constexpr double kLargeRoadAnonymousGoalMB = 2;
constexpr double kPeakOverSettledGoal = 1.2;
constexpr int kIdleSeconds = 120;
constexpr int kQuietWakeupSeconds = 60;
constexpr int kPopupSeconds = 10;
// The popup shows and lays out its rows before it is measured.
constexpr int kPopupSettleMs = 1000;
// What the road sets off settles before the idle application is measured: the session refresh that
// waited for the road, and what follows it.
constexpr int kIdleSettleMs = 10000;
constexpr double kIdleProcessorGoalMs = 60;
constexpr double kQuietWakeupGoal = 2;
constexpr double kPopupWakeupsPerSecondGoal = 1;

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

// The application's memory in kB, from /proc: resident, proportional, anonymous, and the resident peak.
struct Memory
{
    qint64 rssKiB = 0;
    qint64 pssKiB = 0;
    qint64 anonKiB = 0;
    qint64 peakKiB = 0;
};

// The number after `field` in one of /proc's "Name:   value kB" files.
qint64 procField(const QByteArray& text, const char* field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(text)).captured(1).toLongLong();
}

QByteArray procFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Memory memoryOf(qint64 pid)
{
    const QByteArray rollup = procFile(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    const QByteArray status = procFile(QStringLiteral("/proc/%1/status").arg(pid));
    return Memory{procField(rollup, "Rss"), procField(rollup, "Pss"), procField(rollup, "Anonymous"),
                  procField(status, "VmHWM")};
}

// User and system processor time of `pid`, in clock ticks.
qint64 processorTicks(qint64 pid);

// Processor time of the whole process (its ended threads too, to the clock tick) and of its main thread
// alone, in nanoseconds; and how often its main thread was switched out (each wake-up ends in one).
struct Activity
{
    qint64 processNs = 0;
    qint64 mainThreadNs = 0;
    qint64 mainThreadSwitches = 0;
    // On-processor nanoseconds of each live thread, summed by the thread's name.
    std::map<std::string, qint64> threadNs;
};

Activity activityOf(qint64 pid)
{
    Activity activity;
    activity.processNs = processorTicks(pid) * (1'000'000'000 / ::sysconf(_SC_CLK_TCK));
    const QString main = QStringLiteral("/proc/%1/task/%1/").arg(pid);
    // "<on-cpu ns> <waiting ns> <timeslices>"
    activity.mainThreadNs = procFile(main + QStringLiteral("schedstat")).split(' ').value(0).toLongLong();
    const QByteArray status = procFile(main + QStringLiteral("status"));
    activity.mainThreadSwitches =
        procField(status, "voluntary_ctxt_switches") + procField(status, "nonvoluntary_ctxt_switches");
    const QString tasks = QStringLiteral("/proc/%1/task/").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const std::string name = procFile(tasks + tid + QStringLiteral("/comm")).trimmed().toStdString();
        activity.threadNs[name] +=
            procFile(tasks + tid + QStringLiteral("/schedstat")).split(' ').value(0).toLongLong();
    }
    return activity;
}

// User and system processor time of `pid`, in clock ticks.
qint64 processorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold blanks and parentheses itself.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Waits until `pid` has used no processor time for kQuietMs (at most kQuietTimeoutMs).
void waitUntilQuiet(qint64 pid)
{
    QElapsedTimer total;
    total.start();
    qint64 ticks = processorTicks(pid);
    QElapsedTimer unchanged;
    unchanged.start();
    while (total.elapsed() < kQuietTimeoutMs && unchanged.elapsed() < kQuietMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
        QThread::msleep(10);
        const qint64 now = processorTicks(pid);
        if (now != ticks) {
            ticks = now;
            unchanged.restart();
        }
    }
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

// One proxy of the user's configuration, as a subscription lists it.
QByteArray proxyEntry(int index)
{
    const QByteArray n = QByteArray::number(index);
    return "  - {name: \"Node " + n + "\", type: ss, server: node" + n +
           ".example.net, port: " + QByteArray::number(10000 + index % 50000) +
           ", cipher: chacha20-ietf-poly1305, password: \"secret" + n + "\", udp: true}\n";
}

// The user's configuration with `proxies` proxies: the first half in the file itself, the second half
// in the file provider "sub" (providers/sub.yaml, see providerFile()), every one a member of both groups.
QByteArray userConfig(quint16 mixedPort, quint16 controllerPort, int proxies = 0)
{
    QByteArray text = QStringLiteral("mixed-port: %1\nexternal-controller: 127.0.0.1:%2\nmode: rule\n"
                                     "log-level: info\n")
                          .arg(mixedPort)
                          .arg(controllerPort)
                          .toUtf8();
    const int inFile = proxies - proxies / 2;
    text += inFile == 0 ? "proxies: []\n" : "proxies:\n";
    for (int i = 0; i < inFile; ++i)
        text += proxyEntry(i);
    if (proxies > inFile)
        text += "proxy-providers:\n  sub:\n    type: file\n    path: ./providers/sub.yaml\n";
    QByteArray members;
    for (int i = 0; i < inFile; ++i)
        members += "      - \"Node " + QByteArray::number(i) + "\"\n";
    const QByteArray use = proxies > inFile ? "    use:\n      - sub\n" : "";
    text += "proxy-groups:\n  - name: Proxy\n    type: select\n    proxies:\n      - Auto\n      - DIRECT\n" +
            members + use;
    text +=
        "  - name: Auto\n    type: url-test\n    url: http://127.0.0.1:9/generate_204\n    interval: 300\n";
    text += inFile == 0 ? "    proxies:\n      - DIRECT\n" : "    proxies:\n" + members;
    text += use;
    text += "rules:\n  - MATCH,Proxy\n";
    return text;
}

// The file provider's list: the second half of `proxies`.
QByteArray providerFile(int proxies)
{
    QByteArray text = "proxies:\n";
    for (int i = proxies - proxies / 2; i < proxies; ++i)
        text += proxyEntry(i);
    return text;
}

// The stand-in core's own share of a road, measured alone: its start, from its launch to the line that
// says its REST interface listens, and its load of the user's configuration in `home` (PUT /configs,
// which the application sends once the core runs).
struct CoreAlone
{
    double readyMs = -1;
    double loadMs = -1;
};

CoreAlone coreAlone(const QString& home)
{
    const QString folder = home + QStringLiteral("/core-alone");
    QDir().mkpath(folder);
    const QString config = folder + QStringLiteral("/config.yaml");
    const quint16 controller = freePort();
    QFile file(config);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(userConfig(freePort(), controller));
    file.close();
    Child core;
    QElapsedTimer clock;
    clock.start();
    // The user's configuration names its provider's file relative to the configuration folder.
    if (!core.start(
            QStringLiteral("fernwick-standin-core"),
            {QStringLiteral("-d"), home + QStringLiteral("/.config/fernwick"), QStringLiteral("-f"), config},
            QProcessEnvironment::systemEnvironment(),
            QRegularExpression(QStringLiteral("RESTful API listening at:"))))
        return {};
    CoreAlone alone;
    alone.readyMs = double(clock.nsecsElapsed()) / 1e6;

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/configs").arg(controller)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body =
        QJsonDocument(QJsonObject{{"path", home + QStringLiteral("/.config/fernwick/config.yaml")}}).toJson();
    clock.restart();
    std::unique_ptr<QNetworkReply> reply(network.put(request, body));
    if (pollUntil([&] { return reply->isFinished(); }) &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 204)
        alone.loadMs = double(clock.nsecsElapsed()) / 1e6;
    return alone;
}

// The backend and the helper of all launches, and one launch of the application through the road.
class LaunchBed final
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
        Memory memory;
        // Milliseconds after the launch, by milestone.
        std::map<std::string, double> milestones;
    };

    // An application launched by launch(), running until end().
    struct Running
    {
        std::unique_ptr<QProcess> app;
        QString home;
        qint64 launchedAt = 0;
        Launch launch;
    };

    // Launches the application in `home` with `proxies` proxies in the user's configuration and waits
    // until the system proxy points at the core and the application has gone quiet.
    Running launch(const QString& home, int proxies)
    {
        const quint16 mixedPort = prepareHome(home, proxies);
        Running running{std::make_unique<QProcess>(), home, 0, {}};
        QProcess& app = *running.app;
        app.setProcessEnvironment(environment(home));
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        running.launchedAt = QDateTime::currentMSecsSinceEpoch();
        app.start(program(QStringLiteral("fernwick")), {});
        const QString stateFile = helperState() + QStringLiteral("/proxy_state.json");
        Launch& launch = running.launch;
        launch.ok = pollUntil([&] {
                        return proxyPointsAt(stateFile, mixedPort) || app.state() == QProcess::NotRunning;
                    }) &&
                    app.state() == QProcess::Running;
        launch.roadMs = double(clock.nsecsElapsed()) / 1e6;
        if (launch.ok)
            waitUntilQuiet(app.processId());
        launch.memory = memoryOf(app.processId());
        return running;
    }

    // Ends the application with SIGTERM and reads the road's milestones from its log.
    Launch end(Running& running)
    {
        // An application that ended on its own has no pid left to signal.
        fw::signalProcess(running.app->processId(), SIGTERM);
        running.app->waitForFinished(15000);
        running.launch.milestones = milestones(running.home, running.launchedAt);
        return running.launch;
    }

    Launch launchOnce(const QString& home, int proxies)
    {
        Running running = launch(home, proxies);
        return end(running);
    }

    // Launches the application a second time in `home`, as a desktop without a tray does to open the
    // menu-bar window; whether that instance handed over and ended.
    bool openMenuBarWindow(const QString& home)
    {
        QProcess second;
        second.setProcessEnvironment(environment(home));
        second.setStandardOutputFile(QProcess::nullDevice());
        second.setStandardErrorFile(QProcess::nullDevice());
        second.start(program(QStringLiteral("fernwick")), {});
        return second.waitForFinished(kReadyTimeoutMs) && second.exitStatus() == QProcess::NormalExit &&
               second.exitCode() == 0;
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

    // The settings the run script writes, once, and the user's configuration with `proxies` proxies on a
    // free port; the port.
    quint16 prepareHome(const QString& home, int proxies) const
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
        config.write(userConfig(mixedPort, freePort(), proxies));
        QDir().mkpath(home + QStringLiteral("/.config/fernwick/providers"));
        QFile provider(home + QStringLiteral("/.config/fernwick/providers/sub.yaml"));
        provider.open(QIODevice::WriteOnly | QIODevice::Truncate);
        provider.write(providerFile(proxies));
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
    QTemporaryDir m_runtimeRoot{fw::bench::sessionRuntimeTemplate()};
    QString m_runtime = m_runtimeRoot.path() + QStringLiteral("/run");
    Child m_backend;
    Child m_helper;
    QString m_backendUrl;
};

// The figures of one kind of launch, over the rounds.
struct Kind
{
    std::vector<double> roadMs;
    std::vector<double> coreMs;
    std::vector<double> coreLoadMs;
    std::vector<double> pushToProxyMs;
    std::vector<double> rssMB;
    std::vector<double> pssMB;
    std::vector<double> anonMB;
    std::vector<double> peakMB;
    std::map<std::string, double> milestoneTotals;

    void add(const LaunchBed::Launch& launch, const CoreAlone& core)
    {
        roadMs.push_back(launch.roadMs);
        coreMs.push_back(core.readyMs);
        coreLoadMs.push_back(core.loadMs);
        const auto pushed = launch.milestones.find("at_config_pushed_ms");
        if (pushed != launch.milestones.end())
            pushToProxyMs.push_back(launch.roadMs - pushed->second);
        const auto megabytes = [](qint64 kib) { return double(kib) / 1024.0; };
        rssMB.push_back(megabytes(launch.memory.rssKiB));
        pssMB.push_back(megabytes(launch.memory.pssKiB));
        anonMB.push_back(megabytes(launch.memory.anonKiB));
        peakMB.push_back(megabytes(launch.memory.peakKiB));
        for (const auto& [counter, ms] : launch.milestones)
            milestoneTotals[counter] += ms;
    }

    static double mean(const std::vector<double>& values)
    {
        return values.empty() ? 0
                              : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    }
    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    std::vector<double> appWorkMs() const
    {
        std::vector<double> work;
        for (size_t i = 0; i < roadMs.size(); ++i)
            work.push_back(roadMs[i] - coreMs[i]);
        return work;
    }
    // The road without any of the core's own work: its start and its load of the configuration.
    std::vector<double> appWorkWithoutCoreLoadMs() const
    {
        std::vector<double> work = appWorkMs();
        for (size_t i = 0; i < work.size(); ++i)
            work[i] -= coreLoadMs[i];
        return work;
    }

    void report(benchmark::State& state, const std::string& prefix) const
    {
        const double launches = double(roadMs.size());
        state.counters[prefix + "road_ms"] = mean(roadMs);
        state.counters[prefix + "core_ready_ms"] = mean(coreMs);
        state.counters[prefix + "core_load_ms"] = mean(coreLoadMs);
        state.counters[prefix + "app_work_ms"] = mean(appWorkMs());
        state.counters[prefix + "push_to_proxy_ms"] = mean(pushToProxyMs);
        state.counters[prefix + "rss_MB"] = mean(rssMB);
        state.counters[prefix + "pss_MB"] = mean(pssMB);
        state.counters[prefix + "anon_MB"] = mean(anonMB);
        state.counters[prefix + "peak_MB"] = mean(peakMB);
        for (const auto& [counter, total] : milestoneTotals)
            state.counters[prefix + counter] = total / launches;
    }
};

// A launch in `home`, added to `kind` with the stand-in core's own start beside it; false when the road
// was not completed.
bool launchInto(LaunchBed& road, const QString& home, int proxies, Kind& kind)
{
    const LaunchBed::Launch launch = road.launchOnce(home, proxies);
    if (!launch.ok)
        return false;
    const CoreAlone core = coreAlone(home);
    if (core.readyMs < 0 || core.loadMs < 0)
        return false;
    kind.add(launch, core);
    return true;
}

void BM_FirstAndLaterLaunch(benchmark::State& state)
{
    LaunchBed road;
    if (!road.start()) {
        state.SkipWithError("the stand-in backend or the helper did not start");
        return;
    }
    // Home 0 is the installation of the later launches: its first launch is not measured.
    if (!road.launchOnce(road.home(0), kSmallProxies).ok) {
        state.SkipWithError("the first launch did not set the system proxy");
        return;
    }
    Kind first;
    Kind later;
    int round = 0;
    for (auto _ : state) {
        ++round;
        if (!launchInto(road, road.home(round), kSmallProxies, first) ||
            !launchInto(road, road.home(0), kSmallProxies, later)) {
            state.SkipWithError("the system proxy was not set");
            return;
        }
        state.SetIterationTime((first.roadMs.back() + later.roadMs.back()) / 1000.0);
    }
    first.report(state, "first_");
    later.report(state, "later_");
    fw::bench::recordGoal("application work, first launch / later launch (median)",
                          Kind::median(first.appWorkMs()) / Kind::median(later.appWorkMs()),
                          kFirstLaunchGoal);
}
BENCHMARK(BM_FirstAndLaterLaunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void BM_RoadByConfigurationSize(benchmark::State& state)
{
    LaunchBed road;
    if (!road.start()) {
        state.SkipWithError("the stand-in backend or the helper did not start");
        return;
    }
    const QString smallHome = road.home(0);
    const QString largeHome = road.home(1);
    if (!road.launchOnce(smallHome, kSmallProxies).ok || !road.launchOnce(largeHome, kLargeProxies).ok) {
        state.SkipWithError("the first launch did not set the system proxy");
        return;
    }
    Kind small;
    Kind large;
    for (auto _ : state) {
        if (!launchInto(road, smallHome, kSmallProxies, small) ||
            !launchInto(road, largeHome, kLargeProxies, large)) {
            state.SkipWithError("the system proxy was not set");
            return;
        }
        state.SetIterationTime((small.roadMs.back() + large.roadMs.back()) / 1000.0);
    }
    small.report(state, "p" + std::to_string(kSmallProxies) + "_");
    large.report(state, "p" + std::to_string(kLargeProxies) + "_");
    fw::bench::recordGoal("road with 5,000 proxies / road with 50 (median)",
                          Kind::median(large.roadMs) / Kind::median(small.roadMs), kLargeRoadGoal);
    fw::bench::recordGoal("  the same without the core's own start and load of the file",
                          Kind::median(large.appWorkWithoutCoreLoadMs()) /
                              Kind::median(small.appWorkWithoutCoreLoadMs()),
                          kLargeRoadGoal);
    // A session refresh, a sign-out's reload or a decoding of the lists on the interface's thread would
    // land between the push and the proxy, in proportion to the configuration.
    fw::bench::recordGoal("configuration push to system proxy: 5,000 proxies over 50 (median)",
                          Kind::median(large.pushToProxyMs) - Kind::median(small.pushToProxyMs),
                          kPushToProxyExtraGoalMs, "ms");
    fw::bench::recordGoal("anonymous memory after the road: 5,000 proxies over 50 (median)",
                          Kind::median(large.anonMB) - Kind::median(small.anonMB), kLargeRoadAnonymousGoalMB,
                          "MB");
    fw::bench::recordGoal("resident peak of the road with 5,000 proxies / settled (median)",
                          Kind::median(large.peakMB) / Kind::median(large.rssMB), kPeakOverSettledGoal);
}
BENCHMARK(BM_RoadByConfigurationSize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

// Lets the event loop run for `ms` milliseconds.
void runFor(int ms)
{
    pollUntil([] { return false; }, ms);
}

void BM_IdleAfterTheRoad(benchmark::State& state)
{
    LaunchBed road;
    if (!road.start()) {
        state.SkipWithError("the stand-in backend or the helper did not start");
        return;
    }
    const QString home = road.home(0);
    // The installation's first launch puts its folders in place; the measured one is a later launch.
    if (!road.launchOnce(home, kLargeProxies).ok) {
        state.SkipWithError("the first launch did not set the system proxy");
        return;
    }
    for (auto _ : state) {
        LaunchBed::Running running = road.launch(home, kLargeProxies);
        const qint64 pid = running.app->processId();
        if (!running.launch.ok) {
            state.SkipWithError("the system proxy was not set");
            return;
        }
        runFor(kIdleSettleMs);
        const Activity start = activityOf(pid);
        runFor(kQuietWakeupSeconds * 1000);
        const Activity quiet = activityOf(pid);
        runFor((kIdleSeconds - kQuietWakeupSeconds) * 1000);
        const Activity idle = activityOf(pid);

        if (!road.openMenuBarWindow(home)) {
            state.SkipWithError("the second launch did not hand over to the running application");
            return;
        }
        runFor(kPopupSettleMs);
        const Activity popupStart = activityOf(pid);
        runFor(kPopupSeconds * 1000);
        const Activity popup = activityOf(pid);
        road.end(running);

        const double idleMs = double(idle.processNs - start.processNs) / 1e6;
        const double quietWakeups = double(quiet.mainThreadSwitches - start.mainThreadSwitches);
        const double popupWakeups =
            double(popup.mainThreadSwitches - popupStart.mainThreadSwitches) / kPopupSeconds;
        state.SetIterationTime(kIdleSeconds + kPopupSeconds);
        state.counters["idle_cpu_ms"] = idleMs;
        state.counters["idle_main_thread_cpu_ms"] = double(idle.mainThreadNs - start.mainThreadNs) / 1e6;
        state.counters["quiet_main_thread_wakeups"] = quietWakeups;
        state.counters["popup_main_thread_wakeups_per_s"] = popupWakeups;
        // Where the idle time went, by thread: a wake-up nobody asked for shows here first.
        for (const auto& [name, ns] : idle.threadNs) {
            const auto before = start.threadNs.find(name);
            const double ms = double(ns - (before == start.threadNs.end() ? 0 : before->second)) / 1e6;
            if (ms >= 1)
                state.counters["idle_cpu_ms_thread_" + name] = ms;
        }
        state.counters["popup_cpu_ms_per_s"] =
            double(popup.processNs - popupStart.processNs) / 1e6 / kPopupSeconds;
        fw::bench::recordGoal("processor time in 120 s idle after the road", idleMs, kIdleProcessorGoalMs,
                              "ms");
        fw::bench::recordGoal("main-thread wake-ups in 60 s idle after the road", quietWakeups,
                              kQuietWakeupGoal, "");
        fw::bench::recordGoal("main-thread wake-ups per second, menu-bar window open and idle", popupWakeups,
                              kPopupWakeupsPerSecondGoal, "");
    }
}
BENCHMARK(BM_IdleAfterTheRoad)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
