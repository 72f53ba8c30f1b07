// The application's start to its event loop, next to the least a Qt tray program does (an application
// object, a tray icon and a menu of 200 actions: bench-minimal-tray). Both are launched alternately,
// each with a probe preloaded that notes when the event loop delivers its first event and the peak
// memory by then, and ends the program there. Reported for each program, over kLaunches launches:
//   <name>_min_ms, <name>_median_ms   launch (fork) to the event loop;
//   <name>_hwm_MB                     median peak resident memory by then;
// and the ratios application / tray program: the median start at most kStartGoal, the median peak
// memory at most kMemoryGoal.
//
// The application starts as a later launch of one installation (one untimed launch first), with the
// settings `make run` writes, on the offscreen platform, with no session bus and no helper listening, and
// a runtime folder in memory as a desktop session has it.
#include "base/Deployment.h"
#include "GoalReport.h"
#include "platform/SingleInstance.h"
#include "SessionRuntime.h"
#include "system/helper/HelperProtocol.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

namespace {

constexpr int kLaunches = 30;
constexpr int kLaunchTimeoutMs = 30000;
constexpr double kStartGoal = 1.5;
constexpr double kMemoryGoal = 1.4;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct Start
{
    bool ok = false;
    double ms = 0;
    double hwmMB = 0;
};

struct Figures
{
    std::vector<double> ms;
    std::vector<double> hwmMB;

    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    double minMs() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double medianMs() const { return median(ms); }
    double medianHwmMB() const { return median(hwmMB); }
};

class Launcher final
{
public:
    Launcher()
    {
        for (const QString& folder : {home(), runtime(), home() + QStringLiteral("/.config/fernwick")})
            QDir().mkpath(folder);
        QFile::setPermissions(runtime(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The backend list `make run` seeds (no discovery at start); nothing listens there.
        m_settings = QJsonObject{
            {"apiServer", QJsonObject{{"array", QJsonArray{QJsonObject{{"text", "http://127.0.0.1:9"}}}}}},
            {"hasChecked", QJsonObject{{"bool", true}}},
            {"proxyPortAutoSet", QJsonObject{{"bool", true}}}};
        // Every endpoint on this machine, as `make run` has it, so that nothing a launch does can reach out.
        QFile file(deployment());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(QJsonDocument(QJsonObject{{"builtInApiServers", QJsonArray{"http://127.0.0.1:9"}},
                                                 {"resolverURLs", QJsonArray{"http://127.0.0.1:9/dns-query"}},
                                                 {"apiDiscoveryName", "_api.fernwick.bench"},
                                                 {"acceptedSchemes", QJsonArray{"https", "http"}},
                                                 {"updateFeedURL", "http://127.0.0.1:9/appcast.xml"},
                                                 {"documentationHost", "127.0.0.1"},
                                                 {"refundURL", "http://127.0.0.1:9/"}})
                           .toJson());
        }
    }

    // After the first launch the settings are kept as that launch left them, so that later launches
    // find what they would find: only the launch counter is put back.
    void keepSettings()
    {
        QFile settings(settingsPath());
        if (settings.open(QIODevice::ReadOnly))
            m_settings = QJsonDocument::fromJson(settings.readAll()).object();
        m_settings.remove(QStringLiteral("launch_fail_times"));
    }

    Start application()
    {
        // Every launch ends at its event loop, as if killed: put back what a clean end would have left,
        // so that no launch meets the launch protection or a stale instance socket.
        QFile settings(settingsPath());
        if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            settings.write(QJsonDocument(m_settings).toJson());
        settings.close();
        const QString socket = runtime() + QLatin1Char('/') + QLatin1String(fw::SingleInstance::kFolderName) +
                               QLatin1Char('/') + QLatin1String(fw::SingleInstance::kSocketFileName);
        QFile::remove(socket);
        QFile::remove(socket + QStringLiteral(".lock"));

        QProcessEnvironment environment = base();
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home() + QStringLiteral("/.local/state"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QLatin1String(fw::Deployment::kFileEnv), deployment());
        environment.insert(QLatin1String(fw::HelperProtocol::kSocketPathEnv),
                           runtime() + QStringLiteral("/no-helper/helper.sock"));
        return run(QStringLiteral(FW_APPLICATION), environment);
    }

    Start trayProgram() { return run(QStringLiteral(FW_MINIMAL_TRAY), base()); }

private:
    QProcessEnvironment base() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FW_EVENT_LOOP_PROBE));
        environment.insert(QStringLiteral("FW_PROBE_OUT"), probeOut());
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return environment;
    }

    Start run(const QString& program, QProcessEnvironment environment)
    {
        QFile::remove(probeOut());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        const long long launchedNs = monotonicNs();
        process.start(program, {});
        process.waitForFinished(kLaunchTimeoutMs);
        QFile out(probeOut());
        if (!out.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> words = out.readAll().simplified().split(' ');
        if (words.size() != 4)
            return {};
        return Start{true, double(words[1].toLongLong() - launchedNs) / 1e6, words[3].toDouble() / 1024.0};
    }

    QString home() const { return m_root.path() + QStringLiteral("/home"); }
    QString runtime() const { return m_runtime.path(); }
    QString probeOut() const { return m_root.path() + QStringLiteral("/probe.out"); }
    QString deployment() const { return home() + QStringLiteral("/deployment.json"); }
    QString settingsPath() const { return home() + QStringLiteral("/.config/com.fernwick.desktop.json"); }

    QTemporaryDir m_root{QStringLiteral("/tmp/fwbench-start-XXXXXX")};
    QTemporaryDir m_runtime{fw::bench::sessionRuntimeTemplate()};
    QJsonObject m_settings;
};

void BM_StartToEventLoop(benchmark::State& state)
{
    Launcher launcher;
    // The first launch of the installation puts its folders in place; it is not what is measured.
    if (!launcher.application().ok || !launcher.trayProgram().ok) {
        state.SkipWithError("a program did not reach its event loop");
        return;
    }
    launcher.keepSettings();
    Figures application;
    Figures tray;
    for (auto _ : state) {
        for (int i = 0; i < kLaunches; ++i) {
            const Start mine = launcher.application();
            const Start yardstick = launcher.trayProgram();
            if (!mine.ok || !yardstick.ok) {
                state.SkipWithError("a program did not reach its event loop");
                return;
            }
            application.ms.push_back(mine.ms);
            application.hwmMB.push_back(mine.hwmMB);
            tray.ms.push_back(yardstick.ms);
            tray.hwmMB.push_back(yardstick.hwmMB);
        }
        state.SetIterationTime(application.medianMs() / 1000.0);
    }
    state.counters["app_min_ms"] = application.minMs();
    state.counters["app_median_ms"] = application.medianMs();
    state.counters["app_hwm_MB"] = application.medianHwmMB();
    state.counters["tray_min_ms"] = tray.minMs();
    state.counters["tray_median_ms"] = tray.medianMs();
    state.counters["tray_hwm_MB"] = tray.medianHwmMB();
    fw::bench::recordGoal("start to the event loop, median: application / tray program",
                          application.medianMs() / tray.medianMs(), kStartGoal);
    fw::bench::recordGoal("peak memory by the event loop: application / tray program",
                          application.medianHwmMB() / tray.medianHwmMB(), kMemoryGoal);
}
BENCHMARK(BM_StartToEventLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
