#pragma once

#include <QString>
#include <QTemporaryFile>

namespace fw::test {

// Takes what the process writes to its standard output (the diagnostic lines of StandardOutput) while it
// lives. Finish before any expectation, or a failure's message would be captured too.
class StdoutCapture final
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // What was written so far, while capturing goes on.
    QString text() const;
    // Spins the event loop until `line` was written (see waitUntil).
    bool waitFor(const QString& line) const;
    // Gives the standard output back; what was written.
    QString finish();

private:
    QTemporaryFile m_file;
    int m_saved = -1;
    QString m_text;
};

} // namespace fw::test
