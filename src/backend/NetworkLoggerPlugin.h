#pragma once

#include "backend/ApiPlugin.h"

namespace fw {

// Writes one line per send and one per end of every backend request to the standard output: method,
// path, status and body size. Bodies and headers are never written: requests carry passwords and the
// token, and the session answer carries the credentials of every node.
class NetworkLoggerPlugin final : public ApiPlugin
{
public:
    void willSend(const UserApi& api, const ApiEndpoint& endpoint) override;
    void didReceive(const UserApi& api, const ApiResult& result) override;
};

} // namespace fw
