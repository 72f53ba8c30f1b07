#include "platform/DesktopAppearance.h"

#include "platform/PortalDesktopAppearance.h"

namespace fw {

DesktopAppearance::DesktopAppearance(QObject* parent)
    : QObject(parent)
{}

DesktopAppearance::~DesktopAppearance() = default;

DesktopAppearance& DesktopAppearance::shared()
{
    // Never destroyed: it holds a bus connection that must not be torn down after the application object.
    static DesktopAppearance* const instance = new PortalDesktopAppearance;
    return *instance;
}

void DesktopAppearance::setPreference(Preference preference)
{
    if (preference == m_preference)
        return;
    m_preference = preference;
    Q_EMIT preferenceChanged();
}

} // namespace fw
