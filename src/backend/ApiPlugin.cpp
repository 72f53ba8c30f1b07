/*
 * Empty default hooks let a plugin override just the ones it needs.
 */
#include "backend/ApiPlugin.h"

namespace fw {

void ApiPlugin::willSend(const UserApi&, const ApiEndpoint&) {}

void ApiPlugin::didReceive(const UserApi&, const ApiResult&) {}

} // namespace fw
