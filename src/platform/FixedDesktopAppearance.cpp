/*
 * Holds a light or dark preference set by its creator or through the setter, and signals only when
 * a new value differs.
 */
#include "platform/FixedDesktopAppearance.h"

namespace fw {

FixedDesktopAppearance::FixedDesktopAppearance(Preference preference, QObject* parent)
    : DesktopAppearance(parent)
    , m_preference(preference)
{}

FixedDesktopAppearance::~FixedDesktopAppearance() = default;

void FixedDesktopAppearance::setPreference(Preference preference)
{
    if (preference == m_preference)
        return;
    m_preference = preference;
    Q_EMIT preferenceChanged();
}

} // namespace fw
