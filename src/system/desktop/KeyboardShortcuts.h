#pragma once

#include <functional>
#include <optional>
#include <QHash>
#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

namespace fw {

class GlobalShortcutBackend;

// Named keyboard shortcuts: each name's key combination is kept in the settings store under
// "KeyboardShortcuts_" + name, as {"keyCode": Qt key, "modifiers": Qt modifier flags}, or false once the
// user cleared it. Handlers run when a named shortcut is pressed or released; only names with a handler
// take their key from the desktop, so a recorded shortcut without one leaves the key to other programs.
// Lives on the main thread.
class KeyboardShortcuts final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardShortcuts)

public:
    static constexpr auto kStoragePrefix = "KeyboardShortcuts_";
    using Handler = std::function<void()>;

    static KeyboardShortcuts& shared();
    // Has the next use make a new instance (see SharedInstance).
    static void resetForTesting();

    explicit KeyboardShortcuts(QObject* parent = nullptr);
    ~KeyboardShortcuts() override;

    // The desktop side that delivers the keys (the application installs DesktopShortcutBackend at
    // launch); the shortcuts with handlers are taken again from the new backend. The caller keeps
    // ownership; nullptr detaches.
    void setBackend(GlobalShortcutBackend* backend);

    // Creates `name` on its first declaration: with a default, that default is stored when nothing is
    // stored for the name yet. Later declarations change nothing.
    void declare(const QString& name, std::optional<QKeyCombination> defaultShortcut = std::nullopt);
    // The stored shortcut of `name`; none when it has none or the user cleared it.
    std::optional<QKeyCombination> shortcut(const QString& name) const;
    // Stores (or, with none, clears) the shortcut of `name` and takes its new key.
    void setShortcut(const QString& name, std::optional<QKeyCombination> shortcut);

    void onKeyDown(const QString& name, Handler handler);
    void onKeyUp(const QString& name, Handler handler);
    // Drops the handlers of `name`; its key goes back to the desktop.
    void removeHandlers(const QString& name);

    // While paused (a recorder is listening) no shortcut takes its key.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    static QString storageKey(const QString& name);
    static QVariant encode(std::optional<QKeyCombination> shortcut);
    // The stored value of a name: none when nothing usable is stored, a value holding none when the
    // user cleared the shortcut.
    static std::optional<std::optional<QKeyCombination>> decode(const QVariant& stored);

Q_SIGNALS:
    void shortcutChanged(const QString& name);

private:
    struct Handlers
    {
        std::vector<Handler> down;
        std::vector<Handler> up;
    };

    void regrab();
    void dispatch(QKeyCombination combination, bool down);

    QPointer<GlobalShortcutBackend> m_backend;
    QSet<QString> m_declared;
    QHash<QString, Handlers> m_handlers;
    QList<QKeyCombination> m_grabbed;
    bool m_paused = false;
};

} // namespace fw
