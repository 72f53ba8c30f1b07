#pragma once

#include <QString>

namespace fw::DiagnosticLine {

// Writes one diagnostic line to the standard output (not to the log file), whole even when several
// threads print at once. Callers never pass a token or a password.
void print(const QString& line);

} // namespace fw::DiagnosticLine
