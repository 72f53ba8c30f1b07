#pragma once

namespace fw {

// A blocking wait ran out: `seconds` is the time-out that was asked for, not the time actually waited.
struct RunBlockingTimeoutError
{
    double seconds = 0;

    friend bool operator==(const RunBlockingTimeoutError&, const RunBlockingTimeoutError&) = default;
};

} // namespace fw
