#pragma once

#include "models/ColorScheme.h"

#include <functional>
#include <QList>
#include <QSize>
#include <QString>

class QObject;
class QWidget;

namespace fw {

class LumoStore;

namespace shots {

// What a scene may use while it is built: the store that the theme and the interface language follow.
// Its scheme and language are set for each picture; a scene sets other members to show a state.
// `scope` lives as long as the scene: objects that go with the scene but belong to no widget of it (a
// local server, the tray icon of the menu-bar window) take it as their parent.
struct ShotContext
{
    LumoStore& store;
    QObject* scope = nullptr;
};

// One picture subject: `make` builds the widget once; it is then shown in every scheme and language in
// turn (the store changes under it, as when a user switches), so a view that does not follow shows it.
// `width` fixes the width (the height follows the widget's height-for-width or size hint); 0 keeps the
// size hint's width.
struct ShotScene
{
    QString name;
    std::function<QWidget*(ShotContext&)> make;
    int width = 0;
};

// Real windows as a user sees them: `open` shows the windows of the scene the way the application shows
// them (the settings window with SettingsWindow::present, a sheet by clicking what opens it, an alert
// through the installed AlertPresenter) and returns the main one. The picture is taken from the screen of
// an X display with a window manager, frames and titles included: the main window and every window the
// scene has on the screen above it. Each picture builds the scene afresh, with a new store already in the
// picture's scheme and language, as when the user opens the window then.
struct WindowScene
{
    QString name;
    std::function<QWidget*(ShotContext&)> open;
};

// The scenes of all areas. Register from a source file of shots/ with a static object:
//
//     namespace {
//     const fw::shots::ShotRegistry::Registration menuBar{
//         {QStringLiteral("menu-bar"), [](fw::shots::ShotContext& context) -> QWidget* { ... }, 300}};
//     const fw::shots::ShotRegistry::WindowRegistration settings{
//         {QStringLiteral("window-settings"), [](fw::shots::ShotContext& context) -> QWidget* {
//              return fw::shots::ShotWindows::settingsWindow(context, fw::PageType::help);
//          }}};
//     } // namespace
class ShotRegistry final
{
public:
    struct Registration
    {
        explicit Registration(ShotScene scene);
    };
    struct WindowRegistration
    {
        explicit WindowRegistration(WindowScene scene);
    };

    ShotRegistry() = delete;

    // In the order of the scenes' names.
    static QList<ShotScene> scenes();
    static QList<WindowScene> windowScenes();
};

} // namespace shots
} // namespace fw
