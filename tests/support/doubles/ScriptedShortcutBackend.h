#pragma once

#include "platform/GlobalShortcutBackend.h"

#include <QList>

namespace fw {

// The test double of the shortcut backend: keeps the grabbed combinations, refuses the scripted ones,
// and plays presses and releases of the grabbed ones.
class ScriptedShortcutBackend final : public GlobalShortcutBackend
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptedShortcutBackend)

public:
    explicit ScriptedShortcutBackend(QObject* parent = nullptr);

    QList<QKeyCombination> refused;

    const QList<QKeyCombination>& grabbed() const { return m_grabbed; }

    bool grab(QKeyCombination combination) override;
    void release(QKeyCombination combination) override;

    // Presses and releases `combination` when it is grabbed; false when nothing was delivered.
    bool play(QKeyCombination combination);

private:
    QList<QKeyCombination> m_grabbed;
};

} // namespace fw
