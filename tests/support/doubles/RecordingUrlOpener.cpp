/*
 * Records addresses instead of opening them, and on destruction gives up the shared place only
 * while still holding it.
 */
#include "support/doubles/RecordingUrlOpener.h"

namespace fw {

RecordingUrlOpener::RecordingUrlOpener()
{
    setShared(this);
}

RecordingUrlOpener::~RecordingUrlOpener()
{
    if (shared() == this)
        setShared(nullptr);
}

bool RecordingUrlOpener::open(const QUrl& url)
{
    m_opened.append(url);
    return accepts;
}

} // namespace fw
