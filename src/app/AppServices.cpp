#include "app/AppServices.h"

namespace fw {

AppServices::~AppServices() = default;

} // namespace fw
