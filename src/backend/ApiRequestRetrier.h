#pragma once

#include <chrono>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace fw {

// The interceptor of the backend session. Before each send it moves the request onto the server that
// heads the stored list "apiServer", with the client ID in place of "*" (adapt). After a failure it
// drops the failed server from the list, refills an emptied list by discovery or from the built-in
// entries, saves it, and asks for a retry two seconds later (retry); the retry is adapted again and so
// goes to the new head of the list. At most five retries: six sends per request.
//
// Runs on the session's thread. A retry decision that re-resolves blocks that thread for at most
// kResolveTimeout plus the blocking wait's grace, while the look-up runs on the main thread.
class ApiRequestRetrier final
{
public:
    static constexpr int kRetryLimit = 5;
    static constexpr std::chrono::milliseconds kRetryDelay{2000};
    static constexpr double kResolveTimeoutSeconds = 5.0;

    struct Decision
    {
        bool retry = false;
        std::chrono::milliseconds delay{0};
    };

    // The URL text a request built on `urlText` is sent to.
    QString adapt(const QString& urlText) const;

    // Whether a request that failed at `failedUrl` (empty when it had none) after `retriesMade`
    // retries is tried again, and after what delay (unscaled).
    Decision retry(const QString& failedUrl, int retriesMade);

    // The entries that discovery finds for `domain`, or the built-in entries when it finds none.
    // Never empty; never throws.
    static QCoro::Task<QStringList> resolveApiServers(QString domain);
};

} // namespace fw
