/*
 * Keeps one proxy state for the whole process behind a mutex, and fetches a new one from the
 * helper on request. refresh() sends the request, hands a usable answer to update() and posts a
 * notification only if that changed the state. stateFilePath() is separate from this and works
 * from the environment alone.
 */
#include "system/proxy/HelperProxyState.h"

#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "system/helper/HelperClient.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/HelperRequest.h"

#include <mutex>
#include <QDir>

namespace fw {

namespace {

std::mutex g_mutex;
QJsonObject g_state;

} // namespace

QJsonObject HelperProxyState::current()
{
    std::lock_guard lock(g_mutex);
    return g_state;
}

bool HelperProxyState::update(const QJsonObject& state)
{
    std::lock_guard lock(g_mutex);
    // Comparing and storing happen under one lock, so when two threads bring the same new state
    // only one gets true and announces it.
    if (state == g_state)
        return false;
    g_state = state;
    return true;
}

QCoro::Task<bool> HelperProxyState::refresh(QString socketPath, std::chrono::milliseconds timeout)
{
    HelperClient client(std::move(socketPath));
    client.setTimeout(timeout);
    // The task is made before the await: g++ 12 destroys temporaries of an await expression twice.
    QCoro::Task<HelperClient::Result> asking = client.request(HelperRequest::getCurrentProxySetting());
    const HelperClient::Result result = co_await asking;
    // A failed request leaves the state kept before in place.
    if (result.status != HelperClient::Status::replied || !result.reply.isObject())
        co_return false;
    // update() has released the mutex by the time the notification is posted, so an observer can
    // call current() without a deadlock.
    if (update(result.reply.toObject()))
        NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    co_return true;
}

QString HelperProxyState::stateFilePath()
{
    QString folder = qEnvironmentVariable(kStateFolderEnv);
    // A relative path counts as unset, since it would depend on the working directory.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        const bool userHelper = !qEnvironmentVariable(HelperProtocol::kSocketPathEnv).isEmpty();
        folder =
            userHelper ? HelperInstallLayout::userStateFolderPath() : HelperInstallLayout::stateFolderPath();
    }
    return QDir::cleanPath(folder) + QLatin1Char('/') +
           QLatin1String(HelperInstallLayout::kProxyStateFileName);
}

void HelperProxyState::resetForTesting()
{
    std::lock_guard lock(g_mutex);
    g_state = QJsonObject();
}

} // namespace fw
