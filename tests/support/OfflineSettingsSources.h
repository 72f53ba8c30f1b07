#pragma once

#include "app/SettingsPages.h"

namespace fw {
class UpdaterManager;
}

namespace fw::test {

// What the settings pages take from outside, reaching nothing: the plan catalogue and the tickets never
// answer, the documents lie on a loopback port where nobody listens, the update row asks `updater`.
SettingsPages::Sources offlineSettingsSources(UpdaterManager& updater);

} // namespace fw::test
