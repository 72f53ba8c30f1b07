#pragma once

#include "views/style/Tr.h"

#include <memory>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace fw {

class AppDelegate;
class AppServices;
class CoreStartRefresh;
class MenuBarExtra;
class SettingsWindow;
class TaskMenuBarView;
class UnixSignalWatcher;

// The application object: it creates the application delegate, which wires every subsystem, and holds
// the application's two scenes, the one settings window (opened on demand) and the menu-bar extra
// (a tray icon with the menu-bar window as its popup, built when first opened). It also owns the ways the
// application ends: every "Quit", SIGTERM, SIGINT, SIGHUP, the end of the desktop session and the fatal
// alerts of the library run the same termination sequence once, then leave the event loop.
class FernwickApp final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FernwickApp)

public:
    // The tray icon's tooltip, in the interface language.
    static constexpr auto kTrayToolTip = trNoop("Fernwick");

    explicit FernwickApp(AppServices& services, QObject* parent = nullptr);
    ~FernwickApp() override;

    // The URLs among the command-line arguments (the desktop's scheme handler passes one).
    static QStringList urlArguments(const QStringList& arguments);

    // The launch: the delegate's launch callbacks, then the URLs given on the command line.
    void launch(const QStringList& urls);
    // What a second instance handed over: its URLs, or (none) a request to show the menu-bar window.
    void handleInstanceMessage(const QStringList& urls);

    // The settings window scene "configure": made on first use, then shown and brought forward.
    void openWindow(const QString& identifier);
    SettingsWindow* openSettingWindow();
    SettingsWindow* settingsWindow() const;

    MenuBarExtra& menuBarExtra() { return *m_menuBarExtra; }
    // The menu-bar window: none until it was first opened.
    TaskMenuBarView* menuBarView() const;
    CoreStartRefresh& coreStartRefresh() { return *m_coreStartRefresh; }
    bool isMenuPresent() const { return m_isMenuPresent; }
    void setMenuPresent(bool presented);

    AppDelegate& delegate() { return *m_appDelegate; }

    // Runs the termination sequence (once; later calls wait for the first), then leaves the event loop.
    void terminate();
    bool isTerminating() const { return m_terminating; }
    // Leaves the event loop with `status` at once, without the termination sequence.
    void exitImmediately(int status);

Q_SIGNALS:
    // The termination sequence has run; the event loop is being left.
    void terminated();

private:
    void setUpMenuBarScene();
    TaskMenuBarView* makeMenuBarView();
    void applyLanguage(const QString& language);

    AppServices& m_services;
    std::unique_ptr<AppDelegate> m_appDelegate;
    bool m_isMenuPresent = false;
    QString m_language;
    MenuBarExtra* m_menuBarExtra = nullptr;
    CoreStartRefresh* m_coreStartRefresh = nullptr;
    QPointer<SettingsWindow> m_settingsWindow;
    UnixSignalWatcher* m_signals = nullptr;
    bool m_terminating = false;
};

} // namespace fw
