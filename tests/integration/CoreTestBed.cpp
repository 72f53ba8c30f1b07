#include "CoreTestBed.h"

#include "base/Paths.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/CoreHttpSession.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace fw::test {

namespace {
// Answers that lead to further requests, at most, before the road to the core is quiet.
constexpr int kSettleRounds = 10;
} // namespace

bool CoreTestBed::requestsSettled(ApiRequest& api)
{
    const CoreHttpSession& session = api.session();
    // A round is quiet only if nothing is in flight after the second drain, which runs the work
    // that the last answers queued. If that work sends one more request, inFlight() is 1 there and
    // the next round waits for it; ten such rounds in a row give false.
    for (int round = 0; round < kSettleRounds; ++round) {
        if (!drainMainQueue() || !waitUntil([&session] { return session.inFlight() == 0; }))
            return false;
        // An answer handled just now may have queued or sent more.
        if (drainMainQueue() && session.inFlight() == 0)
            return true;
    }
    return false;
}

// The secret must equal kSecret, which proxies() sends and useCore() sets by default. Port 0 for
// the controller lets the system pick a free one, which start() then reads from the core.
QByteArray CoreTestBed::defaultConfig()
{
    return R"(external-controller: 127.0.0.1:0
secret: "test-secret"
mixed-port: 0
mode: rule
proxies:
  - {name: "HK 01", type: ss, server: hk.example.invalid, port: 443, cipher: aes-128-gcm, password: x}
  - {name: "JP/02", type: ss, server: jp.example.invalid, port: 443, cipher: aes-128-gcm, password: x}
  - {name: "🇺🇸 US", type: ss, server: us.example.invalid, port: 443, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: Proxy, type: select, proxies: ["HK 01", "JP/02", "🇺🇸 US", DIRECT]}
  - {name: "Group A", type: select, proxies: ["HK 01", "JP/02"]}
  - {name: Auto, type: url-test, proxies: ["HK 01", "JP/02"], url: "https://www.gstatic.com/generate_204", interval: 300}
proxy-providers:
  sub-a: {type: http, url: "http://sub.example.invalid/a", path: ./providers/a.yaml, interval: 3600}
  sub-b: {type: http, url: "http://sub.example.invalid/b", path: ./providers/b.yaml, interval: 3600}
  local: {type: file, path: ./providers/local.yaml}
  inline-pool:
    type: inline
    payload:
      - {name: "pool-a", type: ss, server: a.example.invalid, port: 1, cipher: aes-128-gcm, password: x}
rule-providers:
  ads: {type: inline, behavior: domain, payload: [ads.example.com]}
  more: {type: inline, behavior: domain, payload: [x.example.com]}
rules:
  - MATCH,Proxy
)";
}

CoreTestBed::CoreTestBed() = default;

CoreTestBed::~CoreTestBed() = default;

bool CoreTestBed::start(const QByteArray& yaml, const QMap<QString, QString>& environment)
{
    for (auto it = environment.begin(); it != environment.end(); ++it)
        m_core.setEnvironment(it.key(), it.value());
    if (!m_core.start(m_core.writeFile(QStringLiteral("running.yaml"), yaml)))
        return false;
    // Only a running core has a port to relay to, so the recorder is made after it.
    m_recorder = std::make_unique<CoreRequestRecorder>(quint16(m_core.port()));
    return m_recorder->listen();
}

void CoreTestBed::useCore(bool running, const QString& secret)
{
    ConfigManager& manager = ConfigManager::shared();
    manager.setOverrideApiURL(std::nullopt);
    manager.setOverrideSecret(std::nullopt);
    manager.setApiPort(QString::number(m_recorder->port()));
    manager.setApiSecret(secret);
    manager.setIsRunning(running);
}

QJsonObject CoreTestBed::proxies()
{
    return m_core.request("GET", QStringLiteral("/proxies"), QLatin1String(kSecret))
        .json()
        .object()
        .value("proxies")
        .toObject();
}

QString CoreTestBed::writeUserConfig(const QString& name, const QByteArray& yaml)
{
    QDir().mkpath(Paths::configFolderPath());
    // The folder path is joined as it stands and so has to end in a slash.
    const QString path = Paths::configFolderPath() + name + QStringLiteral(".yaml");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(yaml);
    return path;
}

} // namespace fw::test
