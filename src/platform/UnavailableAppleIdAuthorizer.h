#pragma once

#include "platform/AppleIdAuthorizer.h"

namespace fw {

// The authorizer of a platform without an Apple identity provider, as every Linux desktop is: not
// available, and a request that arrives anyway fails at once.
class UnavailableAppleIdAuthorizer final : public AppleIdAuthorizer
{
public:
    static constexpr auto kUnavailable = "Sign in with Apple is not available on this system";

    bool isAvailable() const override { return false; }
    void authorize(const QList<AppleIdScope>& scopes, Completion completion) override;
};

} // namespace fw
