/*
 * Gives callers one shared authorizer, or the override while one is set.
 */
#include "platform/AppleIdAuthorizer.h"

#include "platform/UnavailableAppleIdAuthorizer.h"

#include <atomic>

namespace fw {

namespace {
// Not owned: the atomic protects only the pointer, so the object must outlive any use of the
// reference shared() returned.
std::atomic<AppleIdAuthorizer*> g_override{nullptr};
} // namespace

AppleIdAuthorizer::~AppleIdAuthorizer() = default;

AppleIdAuthorizer& AppleIdAuthorizer::shared()
{
    if (AppleIdAuthorizer* overridden = g_override.load())
        return *overridden;
    static UnavailableAppleIdAuthorizer authorizer;
    return authorizer;
}

void AppleIdAuthorizer::setSharedForTesting(AppleIdAuthorizer* authorizer)
{
    g_override.store(authorizer);
}

} // namespace fw
