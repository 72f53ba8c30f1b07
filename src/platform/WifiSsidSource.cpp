/*
 * Defines the abstract source's destructor, which has nothing to release.
 */
#include "platform/WifiSsidSource.h"

namespace fw {

WifiSsidSource::~WifiSsidSource() = default;

} // namespace fw
