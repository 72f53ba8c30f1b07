#include "app/StandardOutput.h"

#include <cstdio>
#include <mutex>

namespace fw::StandardOutput {

void writeLine(const QString& line)
{
    static std::mutex mutex;
    const QByteArray bytes = line.toUtf8() + '\n';
    // One line stays whole when the watcher threads and the main thread print at once.
    std::lock_guard lock(mutex);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace fw::StandardOutput
