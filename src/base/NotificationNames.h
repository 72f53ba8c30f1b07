#pragma once

namespace fw {

// Names of the notifications that subsystems exchange through NotificationCenter::defaultCenter().
inline constexpr auto kConfigFileChange = "kConfigFileChange";
inline constexpr auto kReloadDashboard = "kReloadDashboard";
inline constexpr auto systemNetworkStatusIPUpdate = "systemNetworkStatusIPUpdate";
inline constexpr auto kSystemNetworkStatusDidChange = "kSystemNetworkStatusDidChange";
inline constexpr auto kClashRunningStateChanged = "ClashRunningStateChanged";
inline constexpr auto kUpdateAvailable = "UpdateAvailable";
inline constexpr auto kOpenSettingView = "openSettingView";
inline constexpr auto kDidGetUrl = "didGetUrl";
// The system proxy changes the application asked the helper for have all been answered.
inline constexpr auto kSystemProxyChangesAnswered = "SystemProxyChangesAnswered";

} // namespace fw
