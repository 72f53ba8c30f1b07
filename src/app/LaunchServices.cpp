#include "app/LaunchServices.h"

namespace fw {

LaunchServices::~LaunchServices() = default;

} // namespace fw
