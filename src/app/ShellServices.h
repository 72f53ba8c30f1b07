#pragma once

#include <functional>
#include <QString>

class QObject;

namespace fw {

class LumoStore;
class MenuBarCore;

// What the application object follows and installs: the state store and its writes, the core control the
// menu-bar window drives, the language, the desktop's URL opener and the helper's exit.
class ShellServices
{
public:
    virtual ~ShellServices();

    // The state store.
    virtual void setProxyMode(const QString& label) = 0;
    virtual void setIsTunModeEnable(bool enable) = 0;

    // The desktop.
    virtual void openUrl(const QString& url) = 0;

    // What the application object follows and installs.
    // The state store and the core control that the menu-bar window shows and drives; both live as long
    // as the services.
    virtual LumoStore& store() = 0;
    virtual MenuBarCore& menuBarCore() = 0;
    // Calls `apply` with the application's language (a language folder name), now and at every change,
    // while `context` exists.
    virtual void observeLanguage(QObject* context, std::function<void(const QString&)> apply) = 0;
    // How the helper's install alert ends the application when the user chose "Quit": at once, without
    // the termination sequence.
    virtual void installHelperExitHandler(std::function<void(int status)> exit) = 0;
};

} // namespace fw
