#pragma once

namespace fw {

class UserApi;
struct ApiEndpoint;
struct ApiResult;

// A hook of the request provider around every backend request.
class ApiPlugin
{
public:
    virtual ~ApiPlugin() = default;

    // Before each send, retries included, on the session's thread. The request is not changed.
    virtual void willSend(const UserApi& api, const ApiEndpoint& endpoint);
    // Once the request has ended, on the main thread, before the caller's completion.
    virtual void didReceive(const UserApi& api, const ApiResult& result);
};

} // namespace fw
