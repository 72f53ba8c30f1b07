#pragma once

#include "models/JsonResult.h"

#include <array>
#include <optional>
#include <QJsonValue>
#include <QString>

namespace fw {

// Where a provider's list comes from. Answers are matched ignoring case; a word outside the table is
// `Unknown`, not a failure.
enum class ClashProviderVehicleType
{
    HTTP,
    File,
    Compatible,
    Inline,
    Unknown
};

inline constexpr std::array<ClashProviderVehicleType, 5> kAllClashProviderVehicleTypes = {
    ClashProviderVehicleType::HTTP, ClashProviderVehicleType::File, ClashProviderVehicleType::Compatible,
    ClashProviderVehicleType::Inline, ClashProviderVehicleType::Unknown};

QString toRaw(ClashProviderVehicleType type);
// Exact, case-sensitive match for texts in code; any other text gives none.
std::optional<ClashProviderVehicleType> clashProviderVehicleTypeFromRaw(QStringView raw);
// A JSON string matched ignoring case (unmatched: `Unknown`); only a value that is not a string fails.
JsonResult<ClashProviderVehicleType> decodeClashProviderVehicleType(const QJsonValue& value);

} // namespace fw
