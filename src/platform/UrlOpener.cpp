#include "platform/UrlOpener.h"

#include "base/Logger.h"

#include <atomic>

namespace fw {

namespace {
std::atomic<UrlOpener*> g_opener{nullptr};
} // namespace

UrlOpener::~UrlOpener() = default;

UrlOpener* UrlOpener::shared()
{
    return g_opener.load();
}

void UrlOpener::setShared(UrlOpener* opener)
{
    g_opener.store(opener);
}

bool UrlOpener::openUrl(const QUrl& url)
{
    if (UrlOpener* opener = shared())
        return opener->open(url);
    FW_LOG_WARNING(QStringLiteral("no URL opener installed, not opened: ") +
                   url.toString(QUrl::RemoveUserInfo));
    return false;
}

} // namespace fw
