#pragma once

#include <QString>

namespace fw {

// What the core control needs of the application's state store (LumoStore): the mode label the menu
// shows, and the three members the commands write. The store implements it and installs itself through
// CoreControlEnvironment when it is created; callers hop to the main queue before writing.
class CoreControlStore
{
public:
    virtual ~CoreControlStore() = default;

    // The store's `proxyMode` label; "Global" sends every group selection to the group "GLOBAL".
    virtual QString proxyMode() const = 0;
    virtual void setIsTunModeEnable(bool enable) = 0;
    virtual void setCurrentGroupTag(const QString& group) = 0;
    virtual void setCurrentServerTag(const QString& server) = 0;
};

} // namespace fw
