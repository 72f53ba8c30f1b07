#pragma once

#include "base/Binding.h"

#include <optional>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace fw {

// The menu-bar window: the content of the tray's popup. This form shows the core's state and offers
// the settings window and "Quit"; the application object feeds it the state and acts on its requests.
class TaskMenuBarView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskMenuBarView)

public:
    // `isPresented`: whether the window is shown, kept by the application object; the view writes
    // false into it when it closes. `proxyMode`: the initial mode label; `isProxyModeExpanded` and
    // `isEnabled` as the application object passes them.
    TaskMenuBarView(Binding<bool> isPresented, std::optional<QString> proxyMode, bool isProxyModeExpanded,
                    bool isEnabled, QWidget* parent = nullptr);
    ~TaskMenuBarView() override;

    // The core state line ("Connected", "Connecting", ...), as given.
    void setCoreState(const QString& text);
    QString coreState() const;
    const std::optional<QString>& proxyMode() const { return m_proxyMode; }
    bool isProxyModeExpanded() const { return m_isProxyModeExpanded; }

Q_SIGNALS:
    // The settings window, by its scene identifier "configure".
    void openWindowRequested(const QString& identifier);
    void quitRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    Binding<bool> m_isPresented;
    std::optional<QString> m_proxyMode;
    bool m_isProxyModeExpanded;
    QLabel* m_coreState;
    QPushButton* m_settings;
    QPushButton* m_quit;
};

} // namespace fw
