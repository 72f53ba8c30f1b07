#pragma once

#include <QString>

namespace fw {

// Turns a core log record (`time="..." level=info msg="..."`) into its display form "[info] message";
// any other line comes back unchanged. Used for the core's configuration test output and for the
// output the helper gathers while the core starts.
class CoreLogLineFormatter final
{
public:
    static QString format(const QString& line);
};

} // namespace fw
