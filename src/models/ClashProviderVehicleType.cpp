/*
 * Converts vehicle types to their words and back, with `rawText` as the one table behind all three
 * functions. The exact lookup serves texts in code, while the decoder for answers ignores case and
 * turns unmatched words into `Unknown`.
 */
#include "models/ClashProviderVehicleType.h"

namespace fw {

namespace {

QLatin1StringView rawText(ClashProviderVehicleType type)
{
    switch (type) {
    case ClashProviderVehicleType::HTTP:
        return QLatin1StringView("HTTP");
    case ClashProviderVehicleType::File:
        return QLatin1StringView("File");
    case ClashProviderVehicleType::Compatible:
        return QLatin1StringView("Compatible");
    case ClashProviderVehicleType::Inline:
        return QLatin1StringView("Inline");
    case ClashProviderVehicleType::Unknown:
        break;
    }
    return QLatin1StringView("Unknown");
}

} // namespace

QString toRaw(ClashProviderVehicleType type)
{
    return rawText(type);
}

std::optional<ClashProviderVehicleType> clashProviderVehicleTypeFromRaw(QStringView raw)
{
    // "HTTP" is found here, "http" is not.
    for (auto type : kAllClashProviderVehicleTypes) {
        if (raw == rawText(type))
            return type;
    }
    return std::nullopt;
}

JsonResult<ClashProviderVehicleType> decodeClashProviderVehicleType(const QJsonValue& value)
{
    if (!value.isString())
        return JsonDecodeError::wrongType(u"a string", value);
    const QString text = value.toString();
    // "http" and "HTTP" both give `HTTP`. A new type must stand in the array as well as in
    // `rawText`, or its word would end as `Unknown`.
    for (auto type : kAllClashProviderVehicleTypes) {
        if (text.compare(rawText(type), Qt::CaseInsensitive) == 0)
            return type;
    }
    return ClashProviderVehicleType::Unknown;
}

} // namespace fw
