#pragma once

#include "platform/DesktopAppearance.h"

#include <QDBusConnection>

class QDBusMessage;

namespace fw {

// The preference of the freedesktop settings portal: "color-scheme" in the namespace
// "org.freedesktop.appearance", read once without blocking and then followed through the portal's
// SettingChanged signal. Without a bus or a portal (or with a portal that does not know the setting) the
// preference stays `none`, and the caller decides from the palette.
class PortalDesktopAppearance final : public DesktopAppearance
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PortalDesktopAppearance)

public:
    static constexpr auto kService = "org.freedesktop.portal.Desktop";
    static constexpr auto kPath = "/org/freedesktop/portal/desktop";
    static constexpr auto kInterface = "org.freedesktop.portal.Settings";
    static constexpr auto kNamespace = "org.freedesktop.appearance";
    static constexpr auto kKey = "color-scheme";

    // Uses the session bus.
    explicit PortalDesktopAppearance(QObject* parent = nullptr);
    explicit PortalDesktopAppearance(const QDBusConnection& bus, QObject* parent = nullptr);
    ~PortalDesktopAppearance() override;

    // The preference a portal value stands for: 1 dark, 2 light, anything else none. Portals wrap the
    // value of Read in one variant more than that of SettingChanged; both forms are accepted.
    static Preference preferenceFromValue(const QVariant& value);

private Q_SLOTS:
    // Qt 6.4 refuses to connect a signal to a slot with a QDBusVariant parameter: the whole message it is.
    void onSettingChanged(const QDBusMessage& message);

private:
    QDBusConnection m_bus;
    // A change signal that arrives before the first answer wins over that answer.
    bool m_changeSeen = false;
};

} // namespace fw
