#pragma once

#include <QKeyCombination>
#include <QObject>

namespace fw {

// Delivers key combinations that the application asked for: system-wide where the desktop lets a
// program take a key, otherwise while one of the application's windows has the keyboard. The GUI
// library provides the desktop's backend (DesktopShortcutBackend); tests use a ScriptedShortcutBackend.
// Lives on the main thread.
class GlobalShortcutBackend : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlobalShortcutBackend)

public:
    explicit GlobalShortcutBackend(QObject* parent = nullptr);
    ~GlobalShortcutBackend() override;

    // Starts delivering `combination` (key and the modifiers Shift, Control, Alt, Meta); false when it
    // cannot be delivered at all.
    virtual bool grab(QKeyCombination combination) = 0;
    virtual void release(QKeyCombination combination) = 0;

Q_SIGNALS:
    void pressed(QKeyCombination combination);
    // The key of a pressed combination went up, whatever modifiers were let go before it. Once per
    // press: held keys repeat no release.
    void released(QKeyCombination combination);
};

} // namespace fw
