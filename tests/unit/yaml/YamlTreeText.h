#pragma once

#include "yaml/YAML.h"

#include <QString>

namespace fw::test {

// A compact picture of a UniYAML tree for comparisons: texts quoted, arrays in brackets, dictionaries
// in braces with their entries in stored order, and the bare kind for pending and empty nodes.
QString describeTree(const YAML& node);

} // namespace fw::test
