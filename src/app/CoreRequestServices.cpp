/*
 * Defines the destructor outside the header, which only forward-declares the configuration types.
 */
#include "app/CoreRequestServices.h"

namespace fw {

CoreRequestServices::~CoreRequestServices() = default;

} // namespace fw
