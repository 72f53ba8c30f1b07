#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace fw {

// The test double of the URL opener: keeps every address it was asked to open and answers with
// `accepts`. Installs itself as the shared opener for its lifetime.
class RecordingUrlOpener final : public UrlOpener
{
public:
    RecordingUrlOpener();
    ~RecordingUrlOpener() override;
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    bool accepts = true;

    const QList<QUrl>& opened() const { return m_opened; }

    bool open(const QUrl& url) override;

private:
    QList<QUrl> m_opened;
};

} // namespace fw
