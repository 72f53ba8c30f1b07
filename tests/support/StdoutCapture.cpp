/*
 * Points the standard output's descriptor at a temporary file, which catches stdio and direct
 * writes alike, and keeps a duplicate of the old one to restore.
 */
#include "support/StdoutCapture.h"

#include "support/TestEnvironment.h"

#include <cstdio>
#include <QFile>
#include <unistd.h>

namespace fw::test {

StdoutCapture::StdoutCapture()
{
    m_file.open();
    // Text still buffered from before the capture belongs to the old destination.
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    dup2(m_file.handle(), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    finish();
}

QString StdoutCapture::text() const
{
    std::fflush(stdout);
    // A separate handle reads from the start without moving the offset at which captured output is
    // written.
    QFile reader(m_file.fileName());
    reader.open(QIODevice::ReadOnly);
    return QString::fromUtf8(reader.readAll());
}

bool StdoutCapture::waitFor(const QString& line) const
{
    return waitUntil([&]() { return text().contains(line); });
}

QString StdoutCapture::finish()
{
    // A non-negative m_saved means capturing is on. Later calls, the destructor's included, skip
    // the restore and return the stored text.
    if (m_saved >= 0) {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
        m_saved = -1;
        m_text = text();
    }
    return m_text;
}

} // namespace fw::test
