#pragma once

#include "base/Binding.h"
#include "models/PageType.h"

#include <optional>
#include <QString>
#include <QWidget>

class QLabel;

namespace fw {

class LumoStore;
class MenuBarCore;
class MenuCommandRow;
class MenuDivider;
class ModeSelectMenu;
class ServerSelect;
class StartButton;

// The menu-bar window: the popup of the tray icon, and the application's main surface. From the top:
// the "VPN" header with the connect switch, the proxy modes, the node list and the membership line
// (these while a session is loaded), "Sign in" (while signed out), "Setting", "Update" (while an update
// is known) and "Quit". Every command closes the window; "Membership", "Sign in" and "Setting" open the
// settings window on their page. The keys shown beside "Setting" (Ctrl+,) and "Quit" (Ctrl+Q) do the
// same while the window has the keyboard.
//
// The application builds the window when it is first opened. What the scene does whether the window is
// open or not, following the core's state, is CoreStartRefresh's.
class TaskMenuBarView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskMenuBarView)

public:
    static constexpr auto kSettingsSceneIdentifier = "configure";

    // `isPresented`: whether the window is shown, kept by the application object; the view writes
    // false into it to close and when it closes. `proxyMode`, `isProxyModeExpanded` and `isEnabled` as
    // the application object passes them ("Rule", false, false).
    TaskMenuBarView(LumoStore& store, MenuBarCore& core, Binding<bool> isPresented,
                    std::optional<QString> proxyMode, bool isProxyModeExpanded, bool isEnabled,
                    QWidget* parent = nullptr);
    ~TaskMenuBarView() override;

    const std::optional<QString>& proxyMode() const { return m_proxyMode; }
    bool isProxyModeExpanded() const { return m_isProxyModeExpanded; }

    StartButton* startButton() const { return m_startButton; }
    ModeSelectMenu* modeSelect() const { return m_modeSelect; }
    ServerSelect* serverSelect() const { return m_serverSelect; }

    // Closes the window and opens the settings window on `page`.
    void openSettings(PageType page);
    // Closes the window and asks the application to quit.
    void quit();

Q_SIGNALS:
    // Asks the application to open (or bring forward) the window of scene `identifier`; handled before
    // the signal returns, so the window exists when the page is chosen.
    void openWindowRequested(const QString& identifier);
    void quitRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    MenuCommandRow* addCommand(const char* objectName);
    void close(std::function<void()> then);
    void updateRows();
    void updateMembership();
    void retranslate();

    LumoStore& m_store;
    MenuBarCore& m_core;
    Binding<bool> m_isPresented;
    std::optional<QString> m_proxyMode;
    bool m_isProxyModeExpanded;

    QWidget* m_header;
    QLabel* m_title;
    StartButton* m_startButton;
    QLabel* m_modeTitle;
    ModeSelectMenu* m_modeSelect;
    ServerSelect* m_serverSelect;
    MenuCommandRow* m_membership;
    MenuCommandRow* m_signIn;
    MenuCommandRow* m_setting;
    MenuCommandRow* m_update;
    MenuCommandRow* m_quit;
    // The rows shown only while a session is loaded.
    QList<QWidget*> m_sessionRows;
};

} // namespace fw
