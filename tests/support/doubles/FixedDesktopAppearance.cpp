/*
 * Sets the preference during construction, so the object has it before a test can connect to it.
 */
#include "support/doubles/FixedDesktopAppearance.h"

namespace fw {

FixedDesktopAppearance::FixedDesktopAppearance(Preference preference, QObject* parent)
    : DesktopAppearance(parent)
{
    setPreference(preference);
}

FixedDesktopAppearance::~FixedDesktopAppearance() = default;

} // namespace fw
