#pragma once

#include "base/BehaviorRelay.h"

namespace fw {

// Launch at login as an observable switch. The run-state bindings follow `isEnableVirable`; the
// settings page switches the login item through LoginServiceKit and reads its status itself.
class LaunchAtLogin final
{
public:
    static LaunchAtLogin& shared();

    LaunchAtLogin(const LaunchAtLogin&) = delete;
    LaunchAtLogin& operator=(const LaunchAtLogin&) = delete;

    // The login item's status, asked at every read.
    bool isEnable() const;
    // Switches the login item, then publishes the status the login item really has afterwards: a
    // refused switch publishes the unchanged state, never the request.
    void setIsEnable(bool enable);

    // Receives the state at creation and after every setIsEnable. Changes made elsewhere (the settings
    // page, the desktop's own autostart settings) do not reach it.
    BehaviorRelay<bool>& isEnableVirable() { return m_isEnableVirable; }

private:
    LaunchAtLogin();

    BehaviorRelay<bool> m_isEnableVirable{false};
};

} // namespace fw
