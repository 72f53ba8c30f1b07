// Loaded with LD_PRELOAD into a Qt program by the start-up benchmark: when the program's event loop
// delivers its first event (the program has reached exec()), it writes "loop_ns <ns> hwm_kb <kB>" to the
// file that FW_PROBE_OUT names (CLOCK_MONOTONIC, and the process's peak resident memory so far) and ends
// the program at once: its own clean-up is not part of its start.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <QCoreApplication>
#include <unistd.h>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long peakKiB()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

void probe()
{
    // Runs while the application object is made, so this call is the first event the loop delivers.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            const long long ns = monotonicNs();
            const long hwm = peakKiB();
            if (const char* path = std::getenv("FW_PROBE_OUT")) {
                if (FILE* out = std::fopen(path, "w")) {
                    std::fprintf(out, "loop_ns %lld hwm_kb %ld\n", ns, hwm);
                    std::fclose(out);
                }
            }
            _exit(0);
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(probe)
