#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace fw {

// The settings window: one window titled "Settings" (in the application's own language), known by its
// object name "configure" so that nothing has to look for it by a translated title. It opens at 640 by
// 480 (or as large as its content needs) in the middle of the screen and can be closed, never minimised,
// maximised or made full screen.
class SettingsWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsWindow)

public:
    static constexpr auto kIdentifier = "configure";
    static constexpr auto kTitleKey = "Settings";
    static constexpr QSize kDefaultSize{640, 480};

    // Takes ownership of `content`.
    explicit SettingsWindow(QWidget* content, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    QWidget* content() const { return m_content; }
    QString language() const { return m_language; }
    // The window's locale and title follow `language` (a language folder name; empty: the system's).
    void setLanguage(const QString& language);

    // Shows the window, centred on the screen when it was closed, and brings it to the front.
    void present();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_content;
    QString m_language;
};

} // namespace fw
