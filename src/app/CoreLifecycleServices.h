#pragma once

#include "base/Observable.h"

namespace fw {

class AppDelegate;

// The helper check and the core's life cycle, as the application delegate follows and drives them.
class CoreLifecycleServices
{
public:
    virtual ~CoreLifecycleServices();

    virtual bool isHelperCheckFinished() = 0;
    virtual Observable<bool> helperCheckFinished() = 0;
    virtual bool isCoreStopped() = 0;
    // True while the core runs and no stop has been asked for: only then is the system proxy ours.
    virtual bool isCoreServing() = 0;
    // Begins reading the user's file for the core's start configuration on a worker thread, ahead of
    // the start, which takes the read while the file stays as it was.
    virtual void readUserConfigAhead() = 0;
    // Makes `delegate` the core control's delegate and starts the core.
    virtual void startCore(AppDelegate& delegate) = 0;
};

} // namespace fw
