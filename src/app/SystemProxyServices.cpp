/*
 * Gives the interface's virtual destructor its one out-of-line definition, which also anchors the
 * vtable here.
 */
#include "app/SystemProxyServices.h"

namespace fw {

SystemProxyServices::~SystemProxyServices() = default;

} // namespace fw
