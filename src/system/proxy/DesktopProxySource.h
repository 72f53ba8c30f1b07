#pragma once

#include <memory>
#include <optional>
#include <QJsonObject>
#include <QObject>

namespace fw {

// The desktop's own store of the session's proxy settings, as the application reads and follows it:
// GNOME's org.gnome.system.proxy through GSettings, or KDE's kioslaverc. Another program or the user may
// change it at any time; the helper writes it on the application's behalf. Where the session has no
// such store, the helper's record of what it applied stands in (HelperProxyState).
class DesktopProxySource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopProxySource)

public:
    // "gnome", "kde" or "none" (the helper's record alone) instead of the session's own choice: for
    // runs whose helper writes no desktop store (`make run`).
    static constexpr auto kStoreEnv = "FERNWICK_DESKTOP_PROXY_STORE";

    explicit DesktopProxySource(QObject* parent = nullptr);
    ~DesktopProxySource() override;

    // The settings now, in the helper's answer shape ({service: proxy dictionary}); none when the store
    // cannot be read.
    virtual std::optional<QJsonObject> read() = 0;
    // Starts following the store; changed() is emitted on the thread that called it.
    virtual void watch() = 0;

    // The store of this session: KDE's in a KDE session, else GNOME's where its schema and a settings
    // service are there; none otherwise.
    static std::unique_ptr<DesktopProxySource> forSession();

Q_SIGNALS:
    void changed();
};

} // namespace fw
