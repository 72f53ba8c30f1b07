#pragma once

#include <optional>
#include <QString>

namespace fw {

// The kind of a UniYAML node. `double_` stands for the kind whose raw text is "double" (the bare word
// is reserved in C++); every other case is spelled as its raw text.
enum class YAMLType
{
    pending,
    empty,
    string,
    integer,
    double_,
    array,
    dictionary
};

QString toRaw(YAMLType type);
std::optional<YAMLType> yamlTypeFromRaw(const QString& raw);

} // namespace fw
