/*
 * Routes an address to one process-wide opener and turns a refusal into a log line and an alert. A
 * missing opener counts as a refusal, and an opener that fails after accepting enters at
 * reportFailure() directly.
 */
#include "platform/UrlOpener.h"

#include "base/AlertPresenter.h"
#include "base/Localization.h"
#include "base/Logger.h"

#include <atomic>
#include <QCoreApplication>

namespace fw {

namespace {

// Atomic for the pointer alone: the opener must be uninstalled before its owner destroys it.
std::atomic<UrlOpener*> g_opener{nullptr};

QString translated(const char* key)
{
    return QCoreApplication::translate(Localization::kContext, key);
}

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
    UrlOpener* opener = shared();
    if (opener && opener->open(url))
        return true;
    reportFailure(url);
    return false;
}

void UrlOpener::reportFailure(const QUrl& url)
{
    // The query may carry a checkout session: the log keeps only where the address leads.
    FW_LOG_WARNING(QStringLiteral("could not open ") +
                   url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
    // Unlike the log line, the alert keeps the query and fragment, since the copied address has to
    // work.
    AlertPresenter::show({translated(kNotOpenedTitle),
                          translated(kNotOpenedMessage) + QLatin1Char('\n') + url.toString(),
                          {translated("OK")},
                          AlertStyle::warning});
}

} // namespace fw
