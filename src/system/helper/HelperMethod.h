#pragma once

#include <optional>
#include <QString>

namespace fw {

// The nine requests the privileged helper answers, in the order of its interface. The raw texts are the
// "method" member of a request line.
enum class HelperMethod
{
    getVersion,
    startMeta,
    stopMeta,
    updateTun,
    getUsedPorts,
    enableProxy,
    disableProxy,
    restoreProxy,
    getCurrentProxySetting,
};

QString toRaw(HelperMethod method);
std::optional<HelperMethod> helperMethodFromRaw(const QString& raw);

// Whether the helper answers the request with a reply line. stopMeta and updateTun have none: the helper
// closes the connection once it has taken the request.
bool helperMethodHasReply(HelperMethod method);

} // namespace fw
