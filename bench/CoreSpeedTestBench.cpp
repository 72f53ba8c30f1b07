// The speed test of the node list: delay tests of 1,000 nodes against the stand-in core, each answering
// after 200 ms. With up to 100 requests on the wire the floor is 10 rounds, 2 s; one manager's six
// connections per host would need 167 rounds, about 33 s (the second benchmark shows it).
#include "app/ServiceWiring.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/CoreHttpSession.h"
#include "GoalReport.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace fw;

// Sets both the size of the generated configuration and the count of answers that ends a wait. The
// callbacks compare with it by equality, so each round must send exactly this many requests.
constexpr int kNodes = 1000;
constexpr auto kDelayMs = "200";
constexpr auto kSecret = "bench-secret";
constexpr int kReadyTimeoutMs = 20000;

// Pads the index to four digits, so 7 gives "🇭🇰 Node 0007". The configuration and the requests
// both take their names from here, which keeps them identical.
QString nodeName(int index)
{
    return QStringLiteral("🇭🇰 Node %1").arg(index, 4, 10, QLatin1Char('0'));
}

QByteArray configWithNodes()
{
    // Controller port 0 lets the system pick a free port, which start() then reads from the core's
    // output.
    QByteArray yaml = "external-controller: 127.0.0.1:0\nsecret: \"" + QByteArray(kSecret) +
                      "\"\nmixed-port: 0\nproxies:\n";
    QByteArray members;
    for (int i = 0; i < kNodes; ++i) {
        const QByteArray name = nodeName(i).toUtf8();
        yaml += "  - {name: \"" + name + "\", type: ss, server: n" + QByteArray::number(i) +
                ".example.invalid, port: 443, cipher: aes-128-gcm, password: x}\n";
        members += (i ? ", \"" : "\"") + name + "\"";
    }
    yaml += "proxy-groups:\n  - {name: Proxy, type: select, proxies: [" + members +
            "]}\nrules:\n  - MATCH,Proxy\n";
    return yaml;
}

// The stand-in core next to this program, on a configuration of kNodes nodes.
class StandinCore
{
public:
    bool start(const QString& home)
    {
        const QString config = home + QStringLiteral("/bench.yaml");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(configWithNodes());
        // Closing flushes the buffered text to disk before the core opens the file.
        file.close();
        // Begins with a copy of this process's environment, because setProcessEnvironment replaces
        // what the child would inherit, including the folders set in main.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FW_CORE_DEFAULT_DELAY_MS"), QLatin1String(kDelayMs));
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/fernwick-standin-core"),
                        {QStringLiteral("-d"), home, QStringLiteral("-f"), config});
        static const QRegularExpression ready(
            QStringLiteral("RESTful API listening at: 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer waited;
        waited.start();
        // The state check ends the wait early when the program fails to start or exits, instead of
        // using up the 20 s; the 100 ms slices let both conditions be tested regularly.
        while (waited.elapsed() < kReadyTimeoutMs && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
            const auto match = ready.match(QString::fromUtf8(m_output));
            if (match.hasMatch()) {
                m_port = match.captured(1).toInt();
                return true;
            }
        }
        return false;
    }

    ~StandinCore()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    int port() const { return m_port; }

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};

// Runs the event loop until `answered` reaches kNodes; `loop` is quit by the last answer.
void waitForAll(QEventLoop& loop, const int& answered)
{
    // If the last answer came while requests were still being sent, quit() has already run on a
    // loop that was not yet executing and had no effect; exec() would then never return.
    if (answered < kNodes)
        loop.exec();
}

void BM_SpeedTest1000Nodes(benchmark::State& state)
{
    ApiRequest api;
    int measured = 0;
    for (auto _ : state) {
        int answered = 0;
        measured = 0;
        QEventLoop loop;
        for (int i = 0; i < kNodes; ++i) {
            api.getProxyDelay(nodeName(i), [&answered, &measured, &loop](int delay) {
                // A failed test still counts as answered, so the round ends, but only a positive
                // delay counts as measured. The counter restarts each iteration and so reports the
                // last round.
                measured += delay > 0 ? 1 : 0;
                if (++answered == kNodes)
                    loop.quit();
            });
        }
        waitForAll(loop, answered);
    }
    state.counters["measured"] = measured;
    state.counters["peak_in_flight"] = api.session().peakInFlight();
}
// Real time is what matters here: the thread mostly sleeps in the event loop, which CPU time would
// not show.
BENCHMARK(BM_SpeedTest1000Nodes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same requests through six connections, as one QNetworkAccessManager would send them.
void BM_SpeedTest1000NodesSixConnections(benchmark::State& state)
{
    CoreHttpSession session(CoreHttpSession::kConnectionsPerManager);
    for (auto _ : state) {
        int answered = 0;
        QEventLoop loop;
        for (int i = 0; i < kNodes; ++i) {
            CoreRequest request = ApiRequest::urlEncodedRequest(
                QStringLiteral("/proxies/") + *ApiRequest::pathSegment(nodeName(i)) +
                    QStringLiteral("/delay"),
                "GET",
                {{QStringLiteral("timeout"), QStringLiteral("2500")},
                 {QStringLiteral("url"), ConfigManager::shared().benchMarkUrl()}});
            // The lambda captures nothing because it is destroyed at the end of this statement,
            // while its coroutine is still suspended; parameters are copied into the coroutine
            // frame and survive. The pointers refer to locals of this function, which waitForAll
            // keeps in scope until the last answer.
            [](CoreHttpSession* s, CoreRequest r, int* count, QEventLoop* done) -> QCoro::Task<> {
                co_await s->send(std::move(r));
                if (++*count == kNodes)
                    done->quit();
            }(&session, std::move(request), &answered, &loop);
        }
        waitForAll(loop, answered);
    }
    state.counters["peak_in_flight"] = session.peakInFlight();
}
BENCHMARK(BM_SpeedTest1000NodesSixConnections)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    fw::ServiceWiring::install();
    // Settings and logs of this run stay in a folder of its own.
    QTemporaryDir home;
    // Done before the application object and the first use of ConfigManager, so that paths taken
    // from these variables fall inside the temporary folder.
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(variable, home.path().toUtf8() + '/' + variable);
    QCoreApplication app(argc, argv);
    // start() writes bench.yaml here, and QFile does not create missing folders.
    QDir().mkpath(home.path() + QStringLiteral("/core"));
    // Declared after the temporary folder, so the process is stopped before its folder is removed.
    StandinCore core;
    if (!core.start(home.path() + QStringLiteral("/core"))) {
        std::fprintf(stderr, "the stand-in core did not start\n");
        return 1;
    }
    fw::ConfigManager::shared().setApiPort(QString::number(core.port()));
    fw::ConfigManager::shared().setApiSecret(QLatin1String(kSecret));
    fw::ConfigManager::shared().setIsRunning(true);

    return fw::bench::runBenchmarksAndPrintGoals(argc, argv);
}
