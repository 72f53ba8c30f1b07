/*
 * A push button that works as a small state machine: a click toggles m_recording, and while it is
 * set key presses are captured instead of being handled as button input.
 * KeyboardShortcuts::shared() holds the stored shortcut and is paused for as long as recording
 * lasts, so each way out (a click, a key, loss of focus, destruction) has to unpause it. A
 * captured key is written to that store, and the label is rebuilt from the store, not from the key
 * event.
 */
#include "platform/gui/ShortcutRecorder.h"

#include "base/Localization.h"
#include "system/desktop/KeyboardShortcuts.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace fw {

namespace {

// Leaves out flags such as KeypadModifier, which would otherwise become part of the stored
// combination.
constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutRecorder::ShortcutRecorder(const QString& name, QWidget* parent)
    : QPushButton(parent)
    , m_name(name)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this]() {
        if (m_recording)
            stopRecording();
        else
            startRecording();
    });
    connect(&KeyboardShortcuts::shared(), &KeyboardShortcuts::shortcutChanged, this,
            [this](const QString& changed) {
                if (changed == m_name)
                    refresh();
            });
    refresh();
}

ShortcutRecorder::~ShortcutRecorder()
{
    // The pause is shared state that would outlive the button.
    if (m_recording)
        KeyboardShortcuts::shared().setPaused(false);
}

bool ShortcutRecorder::isRecordable(QKeyCombination combination)
{
    const int key = int(combination.key());
    if (key == 0 || key == Qt::Key_unknown || isModifierKey(key))
        return false;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return true;
    // Shift alone would take a plain character from every program.
    return bool(combination.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void ShortcutRecorder::keyPressEvent(QKeyEvent* event)
{
    if (!m_recording) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kShortcutModifiers;
    // Only the bare keys are commands; Control+Escape or Alt+Delete falls through and is recorded.
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        stopRecording();
        return;
    }
    if (modifiers == Qt::NoModifier &&
        (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        stopRecording();
        KeyboardShortcuts::shared().setShortcut(m_name, std::nullopt);
        return;
    }
    const QKeyCombination combination(modifiers, Qt::Key(event->key()));
    // Recording goes on after an unusable key: for Control+K the press of Control arrives first
    // and is passed over, then K with ControlModifier is taken.
    if (!isRecordable(combination))
        return;
    // Recording ends before the store is written, so a refresh set off by the change shows the
    // shortcut and not the prompt.
    stopRecording();
    KeyboardShortcuts::shared().setShortcut(m_name, combination);
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event)
{
    if (m_recording)
        stopRecording();
    QPushButton::focusOutEvent(event);
}

void ShortcutRecorder::startRecording()
{
    m_recording = true;
    KeyboardShortcuts::shared().setPaused(true);
    setFocus(Qt::OtherFocusReason);
    refresh();
}

void ShortcutRecorder::stopRecording()
{
    m_recording = false;
    KeyboardShortcuts::shared().setPaused(false);
    refresh();
}

void ShortcutRecorder::refresh()
{
    if (m_recording) {
        setText(Localization::localizedForSystem(QStringLiteral("Press Shortcut")));
        return;
    }
    const auto shortcut = KeyboardShortcuts::shared().shortcut(m_name);
    setText(shortcut ? QKeySequence(*shortcut).toString(QKeySequence::NativeText)
                     : Localization::localizedForSystem(QStringLiteral("Record Shortcut")));
}

} // namespace fw
