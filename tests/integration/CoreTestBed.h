#pragma once

#include "CoreRequestRecorder.h"
#include "StandinCoreProcess.h"

#include <memory>
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace fw {
class ApiRequest;
}

namespace fw::test {

// The stand-in core started directly (no helper) with a recorder in front of its REST interface, and
// the run state pointed at the recorder, as the application's delegate would point it at the core.
class CoreTestBed final
{
public:
    static constexpr auto kSecret = "test-secret";

    // Groups "Proxy", "Group A" (selectors) and "Auto"; nodes "HK 01", "JP/02", "🇺🇸 US"; proxy providers
    // "sub-a", "sub-b" (HTTP), "local" (File), "inline-pool" (Inline); rule providers "ads", "more".
    static QByteArray defaultConfig();

    CoreTestBed();
    ~CoreTestBed();

    // Starts the core on `yaml` with `environment` added to its own.
    bool start(const QByteArray& yaml = defaultConfig(), const QMap<QString, QString>& environment = {});
    // Run state: the recorder's port, the secret, running; no external controller.
    void useCore(bool running = true, const QString& secret = QLatin1String(kSecret));
    // Writes a configuration file into the application's configuration folder; its path.
    static QString writeUserConfig(const QString& name, const QByteArray& yaml = defaultConfig());
    // Every request that `api` sent to the core is answered and its answer handled, and so is the work
    // queued by then: a request sent by mistake has reached the recorder. False when that does not come.
    static bool requestsSettled(ApiRequest& api);

    StandinCoreProcess& core() { return m_core; }
    // The core's "proxies" object as its REST interface answers it now.
    QJsonObject proxies();
    CoreRequestRecorder& recorder() { return *m_recorder; }

private:
    StandinCoreProcess m_core;
    std::unique_ptr<CoreRequestRecorder> m_recorder;
};

} // namespace fw::test
