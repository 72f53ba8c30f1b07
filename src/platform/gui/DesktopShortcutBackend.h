#pragma once

#include "platform/GlobalShortcutBackend.h"

#include <QList>

namespace fw {

class ApplicationShortcutBackend;
class X11ShortcutBackend;

// The desktop's shortcuts: system-wide grabs on X11 where the display lets the application take the
// key; inside the application otherwise (other display servers, a combination another program holds).
// The application installs one at launch with KeyboardShortcuts::setBackend.
class DesktopShortcutBackend final : public GlobalShortcutBackend
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopShortcutBackend)

public:
    explicit DesktopShortcutBackend(QObject* parent = nullptr);
    ~DesktopShortcutBackend() override;

    bool grab(QKeyCombination combination) override;
    void release(QKeyCombination combination) override;

    // Whether `combination` is held system-wide (and not only inside the application).
    bool isSystemWide(QKeyCombination combination) const;

private:
    X11ShortcutBackend* m_x11 = nullptr;
    ApplicationShortcutBackend* m_application = nullptr;
    QList<QKeyCombination> m_systemWide;
};

} // namespace fw
