#pragma once

#include <functional>
#include <QString>

namespace fw::test {

// Every test runs with its own empty HOME and XDG folders below a fresh temporary folder, and with
// the process-wide seams (paths, settings store, clock) reset. The main() of the test programs
// installs this for every case.
class TestEnvironment final
{
public:
    // The temporary root of the running test; HOME is root()/home.
    static QString root();
    static QString home();
    // XDG_RUNTIME_DIR: a short 0700 folder for sockets.
    static QString runtimeDir();
    // Where the test's own set-up keeps its files (the deployment file, certificates): below HOME, out
    // of the way of the tests that look at what else a program wrote.
    static QString setupFolder();

    static void setUp();
    static void tearDown();
};

// Spins the event loop until `condition` holds or `timeoutMs` passed; returns the last result.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Spins the event loop until the work queued on the main queue before this call has run (posted work is
// delivered in posting order): what an answer delivered "in a later turn" did is then there to be seen.
// False when that took longer than `timeoutMs`.
bool drainMainQueue(int timeoutMs = 10000);

// Everything the shared logger has written so far (it is flushed first).
QString loggedText();

// Path of a file below tests/fixtures.
QString fixturePath(const QString& relative);

} // namespace fw::test
