#pragma once

#include "backend/ApiPlugin.h"

namespace fw {

// Keeps the session token of a sign-in: when an answer of sign-in, sign-up or Apple sign-in is a JSON
// object with a textual "token", that token is stored (SessionToken) before the caller sees the answer.
class TokenPlugin final : public ApiPlugin
{
public:
    void didReceive(const UserApi& api, const ApiResult& result) override;
};

} // namespace fw
