/*
 * Both constructors end in one shared EventStream: the shorter passes its arguments on with a
 * host-based type and device 0, the longer builds the stream and hands it the change handler.
 */
#include "config/Witness.h"

namespace fw {

Witness::Witness(const QStringList& paths, EventStreamCreateFlags flags, double latency,
                 EventStream::ChangeHandler changeHandler)
    : Witness(paths, StreamType::hostBased, flags, 0, std::move(changeHandler), latency)
{}

Witness::Witness(const QStringList& paths, StreamType type, EventStreamCreateFlags flags,
                 quint64 deviceToWatch, EventStream::ChangeHandler changeHandler, double latency)
    : m_stream(
          std::make_shared<EventStream>(paths, type, flags, deviceToWatch, std::move(changeHandler), latency))
{}

} // namespace fw
