/*
 * Keeps the set of grabbed key combinations and delivers key events for those alone.
 */
#include "support/doubles/ScriptedShortcutBackend.h"

namespace fw {

ScriptedShortcutBackend::ScriptedShortcutBackend(QObject* parent)
    : GlobalShortcutBackend(parent)
{}

bool ScriptedShortcutBackend::grab(QKeyCombination combination)
{
    // Checked at the grab only: refusing a combination later does not release one already held.
    if (refused.contains(combination))
        return false;
    // Repeated grabs keep one entry, so a single release() ends them all.
    if (!m_grabbed.contains(combination))
        m_grabbed.append(combination);
    return true;
}

void ScriptedShortcutBackend::release(QKeyCombination combination)
{
    m_grabbed.removeAll(combination);
}

bool ScriptedShortcutBackend::play(QKeyCombination combination)
{
    if (!m_grabbed.contains(combination))
        return false;
    Q_EMIT pressed(combination);
    Q_EMIT released(combination);
    return true;
}

} // namespace fw
