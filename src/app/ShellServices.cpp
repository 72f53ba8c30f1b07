#include "app/ShellServices.h"

namespace fw {

ShellServices::~ShellServices() = default;

} // namespace fw
