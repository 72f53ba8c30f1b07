#pragma once

#include "CoreControl.h"
#include "CoreState.h"
#include "ProxyListeners.h"

#include <memory>
#include <optional>
#include <QObject>

namespace fw {
class UnixSignalWatcher;
}

namespace fw::standin {

class RestServer;

// The core's run mode: reads the configuration, opens the proxy ports and the REST interface, and
// keeps running until SIGINT or SIGTERM; SIGHUP reloads the start file. Injected failures (Knobs)
// decide whether it refuses to start, comes up late or never, or crashes.
class CoreRunner final : public QObject, public CoreControl
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoreRunner)

public:
    struct Options
    {
        QString homeDir;
        // "-" reads the configuration from standard input once.
        QString configPath;
        QString externalController;
        std::optional<QString> secret;
        QString externalUi;
    };

    explicit CoreRunner(Options options, QObject* parent = nullptr);
    ~CoreRunner() override;

    // An exit status when the core ends at once; none while it runs in the event loop.
    std::optional<int> start();

    CoreState& state() override { return m_state; }
    std::optional<QString> applyConfig(const QString& path, const QByteArray& payload, bool force) override;
    QString startConfigPath() const override { return m_options.configPath; }
    void applyListeners() override;

private:
    std::optional<QString> parse(const QString& path, const QByteArray& payload, CoreConfig& out) const;
    void startController();
    void onSignal(int signal);

    Options m_options;
    QByteArray m_stdinConfig;
    CoreState m_state;
    ProxyListeners m_listeners;
    std::unique_ptr<RestServer> m_server;
    UnixSignalWatcher* m_signals = nullptr;
    // Fixed for the life of the process: a reload does not move the REST interface or change its secret.
    QString m_controller;
    QString m_secret;
    QString m_uiFolder;
};

} // namespace fw::standin
