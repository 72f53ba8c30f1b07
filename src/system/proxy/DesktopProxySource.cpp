/*
 * Chooses which desktop store the session's proxy settings are read from, looking at the
 * environment afresh on every call.
 */
#include "system/proxy/DesktopProxySource.h"

#include "system/proxy/GSettingsProxySource.h"
#include "system/proxy/KioslavercProxySource.h"

#include <QProcessEnvironment>

namespace fw {

DesktopProxySource::DesktopProxySource(QObject* parent)
    : QObject(parent)
{}

DesktopProxySource::~DesktopProxySource() = default;

std::unique_ptr<DesktopProxySource> DesktopProxySource::forSession()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString chosen = environment.value(QLatin1String(kStoreEnv));
    if (chosen == QLatin1String("none"))
        return nullptr;
    // The session's desktop counts only when the override is empty. An override of "gnome" skips
    // KDE but still needs GSettings to be available, else the result is null as with "none".
    const bool kde =
        chosen == QLatin1String("kde") ||
        (chosen.isEmpty() &&
         environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).contains(QLatin1String("KDE")));
    if (kde)
        return std::make_unique<KioslavercProxySource>(environment);
    if (GSettingsProxySource::isAvailable())
        return std::make_unique<GSettingsProxySource>();
    return nullptr;
}

} // namespace fw
