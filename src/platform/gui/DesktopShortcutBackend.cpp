/*
 * Offers each new grab to the X11 backend first and falls back to the application's own windows.
 * The list of system-wide combinations records where a grab went, and release() uses it to pick
 * the same backend. Key signals from both are passed on as this object's own.
 */
#include "platform/gui/DesktopShortcutBackend.h"

#include "platform/gui/ApplicationShortcutBackend.h"
#include "platform/gui/X11ShortcutBackend.h"

namespace fw {

DesktopShortcutBackend::DesktopShortcutBackend(QObject* parent)
    : GlobalShortcutBackend(parent)
    , m_application(new ApplicationShortcutBackend(this))
{
    if (X11ShortcutBackend::isAvailable())
        m_x11 = new X11ShortcutBackend(this);
    // Without X11 the second pointer is null and is skipped, leaving the application backend
    // alone.
    for (GlobalShortcutBackend* backend :
         {static_cast<GlobalShortcutBackend*>(m_application), static_cast<GlobalShortcutBackend*>(m_x11)}) {
        if (!backend)
            continue;
        connect(backend, &GlobalShortcutBackend::pressed, this, &GlobalShortcutBackend::pressed);
        connect(backend, &GlobalShortcutBackend::released, this, &GlobalShortcutBackend::released);
    }
}

DesktopShortcutBackend::~DesktopShortcutBackend() = default;

bool DesktopShortcutBackend::grab(QKeyCombination combination)
{
    if (m_systemWide.contains(combination))
        return true;
    if (m_x11 && m_x11->grab(combination)) {
        m_systemWide.append(combination);
        return true;
    }
    return m_application->grab(combination);
}

void DesktopShortcutBackend::release(QKeyCombination combination)
{
    // A removed entry proves that m_x11 exists, since grab() adds to the list only after an X11
    // grab succeeded.
    if (m_systemWide.removeAll(combination) > 0)
        m_x11->release(combination);
    else
        m_application->release(combination);
}

bool DesktopShortcutBackend::isSystemWide(QKeyCombination combination) const
{
    return m_systemWide.contains(combination);
}

} // namespace fw
