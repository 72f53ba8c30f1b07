#pragma once

#include <optional>
#include <QDateTime>
#include <QStringView>

namespace fw {

// Reads the dates in the core's answers: RFC 3339 texts such as "2025-02-21T13:06:01.123456789+08:00",
// with 0 to 9 fraction digits and "Z" or a numeric offset. Fractions below a millisecond are dropped.
// Any other text gives none. Stateless and safe on any thread.
class CoreDateParser final
{
public:
    static std::optional<QDateTime> parse(QStringView text);
};

} // namespace fw
