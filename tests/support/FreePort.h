#pragma once

#include <QtGlobal>

namespace fw::test {

// A loopback port nobody listens on right now, for a server that a test has another process open. It is
// taken below the system's range of ephemeral ports: a port handed out by the system (listening on port
// 0) and let go again is soon the local end of one of the many connections the other tests open, and the
// server that was meant to have it cannot listen.
quint16 freePort();

} // namespace fw::test
