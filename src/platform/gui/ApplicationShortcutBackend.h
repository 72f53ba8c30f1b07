#pragma once

#include "platform/GlobalShortcutBackend.h"

#include <QHash>
#include <QList>

namespace fw {

// Shortcuts inside the application: the combinations are caught while one of the application's
// windows has the keyboard, before any widget sees them. An application event filter and not
// QShortcut, because the handlers also need the key's release.
class ApplicationShortcutBackend final : public GlobalShortcutBackend
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationShortcutBackend)

public:
    explicit ApplicationShortcutBackend(QObject* parent = nullptr);
    ~ApplicationShortcutBackend() override;

    bool grab(QKeyCombination combination) override;
    void release(QKeyCombination combination) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QKeyCombination> m_grabbed;
    // The combination each held key was pressed with, by key.
    QHash<int, QKeyCombination> m_down;
};

} // namespace fw
