#pragma once

#include <QString>
#include <utility>

namespace fw {

// The one error of the UniYAML library. The writer's detail is always "unsupported type"; the reader's
// details name the fault and, for faults met while reading the lines, end in " at line " and the line.
class UniYAMLError final
{
public:
    UniYAMLError() = default;
    explicit UniYAMLError(QString detail)
        : detail(std::move(detail))
    {}

    QString detail;

    bool operator==(const UniYAMLError& other) const = default;
};

} // namespace fw
