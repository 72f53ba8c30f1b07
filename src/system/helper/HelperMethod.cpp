/*
 * Maps the helper methods to their wire names and back through one table, so both directions stay
 * in agreement, and tells which methods get a reply line.
 */
#include "system/helper/HelperMethod.h"

#include <array>
#include <utility>

namespace fw {

namespace {
// A new method needs a row here and a larger array size; without the row it has no name and is not
// recognised when read.
constexpr std::array<std::pair<HelperMethod, const char*>, 9> kRawNames{{
    {HelperMethod::getVersion, "getVersion"},
    {HelperMethod::startMeta, "startMeta"},
    {HelperMethod::stopMeta, "stopMeta"},
    {HelperMethod::updateTun, "updateTun"},
    {HelperMethod::getUsedPorts, "getUsedPorts"},
    {HelperMethod::enableProxy, "enableProxy"},
    {HelperMethod::disableProxy, "disableProxy"},
    {HelperMethod::restoreProxy, "restoreProxy"},
    {HelperMethod::getCurrentProxySetting, "getCurrentProxySetting"},
}};
} // namespace

QString toRaw(HelperMethod method)
{
    for (const auto& [value, name] : kRawNames) {
        if (value == method)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<HelperMethod> helperMethodFromRaw(const QString& raw)
{
    for (const auto& [value, name] : kRawNames) {
        // The comparison is exact and case-sensitive: "getversion" yields none.
        if (raw == QLatin1String(name))
            return value;
    }
    return std::nullopt;
}

bool helperMethodHasReply(HelperMethod method)
{
    // A method added later counts as having a reply unless it is excluded here.
    return method != HelperMethod::stopMeta && method != HelperMethod::updateTun;
}

} // namespace fw
