#pragma once

#include "system/control/RemoteControl.h"

#include <optional>
#include <QUrl>

namespace fw {

// The external controller the user selected, which overrides the run state's REST base and secret so
// that every later request, the log stream and the configuration read go to that controller. The
// selection lives in process memory only: after a restart the application's own core is used, whatever
// "selectedRemoteControlConfigID" holds. Main thread only.
class RemoteControlManager final
{
public:
    RemoteControlManager() = delete;

    static constexpr auto kSelectedRemoteControlConfigIDKey = "selectedRemoteControlConfigID";

    static std::optional<RemoteControl> selectConfig();
    // Forgets the selection, as a new launch does.
    static void resetForTesting();

    // The controller's REST base when its address is an absolute http or https URL with a host; none
    // otherwise (anything else is no controller to send the secret to).
    static std::optional<QUrl> controllerURL(const RemoteControl& model);

    // The selection of an external-controller menu item: with a usable address the controller becomes
    // the REST base and secret; without a model, or with an address that is not http or https, the
    // selection is cleared and requests return to the application's own core. Either way the streams
    // are reset, the configuration is read again and the merged proxy list fetched.
    static void didSelectMenuItem(const std::optional<RemoteControl>& model);
};

} // namespace fw
