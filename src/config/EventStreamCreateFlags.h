#pragma once

#include "config/OptionSet.h"

namespace fw {

// The creation flags of a file-system event stream, in the raw values the system has always used.
class EventStreamCreateFlags final : public OptionSet<EventStreamCreateFlags>
{
public:
    using OptionSet::OptionSet;

    // Paths as text objects; always added by EventStream, and the only form there is here.
    static const EventStreamCreateFlags useCFTypes;
    // The first event after a quiet spell goes out at once; later ones wait for the latency.
    static const EventStreamCreateFlags noDefer;
    // Report when the folder holding a watched path is moved or removed ("Root Changed").
    static const EventStreamCreateFlags watchRoot;
    // Events caused by this process are left out. inotify cannot tell who caused an event, so on
    // Linux this flag and markSelf change nothing.
    static const EventStreamCreateFlags ignoreSelf;
    // Events name the entry that changed with item flags, not only the folder holding it.
    static const EventStreamCreateFlags fileEvents;
    static const EventStreamCreateFlags markSelf;
};

inline constexpr EventStreamCreateFlags EventStreamCreateFlags::useCFTypes{0x1};
inline constexpr EventStreamCreateFlags EventStreamCreateFlags::noDefer{0x2};
inline constexpr EventStreamCreateFlags EventStreamCreateFlags::watchRoot{0x4};
inline constexpr EventStreamCreateFlags EventStreamCreateFlags::ignoreSelf{0x8};
inline constexpr EventStreamCreateFlags EventStreamCreateFlags::fileEvents{0x10};
inline constexpr EventStreamCreateFlags EventStreamCreateFlags::markSelf{0x20};

} // namespace fw
