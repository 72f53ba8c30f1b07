#pragma once

#include "base/ProcessSignal.h"

namespace fw::test {

// The tests signal the processes they started through the same guard as the benchmarks.
using fw::signalProcess;

} // namespace fw::test
