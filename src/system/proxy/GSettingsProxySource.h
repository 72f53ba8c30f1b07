#pragma once

#include "system/proxy/DesktopProxySource.h"

#include <memory>

namespace fw {

// GNOME's proxy settings (org.gnome.system.proxy and its http, https and socks children) through GIO's
// GSettings, which reads the user's dconf database and hears of every change through the session bus.
// The change signals arrive in the GLib main context of the thread that created the object, which Qt's
// event loop runs on Linux.
class GSettingsProxySource final : public DesktopProxySource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GSettingsProxySource)

public:
    // The schema is installed, settings are kept by a real backend (not GIO's in-memory stand-in, which
    // would only ever answer the defaults) and a session bus is there to tell of changes.
    static bool isAvailable();

    explicit GSettingsProxySource(QObject* parent = nullptr);
    ~GSettingsProxySource() override;

    std::optional<QJsonObject> read() override;
    void watch() override;

private:
    struct Schemas;
    std::unique_ptr<Schemas> m_schemas;
    bool m_watching = false;
};

} // namespace fw
