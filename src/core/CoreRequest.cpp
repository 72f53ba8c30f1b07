/*
 * Builds a request that is refused from the start, leaving its address, headers, body and time-out
 * at their empty defaults.
 */
#include "core/CoreRequest.h"

namespace fw {

CoreRequest CoreRequest::refused(QByteArray method, QString reason)
{
    CoreRequest request;
    request.method = std::move(method);
    request.refusal = std::move(reason);
    return request;
}

} // namespace fw
