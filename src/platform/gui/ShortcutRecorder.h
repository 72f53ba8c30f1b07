#pragma once

#include <optional>
#include <QKeyCombination>
#include <QPushButton>

namespace fw {

// The recorder control of one named shortcut: shows the stored shortcut; a click starts recording, and
// the next key with Control, Alt or Meta (or a function key alone) becomes the shortcut. Escape stops
// recording, Backspace or Delete clears the shortcut. While it records, no shortcut takes its key.
class ShortcutRecorder final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutRecorder)

public:
    explicit ShortcutRecorder(const QString& name, QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

    QString shortcutName() const { return m_name; }
    bool isRecording() const { return m_recording; }

    // Whether `combination` may become a shortcut.
    static bool isRecordable(QKeyCombination combination);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void startRecording();
    void stopRecording();
    void refresh();

    const QString m_name;
    bool m_recording = false;
};

} // namespace fw
