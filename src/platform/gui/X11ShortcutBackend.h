#pragma once

#include "platform/GlobalShortcutBackend.h"

#include <optional>
#include <QAbstractNativeEventFilter>
#include <QList>

struct xcb_connection_t;

namespace fw {

// System-wide shortcuts on an X11 desktop: each combination is grabbed on the root window (also with
// Caps Lock and Num Lock on), so its key reaches the application whichever program has the keyboard.
// A combination another program holds already is refused.
class X11ShortcutBackend final : public GlobalShortcutBackend, public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11ShortcutBackend)

public:
    // Whether the application runs on an X11 display.
    static bool isAvailable();

    // Grabs through the application's own display connection.
    explicit X11ShortcutBackend(QObject* parent = nullptr);
    // Grabs through `connection`, whose key events the owner hands to nativeEventFilter.
    explicit X11ShortcutBackend(xcb_connection_t* connection, QObject* parent = nullptr);
    ~X11ShortcutBackend() override;

    bool grab(QKeyCombination combination) override;
    void release(QKeyCombination combination) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X key symbol of a Qt key: Latin-1 characters (letters in their lower-case form), and the
    // keys of the keyboard's function, cursor and editing blocks; none for the others.
    static std::optional<quint32> keysymForKey(Qt::Key key);
    // The X modifier mask of Shift, Control, Alt (Mod1) and Meta (Mod4).
    static quint16 modifierMask(Qt::KeyboardModifiers modifiers);

private:
    struct Grab
    {
        QKeyCombination combination;
        quint8 keycode = 0;
        quint16 mask = 0;
    };

    std::optional<quint8> keycodeForKeysym(quint32 keysym) const;
    void ungrab(const Grab& grab) const;

    xcb_connection_t* const m_connection;

    QList<Grab> m_grabs;
    // The key code of the grab whose key is held, if one is.
    std::optional<Grab> m_down;
};

} // namespace fw
