#pragma once

#include "config/EventStream.h"

#include <memory>

namespace fw {

// Owns one event stream: copies share it, and dropping the last copy ends the stream.
class Witness final
{
public:
    // A host-based stream (device 0).
    Witness(const QStringList& paths, EventStreamCreateFlags flags, double latency,
            EventStream::ChangeHandler changeHandler);
    Witness(const QStringList& paths, StreamType type, EventStreamCreateFlags flags, quint64 deviceToWatch,
            EventStream::ChangeHandler changeHandler, double latency);

    EventStream& stream() const { return *m_stream; }

private:
    std::shared_ptr<EventStream> m_stream;
};

} // namespace fw
