#pragma once

#include <optional>
#include <QString>

namespace fw {

// The two outputs of the UniYAML writer: compact JSON ("json") and block-style YAML ("yaml").
enum class UniYAMLNotation
{
    json,
    yaml
};

QString toRaw(UniYAMLNotation notation);
std::optional<UniYAMLNotation> uniYAMLNotationFromRaw(const QString& raw);

} // namespace fw
