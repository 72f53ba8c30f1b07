#include "backend/DiagnosticLine.h"

#include <cstdio>
#include <mutex>

namespace fw::DiagnosticLine {

void print(const QString& line)
{
    static std::mutex mutex;
    const QByteArray bytes = line.toUtf8();
    std::lock_guard lock(mutex);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace fw::DiagnosticLine
