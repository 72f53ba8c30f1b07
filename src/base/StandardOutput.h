#pragma once

#include <QString>

namespace fw {

// The second diagnostic output beside the log files: plain lines on standard output. A line is written
// whole even when several threads print at once. Never pass a secret.
class StandardOutput final
{
public:
    static void printLine(const QString& line);
};

} // namespace fw
