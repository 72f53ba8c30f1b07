/*
 * Watches the application's key events and compares them with the grabbed combinations. A matching
 * press is swallowed, remembered by key and announced; the key's later release is looked up in
 * that memory, not in the grabbed list. So release() during a hold still lets the pending released
 * signal through.
 */
#include "platform/gui/ApplicationShortcutBackend.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace fw {

namespace {
// Other modifier bits, such as the keypad flag, are masked out before comparing, or they would
// prevent a match.
constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
} // namespace

ApplicationShortcutBackend::ApplicationShortcutBackend(QObject* parent)
    : GlobalShortcutBackend(parent)
{
    QGuiApplication::instance()->installEventFilter(this);
}

ApplicationShortcutBackend::~ApplicationShortcutBackend()
{
    // The backend may outlive the application object.
    if (QCoreApplication* application = QGuiApplication::instance())
        application->removeEventFilter(this);
}

bool ApplicationShortcutBackend::grab(QKeyCombination combination)
{
    if (!m_grabbed.contains(combination))
        m_grabbed.append(combination);
    return true;
}

void ApplicationShortcutBackend::release(QKeyCombination combination)
{
    m_grabbed.removeAll(combination);
}

bool ApplicationShortcutBackend::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A key event reaches its window first and then the widgets below: taken at the window, each
    // event counts once.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !qobject_cast<QWindow*>(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress) {
        const QKeyCombination combination(key->modifiers() & kShortcutModifiers, Qt::Key(key->key()));
        if (!m_grabbed.contains(combination))
            return false;
        // Auto-repeat of a held shortcut is swallowed without a second pressed signal.
        if (!key->isAutoRepeat()) {
            m_down.insert(key->key(), combination);
            Q_EMIT pressed(combination);
        }
        return true;
    }
    if (key->isAutoRepeat())
        return m_down.contains(key->key());
    // Matched by key alone, because the modifier may go up first: after Ctrl+K, letting go of Ctrl
    // and then K delivers a K release without Ctrl, which must still end Ctrl+K.
    const auto down = m_down.constFind(key->key());
    if (down == m_down.constEnd())
        return false;
    // Copied before erase() invalidates the iterator.
    const QKeyCombination combination = *down;
    m_down.erase(down);
    Q_EMIT released(combination);
    return true;
}

} // namespace fw
