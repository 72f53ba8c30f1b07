/*
 * Refuses a sign-in request by queueing a failed result, so the completion never runs inside
 * authorize() itself.
 */
#include "platform/UnavailableAppleIdAuthorizer.h"

#include "base/MainQueue.h"

namespace fw {

void UnavailableAppleIdAuthorizer::authorize(const QList<AppleIdScope>&, Completion completion)
{
    MainQueue::async([completion = std::move(completion)] {
        completion(AppleAuthorization::failed(QLatin1String(kUnavailable)));
    });
}

} // namespace fw
