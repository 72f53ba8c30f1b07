/*
 * Keeps HelperProxyState current from one of two sources. If the factory yields a desktop source,
 * its changed() signal leads to readDesktop(), and the helper is not asked. Otherwise watch()
 * follows the helper's state file and ask() requests the state after each relevant change. Without
 * a working watch, networkChanged() and refreshNow() are the occasions to try again. Both paths
 * end in refreshed(), which tells whether a state was obtained.
 */
#include "system/proxy/ProxyStateWatcher.h"

#include "base/Logger.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "system/proxy/DesktopProxySource.h"
#include "system/proxy/HelperProxyState.h"

#include <QFile>
#include <QFileInfo>
#include <sys/inotify.h>
#include <unistd.h>

namespace fw {

ProxyStateWatcher::ProxyStateWatcher(QString socketPath, QString stateFilePath, DesktopFactory desktop,
                                     QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_stateFilePath(std::move(stateFilePath))
    , m_desktopFactory(std::move(desktop))
{}

ProxyStateWatcher::~ProxyStateWatcher()
{
    // No batch reaches stateFileChanged() once the inotify thread is gone.
    m_stateWatcher.reset();
    m_desktop.reset();
}

void ProxyStateWatcher::start()
{
    // A repeated start() neither makes nor connects a second source, but does call the factory
    // again if it gave none before.
    if (m_desktopFactory && !m_desktop) {
        m_desktop = m_desktopFactory();
        if (m_desktop) {
            connect(m_desktop.get(), &DesktopProxySource::changed, this, &ProxyStateWatcher::readDesktop);
            m_desktop->watch();
            FW_LOG_INFO(QStringLiteral("The desktop's proxy settings are followed"));
        }
    }
    refreshNow();
}

void ProxyStateWatcher::refreshNow()
{
    if (m_desktop) {
        readDesktop();
        return;
    }
    // The watch is set up before the question, so a change made while the helper answers is
    // noticed and leads to another request.
    watch();
    ask();
}

void ProxyStateWatcher::networkChanged()
{
    // A desktop store and a watched state file tell every change by themselves.
    if (m_desktop || isWatching())
        return;
    watch();
    ask();
}

void ProxyStateWatcher::readDesktop()
{
    const std::optional<QJsonObject> state = m_desktop->read();
    // When the read fails, the last state stays and nobody is notified, but refreshed(false) is
    // still emitted.
    if (state && HelperProxyState::update(*state))
        NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    Q_EMIT refreshed(state.has_value());
}

bool ProxyStateWatcher::watch()
{
    if (m_stateWatcher)
        return true;
    // inotify needs to read the folder; one that is missing or closed is not tried, so the watcher's own
    // complaint is not logged again at every occasion.
    const QString folder = QFileInfo(m_stateFilePath).absolutePath();
    // The access check can pass and the watch still fail, so the new watcher is kept only if it
    // really watches. Otherwise m_stateWatcher stays null and a later call tries again.
    if (::access(QFile::encodeName(folder).constData(), R_OK) == 0) {
        auto watcher = std::make_unique<InotifyWatcher>(
            QStringList{m_stateFilePath}, kStateFileLatency, true, this,
            [this](const InotifyWatcher::Batch& batch) { stateFileChanged(batch); });
        if (watcher->isWatching()) {
            m_stateWatcher = std::move(watcher);
            // Allows the message to be logged once more if this watch is lost later.
            m_toldUnwatched = false;
            return true;
        }
    }
    tellUnwatched();
    return false;
}

void ProxyStateWatcher::tellUnwatched()
{
    // Logs once per loss of the watch, not at each failed attempt.
    if (m_toldUnwatched)
        return;
    m_toldUnwatched = true;
    FW_LOG_INFO(QStringLiteral("helper's proxy state is not watched: cannot watch ") +
                QFileInfo(m_stateFilePath).absolutePath() +
                QStringLiteral("; it is read again at start, on network changes, on wake and on request"));
}

void ProxyStateWatcher::stateFileChanged(const InotifyWatcher::Batch& batch)
{
    bool changed = false;
    bool folderGone = false;
    for (const InotifyWatcher::Event& event : batch) {
        switch (event.origin) {
        case InotifyWatcher::Origin::entry:
            // A new mode alone changes nothing the helper answers.
            changed = changed || (event.mask & ~quint32(IN_ATTRIB)) != 0;
            break;
        case InotifyWatcher::Origin::parent:
            folderGone = true;
            changed = true;
            break;
        case InotifyWatcher::Origin::overflow:
            // Events were lost, and one of them may have concerned the file, so a change is
            // assumed.
            changed = true;
            break;
        case InotifyWatcher::Origin::child:
            break;
        }
    }
    if (folderGone) {
        // The watch went with the folder; the next occasion watches the new one, if there is one.
        m_stateWatcher.reset();
        // The helper is asked below all the same, since its state may have changed along with the
        // folder.
        tellUnwatched();
    }
    if (changed)
        ask();
}

void ProxyStateWatcher::ask()
{
    // One request runs at a time. Changes during it only set a flag, so three of them cause one
    // further request, which is needed because the running one may have been answered before they
    // happened.
    if (m_inFlight) {
        m_askAgain = true;
        return;
    }
    m_inFlight = true;
    askHelper(QPointer<ProxyStateWatcher>(this), m_socketPath);
}

void ProxyStateWatcher::finished(bool answered)
{
    // Cleared before the signal, so a slot that asks for a refresh can start a request at once.
    m_inFlight = false;
    Q_EMIT refreshed(answered);
    // The flag is cleared as it is read; left set, it would make each answer trigger another
    // request without end.
    if (std::exchange(m_askAgain, false))
        ask();
}

// The watcher may be destroyed while the helper is awaited. The coroutine therefore holds a
// QPointer and its own copy of the path, and touches the watcher only if it still exists; the
// answer is stored in HelperProxyState either way.
QCoro::Task<> ProxyStateWatcher::askHelper(QPointer<ProxyStateWatcher> watcher, QString socketPath)
{
    QCoro::Task<bool> refresh = HelperProxyState::refresh(std::move(socketPath), kRequestTimeout);
    const bool answered = co_await refresh;
    if (watcher)
        watcher->finished(answered);
}

} // namespace fw
