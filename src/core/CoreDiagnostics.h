#pragma once

#include <QString>

namespace fw::CoreDiagnostics {

// Writes one diagnostic line of the core control to the standard output (never to the log file), whole
// even when several threads print at once. Callers never pass a secret.
void print(const QString& line);

} // namespace fw::CoreDiagnostics
