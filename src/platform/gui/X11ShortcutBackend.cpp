/*
 * Turns a Qt key combination into an X key code and modifier mask, grabs that pair on the root
 * window, and turns the resulting key events back into pressed and released signals. The path in
 * is keysymForKey, keycodeForKeysym and modifierMask, then grab, which records an accepted
 * combination in m_grabs. The path back is nativeEventFilter, which looks presses up in m_grabs
 * and keeps the held one in m_down. The connection is borrowed, so it must stay open until the
 * destructor has released the grabs.
 */
#include "platform/gui/X11ShortcutBackend.h"

#include <cstdlib>
#include <memory>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace fw {

namespace {

// X11's modifier bits.
constexpr quint16 kShiftMask = 1;
constexpr quint16 kLockMask = 2;
constexpr quint16 kControlMask = 4;
constexpr quint16 kMod1Mask = 8;
constexpr quint16 kMod2Mask = 16;
constexpr quint16 kMod4Mask = 64;
// Control with Num Lock on arrives as 20; masked with these bits (77) it becomes 4, the value
// stored in the grab.
constexpr quint16 kShortcutMask = kShiftMask | kControlMask | kMod1Mask | kMod4Mask;
// Caps Lock and Num Lock must not make a shortcut fail: each combination is also grabbed with them.
constexpr quint16 kIgnoredMasks[] = {0, kLockMask, kMod2Mask, kLockMask | kMod2Mask};

constexpr quint8 kKeyPress = 2;
constexpr quint8 kKeyRelease = 3;

struct FreeDeleter
{
    void operator()(void* pointer) const { std::free(pointer); }
};

xcb_connection_t* applicationConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Grabbing and ungrabbing both use this root, the first screen's; the connection must not be null
// here.
xcb_window_t rootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace

bool X11ShortcutBackend::isAvailable()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && applicationConnection();
}

X11ShortcutBackend::X11ShortcutBackend(QObject* parent)
    : X11ShortcutBackend(applicationConnection(), parent)
{}

X11ShortcutBackend::X11ShortcutBackend(xcb_connection_t* connection, QObject* parent)
    : GlobalShortcutBackend(parent)
    , m_connection(connection)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ShortcutBackend::~X11ShortcutBackend()
{
    for (const Grab& grab : std::as_const(m_grabs))
        ungrab(grab);
    // Ungrab requests wait in xcb's output buffer, so they are sent before the object goes.
    if (m_connection)
        xcb_flush(m_connection);
    // The application object may already be gone when this runs.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

std::optional<quint32> X11ShortcutBackend::keysymForKey(Qt::Key key)
{
    const int code = int(key);
    // Qt names letters by their capital, X by the symbol typed without Shift: Key_A (0x41) gives
    // 0x61. This has to come before the general Latin-1 range, which would return the capital.
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return quint32(code + ('a' - 'A'));
    // Latin-1 capitals (but the multiplication sign) have their lower-case keysym 0x20 above.
    if (code >= 0xc0 && code <= 0xde && code != 0xd7)
        return quint32(code + 0x20);
    if ((code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff))
        return quint32(code);
    // Both sets number F1 to F35 without gaps, so F5 gives 0xffbe + 4 = 0xffc2.
    if (code >= Qt::Key_F1 && code <= Qt::Key_F35)
        return quint32(0xffbe + (code - Qt::Key_F1));
    static const struct
    {
        Qt::Key key;
        quint32 keysym;
    } table[] = {
        {Qt::Key_Escape, 0xff1b},    {Qt::Key_Tab, 0xff09},    {Qt::Key_Backtab, 0xfe20},
        {Qt::Key_Backspace, 0xff08}, {Qt::Key_Return, 0xff0d}, {Qt::Key_Enter, 0xff8d},
        {Qt::Key_Insert, 0xff63},    {Qt::Key_Delete, 0xffff}, {Qt::Key_Pause, 0xff13},
        {Qt::Key_Print, 0xff61},     {Qt::Key_Home, 0xff50},   {Qt::Key_End, 0xff57},
        {Qt::Key_Left, 0xff51},      {Qt::Key_Up, 0xff52},     {Qt::Key_Right, 0xff53},
        {Qt::Key_Down, 0xff54},      {Qt::Key_PageUp, 0xff55}, {Qt::Key_PageDown, 0xff56},
        {Qt::Key_Menu, 0xff67},
    };
    for (const auto& row : table) {
        if (row.key == key)
            return row.keysym;
    }
    return std::nullopt;
}

quint16 X11ShortcutBackend::modifierMask(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= kControlMask;
    if (modifiers & Qt::AltModifier)
        mask |= kMod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= kMod4Mask;
    return mask;
}

// Searches the server's keyboard mapping, fetched anew on each call with a blocking round trip,
// for the first key code that yields the symbol. The reply is one flat array with perKeycode
// symbols per key: with 7 per key and a lowest key code of 8, index 30 in column 0 is entry 210
// and key code 38. Later columns matter too, since a symbol such as an exclamation mark may exist
// only with Shift.
std::optional<quint8> X11ShortcutBackend::keycodeForKeysym(quint32 keysym) const
{
    xcb_connection_t* conn = m_connection;
    if (!conn)
        return std::nullopt;
    const xcb_setup_t* setup = xcb_get_setup(conn);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> mapping(
        xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, quint8(count)), nullptr));
    if (!mapping)
        return std::nullopt;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    // The unshifted column first, so that a key whose symbol also appears shifted elsewhere is found
    // where it is typed.
    for (int column = 0; column < perKeycode; ++column) {
        for (int index = 0; index < count; ++index) {
            if (keysyms[index * perKeycode + column] == keysym)
                return quint8(setup->min_keycode + index);
        }
    }
    return std::nullopt;
}

bool X11ShortcutBackend::grab(QKeyCombination combination)
{
    // A second grab of the same combination succeeds without a second entry, so one release undoes
    // it.
    for (const Grab& grab : std::as_const(m_grabs)) {
        if (grab.combination == combination)
            return true;
    }
    xcb_connection_t* conn = m_connection;
    const auto keysym = keysymForKey(combination.key());
    const auto keycode = keysym ? keycodeForKeysym(*keysym) : std::nullopt;
    if (!conn || !keycode)
        return false;
    const Grab grab{combination, *keycode, modifierMask(combination.keyboardModifiers())};
    const xcb_window_t root = rootWindow(conn);
    bool refused = false;
    // For Control+Shift (mask 5) this asks for 5, 7, 21 and 23. xcb_request_check waits for the
    // server's answer to each, and the error it returns is the caller's to free.
    for (const quint16 extra : kIgnoredMasks) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(conn, 1, root, quint16(grab.mask | extra), grab.keycode, XCB_GRAB_MODE_ASYNC,
                                 XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(conn, cookie)) {
            std::free(error);
            refused = true;
        }
    }
    if (refused) {
        // Another program holds (part of) the combination: leave none of it grabbed.
        ungrab(grab);
        xcb_flush(conn);
        return false;
    }
    m_grabs.append(grab);
    return true;
}

void X11ShortcutBackend::release(QKeyCombination combination)
{
    for (qsizetype i = 0; i < m_grabs.size(); ++i) {
        if (m_grabs.at(i).combination == combination) {
            ungrab(m_grabs.at(i));
            m_grabs.removeAt(i);
            if (m_connection)
                xcb_flush(m_connection);
            return;
        }
    }
}

void X11ShortcutBackend::ungrab(const Grab& grab) const
{
    xcb_connection_t* conn = m_connection;
    if (!conn)
        return;
    for (const quint16 extra : kIgnoredMasks)
        xcb_ungrab_key(conn, grab.keycode, rootWindow(conn), quint16(grab.mask | extra));
}

bool X11ShortcutBackend::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event made with SendEvent and is not part of the type.
    const quint8 type = event->response_type & 0x7f;
    if (type != kKeyPress && type != kKeyRelease)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (type == kKeyRelease) {
        // Matched by key code alone, because the modifiers may have been let go before the key.
        if (!m_down || m_down->keycode != key->detail)
            return false;
        const QKeyCombination combination = m_down->combination;
        m_down.reset();
        Q_EMIT released(combination);
        return true;
    }
    const quint16 state = key->state & kShortcutMask;
    for (const Grab& grab : std::as_const(m_grabs)) {
        if (grab.keycode == key->detail && grab.mask == state) {
            // A held key repeats presses only (the toolkit asks the server for detectable repeat).
            if (!m_down || m_down->keycode != grab.keycode) {
                m_down = grab;
                Q_EMIT pressed(grab.combination);
            }
            // Consumed also when it is a repeat, so the toolkit does not handle the grabbed key as
            // typing.
            return true;
        }
    }
    return false;
}

} // namespace fw
