#pragma once

#include <QString>

namespace fw::StandardOutput {

// Writes `line` and a line break to the standard output at once (never to the log file): the
// application's plain diagnostic lines.
void writeLine(const QString& line);

} // namespace fw::StandardOutput
