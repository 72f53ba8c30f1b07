/*
 * Maps node kinds to their raw texts and back, with the spellings held in one switch that the
 * reverse lookup searches.
 */
#include "yaml/YAMLType.h"

namespace fw {

QString toRaw(YAMLType type)
{
    switch (type) {
    case YAMLType::pending:
        return QStringLiteral("pending");
    case YAMLType::empty:
        return QStringLiteral("empty");
    case YAMLType::string:
        return QStringLiteral("string");
    case YAMLType::integer:
        return QStringLiteral("integer");
    case YAMLType::double_:
        return QStringLiteral("double");
    case YAMLType::array:
        return QStringLiteral("array");
    case YAMLType::dictionary:
        return QStringLiteral("dictionary");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("empty");
}

std::optional<YAMLType> yamlTypeFromRaw(const QString& raw)
{
    // A kind left out of this list would not read back from its own text.
    for (auto type : {YAMLType::pending, YAMLType::empty, YAMLType::string, YAMLType::integer,
                      YAMLType::double_, YAMLType::array, YAMLType::dictionary}) {
        if (toRaw(type) == raw)
            return type;
    }
    return std::nullopt;
}

} // namespace fw
