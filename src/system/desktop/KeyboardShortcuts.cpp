/*
 * Maps names to key combinations in the settings store and runs their handlers when the desktop
 * backend reports those keys. The store is the one source: shortcut() reads it at each call and
 * nothing is cached per name. Changes to the handlers, the pause, the backend or a shortcut end in
 * regrab(), which brings the keys held in m_grabbed in line with the names that have handlers. The
 * backend's signals go to dispatch(), which looks the matching names up afresh.
 */
#include "system/desktop/KeyboardShortcuts.h"

#include "base/Logger.h"
#include "base/SettingsStore.h"
#include "base/SharedInstance.h"
#include "platform/GlobalShortcutBackend.h"

namespace fw {

namespace {

constexpr auto kKeyCodeKey = "keyCode";
constexpr auto kModifiersKey = "modifiers";
// The modifiers a stored shortcut may carry; decode() refuses a value with other flags, such as
// the keypad modifier.
constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Integer types of different widths pass. Text, booleans and doubles do not, although toLongLong()
// could convert them.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

constinit SharedInstance<KeyboardShortcuts> g_shared;

} // namespace

KeyboardShortcuts& KeyboardShortcuts::shared()
{
    return g_shared.get([] { return new KeyboardShortcuts; });
}

void KeyboardShortcuts::resetForTesting()
{
    g_shared.resetForTesting();
}

KeyboardShortcuts::KeyboardShortcuts(QObject* parent)
    : QObject(parent)
{}

KeyboardShortcuts::~KeyboardShortcuts()
{
    // Gives the held keys back and disconnects from the backend while the members are still alive.
    setBackend(nullptr);
}

QString KeyboardShortcuts::storageKey(const QString& name)
{
    return QLatin1String(kStoragePrefix) + name;
}

QVariant KeyboardShortcuts::encode(std::optional<QKeyCombination> shortcut)
{
    if (!shortcut)
        return false;
    return QVariantMap{{QLatin1String(kKeyCodeKey), qint64(shortcut->key())},
                       {QLatin1String(kModifiersKey), qint64(shortcut->keyboardModifiers().toInt())}};
}

std::optional<std::optional<QKeyCombination>> KeyboardShortcuts::decode(const QVariant& stored)
{
    // Returns a filled outer optional holding an empty inner one. The inner type is spelled out
    // because a plain std::nullopt would empty the outer one and mean "nothing usable stored".
    if (stored.typeId() == QMetaType::Bool && !stored.toBool())
        return std::optional<QKeyCombination>();
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = stored.toMap();
    const QVariant key = map.value(QLatin1String(kKeyCodeKey));
    const QVariant modifiers = map.value(QLatin1String(kModifiersKey));
    if (!isInteger(key) || !isInteger(modifiers))
        return std::nullopt;
    // Both values are checked as 64-bit numbers before the casts, so a stored number beyond int
    // cannot wrap into a valid one. Ctrl+, is key 0x2c with modifiers 0x04000000 and passes.
    const qint64 keyCode = key.toLongLong();
    const qint64 flags = modifiers.toLongLong();
    // Only a real key with the four shortcut modifiers is a shortcut; anything else was not written here.
    if (keyCode <= 0 || keyCode > 0x01ffffff || (flags & ~qint64(kShortcutModifiers.toInt())) != 0)
        return std::nullopt;
    return std::optional(QKeyCombination(Qt::KeyboardModifiers(int(flags)), Qt::Key(keyCode)));
}

void KeyboardShortcuts::setBackend(GlobalShortcutBackend* backend)
{
    // The old backend's keys are released before it is replaced; one destroyed in the meantime
    // reads as null here and is skipped. m_grabbed describes the old backend, so it is emptied and
    // regrab() takes each key anew.
    if (m_backend) {
        for (const QKeyCombination combination : std::as_const(m_grabbed))
            m_backend->release(combination);
        disconnect(m_backend, nullptr, this, nullptr);
    }
    m_grabbed.clear();
    m_backend = backend;
    if (m_backend) {
        connect(m_backend, &GlobalShortcutBackend::pressed, this,
                [this](QKeyCombination combination) { dispatch(combination, true); });
        connect(m_backend, &GlobalShortcutBackend::released, this,
                [this](QKeyCombination combination) { dispatch(combination, false); });
    }
    regrab();
}

void KeyboardShortcuts::declare(const QString& name, std::optional<QKeyCombination> defaultShortcut)
{
    if (m_declared.contains(name))
        return;
    m_declared.insert(name);
    SettingsStore& store = SettingsStore::standard();
    // Asks for a stored value rather than calling shortcut(): a cleared shortcut is stored as
    // false and also reads as none, but must not get its default back. Nothing is grabbed here, so
    // declare a name before attaching its handler.
    if (defaultShortcut && !store.hasStoredValue(storageKey(name)))
        store.set(storageKey(name), encode(defaultShortcut));
}

std::optional<QKeyCombination> KeyboardShortcuts::shortcut(const QString& name) const
{
    // Folds the two levels into one: an unusable value and a cleared shortcut both read as none.
    return decode(SettingsStore::standard().object(storageKey(name))).value_or(std::nullopt);
}

void KeyboardShortcuts::setShortcut(const QString& name, std::optional<QKeyCombination> shortcut)
{
    SettingsStore::standard().set(storageKey(name), encode(shortcut));
    // Runs after the store was written, because regrab() reads the combination from there, and
    // before the signal, so listeners find the keys already updated.
    regrab();
    Q_EMIT shortcutChanged(name);
}

void KeyboardShortcuts::onKeyDown(const QString& name, Handler handler)
{
    m_handlers[name].down.push_back(std::move(handler));
    regrab();
}

void KeyboardShortcuts::onKeyUp(const QString& name, Handler handler)
{
    m_handlers[name].up.push_back(std::move(handler));
    regrab();
}

void KeyboardShortcuts::removeHandlers(const QString& name)
{
    m_handlers.remove(name);
    regrab();
}

void KeyboardShortcuts::setPaused(bool paused)
{
    m_paused = paused;
    regrab();
}

void KeyboardShortcuts::regrab()
{
    // A combination shared by two names is listed once and grabbed once; dispatch() still serves
    // both names. While paused the list stays empty, which releases all held keys below.
    QList<QKeyCombination> wanted;
    if (!m_paused) {
        for (auto it = m_handlers.constBegin(); it != m_handlers.constEnd(); ++it) {
            const auto combination = shortcut(it.key());
            if (combination && !wanted.contains(*combination))
                wanted.append(*combination);
        }
    }
    if (!m_backend) {
        m_grabbed.clear();
        return;
    }
    // With A and B held and B and C wanted, A is released here, B is kept without a second grab
    // and C is grabbed below.
    for (const QKeyCombination combination : std::as_const(m_grabbed)) {
        if (!wanted.contains(combination))
            m_backend->release(combination);
    }
    QList<QKeyCombination> grabbed;
    for (const QKeyCombination combination : std::as_const(wanted)) {
        // A refused combination stays out of m_grabbed, so the next regrab() tries it again. The
        // stored shortcut is not changed.
        if (m_grabbed.contains(combination) || m_backend->grab(combination))
            grabbed.append(combination);
        else
            FW_LOG_WARNING(QStringLiteral("shortcut not available: key 0x%1 with modifiers 0x%2")
                               .arg(int(combination.key()), 0, 16)
                               .arg(combination.keyboardModifiers().toInt(), 0, 16));
    }
    m_grabbed = grabbed;
}

void KeyboardShortcuts::dispatch(QKeyCombination combination, bool down)
{
    if (m_paused)
        return;
    // Handlers may change the handlers or the shortcuts: run a copy of the ones that match now.
    std::vector<Handler> matching;
    for (auto it = m_handlers.constBegin(); it != m_handlers.constEnd(); ++it) {
        // Compared with what is stored at the time of the event: if the shortcut changes between
        // press and release, the release of the old keys no longer runs its up handlers. A name
        // without a shortcut matches nothing.
        if (shortcut(it.key()) == combination) {
            const auto& list = down ? it->down : it->up;
            matching.insert(matching.end(), list.begin(), list.end());
        }
    }
    for (const Handler& handler : matching)
        handler();
}

} // namespace fw
