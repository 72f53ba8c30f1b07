#pragma once

#include <QString>

namespace fw {

struct StartMetaError;

// How the core's life cycle reports to the application delegate. Every call arrives on the main thread.
class ClashProcessDelegate
{
public:
    virtual ~ClashProcessDelegate() = default;

    // No usable core executable: the delegate shows `message` with a single "Quit" and ends the application.
    virtual void showQuitAlert(const QString& message) = 0;
    // A start attempt ended with any error but helperNotFound.
    virtual void startProxyCoreFailed(const StartMetaError& error) = 0;
    // The helper reported the core started, listening at `controller` ("127.0.0.1:<port>") with `secret`.
    // Called before observers of the core state see `running`.
    virtual void startProxyCoreSucceeded(const QString& controller, const QString& secret) = 0;
    // The core loaded the selected configuration file.
    virtual void clashConfigUpdated() = 0;
};

} // namespace fw
