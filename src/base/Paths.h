#pragma once

#include <optional>
#include <QString>

namespace fw {

// Where the application keeps its files. The configuration folder keeps its historical place; the
// other folders follow the XDG base directories under the application's identifier.
namespace Paths {

inline constexpr auto kBundleIdentifier = "com.fernwick.desktop";
// Tests and development runs point the bundle somewhere else with this variable.
inline constexpr auto kBundleDirEnv = "FERNWICK_BUNDLE_DIR";

// "~/.config/fernwick/", ending with a slash; computed once.
QString configFolderPath();
// configFolderPath() + "config.yaml"; computed once.
QString defaultConfigFilePath();
// $XDG_DATA_HOME/com.fernwick.desktop; never created here.
std::optional<QString> appSupportFolderURL();
// appSupportFolderURL()/.private_core/com.fernwick.desktop.core; none exactly when the former is none.
std::optional<QString> privateCoreURL();
// $XDG_CACHE_HOME/com.fernwick.desktop, created (with parents) when missing; a failure is ignored.
QString cachesFolderPath();
// $XDG_STATE_HOME/com.fernwick.desktop: the log folder. Not created here.
QString logsFolderPath();

// The installed share/fernwick folder next to the binary, or $FERNWICK_BUNDLE_DIR.
QString bundleFolderPath();
// The bundle resource `name`.`type` when that file exists, else none.
std::optional<QString> bundleResourcePath(const QString& name, const QString& type);
// The compressed core executable: the bundle resource "com.fernwick.desktop.core" of type "gz".
std::optional<QString> coreArchiveResourcePath();

// Forgets the once-computed paths, for tests that change HOME between cases.
void resetForTesting();

} // namespace Paths
} // namespace fw
