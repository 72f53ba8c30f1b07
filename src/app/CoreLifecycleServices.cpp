/*
 * Gives the interface's virtual destructor its one definition outside the header.
 */
#include "app/CoreLifecycleServices.h"

namespace fw {

CoreLifecycleServices::~CoreLifecycleServices() = default;

} // namespace fw
