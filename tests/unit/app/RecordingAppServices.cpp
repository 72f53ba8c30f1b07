/*
 * Plays the app's services for tests without touching the system. Methods that act write their
 * name, and often their arguments after a colon, into one list in the order of the calls, while
 * answers come from members that a test sets beforehand. Most callbacks are answered through the
 * main queue, as a real service would answer later, so a test has to turn the event loop to see
 * their effect. Some requests can be left open on purpose, and handlers the app registers are kept
 * for the test to call.
 */
#include "RecordingAppServices.h"

#include "base/MainQueue.h"
#include "config/GeoDatabaseKind.h"

#include <QObject>

namespace fw::test {

namespace {

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString kindName(GeoDatabaseKind kind)
{
    switch (kind) {
    case GeoDatabaseKind::country:
        return QStringLiteral("country");
    case GeoDatabaseKind::geosite:
        return QStringLiteral("geosite");
    case GeoDatabaseKind::geoip:
        return QStringLiteral("geoip");
    }
    // Reached only by a value outside the three kinds; the record then ends at the colon.
    return {};
}

} // namespace

RecordingAppServices::RecordingAppServices() = default;
RecordingAppServices::~RecordingAppServices() = default;

// Finds calls whatever their arguments: "updateTun" matches both "updateTun:true" and
// "updateTun:false". The order of the calls is kept, and "enableProxy" finds both overloads.
QStringList RecordingAppServices::callsStartingWith(const QString& prefix) const
{
    QStringList matching;
    for (const QString& call : calls) {
        if (call.startsWith(prefix))
            matching.append(call);
    }
    return matching;
}

QStringList RecordingAppServices::builtInApiServers()
{
    record(QStringLiteral("builtInApiServers"));
    return builtInServers;
}

QCoro::Task<QStringList> RecordingAppServices::rankApiServers(QStringList servers)
{
    // The order that came in is recorded, but the answer is the list the test prepared, whatever
    // the servers were.
    record(QStringLiteral("rankApiServers:") + servers.join(QLatin1Char(',')));
    co_return rankedServers;
}

bool RecordingAppServices::checkConfigDir()
{
    record(QStringLiteral("checkConfigDir"));
    return configDirOk;
}

void RecordingAppServices::checkRule(GeoDatabaseKind kind)
{
    record(QStringLiteral("checkRule:") + kindName(kind));
}

void RecordingAppServices::checkInstall()
{
    record(QStringLiteral("checkInstall"));
}

void RecordingAppServices::installSampleConfigIfMissing()
{
    record(QStringLiteral("installSampleConfigIfMissing"));
}

bool RecordingAppServices::useiCloud()
{
    // Leaves no entry, like the other plain questions about state, so tests that compare the whole
    // record are not disturbed by how often it is asked.
    return iCloud;
}

void RecordingAppServices::pruneSelectionsInICloud()
{
    record(QStringLiteral("pruneSelectionsInICloud"));
}

QStringList RecordingAppServices::localConfigNames()
{
    record(QStringLiteral("localConfigNames"));
    return configNames;
}

void RecordingAppServices::updateCoreLogLevel()
{
    record(QStringLiteral("updateCoreLogLevel"));
}

void RecordingAppServices::watchConfigFile()
{
    record(QStringLiteral("watchConfigFile"));
}

bool RecordingAppServices::remoteConfigAutoUpdateEnable()
{
    return autoUpdate;
}

void RecordingAppServices::remoteConfigUpdateCheck()
{
    record(QStringLiteral("remoteConfigUpdateCheck"));
}

void RecordingAppServices::registerOpenSettingWindowShortcut()
{
    record(QStringLiteral("registerOpenSettingWindowShortcut"));
}

void RecordingAppServices::checkVersionOnly()
{
    record(QStringLiteral("checkVersionOnly"));
}

QCoro::Task<bool> RecordingAppServices::fetchSession()
{
    // A QCoro task starts when it is called, so the entry is there before the caller awaits.
    // Nothing here suspends, and the answer is ready at once.
    record(QStringLiteral("fetchSession"));
    co_return true;
}

bool RecordingAppServices::isHelperCheckFinished()
{
    // The current value of the same observable that helperCheckFinished hands out, so the two
    // cannot disagree.
    return helperFinished.value();
}

Observable<bool> RecordingAppServices::helperCheckFinished()
{
    return helperFinished.asObservable();
}

bool RecordingAppServices::isCoreServing()
{
    return coreServing;
}

bool RecordingAppServices::isCoreStopped()
{
    return coreStopped;
}

void RecordingAppServices::readUserConfigAhead()
{
    record(QStringLiteral("readUserConfigAhead"));
}

void RecordingAppServices::startCore(AppDelegate&)
{
    // No core is started and the delegate hears nothing. A test reports the outcome itself, for
    // example through startProxyCoreSucceeded.
    record(QStringLiteral("startCore"));
}

void RecordingAppServices::resetTrafficStreamRetry()
{
    record(QStringLiteral("resetTrafficStreamRetry"));
}

void RecordingAppServices::resetStreams()
{
    record(QStringLiteral("resetStreams"));
}

void RecordingAppServices::updateAllowLan(bool allow, std::function<void()> answered)
{
    record(QStringLiteral("updateAllowLan:") + text(allow));
    // Queued and not called here, so the caller has returned before it is answered.
    MainQueue::async(std::move(answered));
}

void RecordingAppServices::updateTun(bool enable, std::function<void()> answered)
{
    record(QStringLiteral("updateTun:") + text(enable));
    MainQueue::async(std::move(answered));
}

void RecordingAppServices::updateSniffing(bool enable, std::function<void(bool)> answered)
{
    record(QStringLiteral("updateSniffing:") + text(enable));
    // The outcome is copied when the call is made. A test that changes sniffingSucceeds afterwards
    // does not alter an answer already on its way.
    MainQueue::async([answered, ok = sniffingSucceeds] { answered(ok); });
}

void RecordingAppServices::requestConfig(std::function<void(std::shared_ptr<ClashConfig>)> done)
{
    record(QStringLiteral("requestConfig"));
    // With no configuration set, the request is recorded and stays unanswered, which lets a test
    // hold the app at this point.
    if (configToRead)
        MainQueue::async([done, config = configToRead] { done(config); });
}

void RecordingAppServices::storeCurrentConfig(std::shared_ptr<ClashConfig>, std::function<void()> stored)
{
    record(QStringLiteral("storeCurrentConfig"));
    // Called before this method returns, unlike the queued answers, and it may be empty.
    if (stored)
        stored();
}

void RecordingAppServices::syncConfigWithTun(bool start)
{
    record(QStringLiteral("syncConfigWithTun:") + text(start));
}

void RecordingAppServices::selectProxyGroupWithMemory()
{
    record(QStringLiteral("selectProxyGroupWithMemory"));
}

void RecordingAppServices::requestMergedProxyList(std::function<void(std::shared_ptr<ClashProxyResp>)> done)
{
    record(QStringLiteral("requestMergedProxyList"));
    // Answered in any case: when no list was set, the caller gets a null pointer.
    MainQueue::async([done, list = mergedList] { done(list); });
}

void RecordingAppServices::setLatestProxyList(std::shared_ptr<ClashProxyResp>)
{
    record(QStringLiteral("setLatestProxyList"));
}

void RecordingAppServices::healthCheck(const QString& name)
{
    record(QStringLiteral("healthCheck:") + name);
}

void RecordingAppServices::requestRuleList(std::function<void(QList<std::shared_ptr<ClashRule>>)> done)
{
    record(QStringLiteral("requestRuleList"));
    // A flag of its own, because an empty list is a valid answer and could not also mean that no
    // answer comes.
    if (rulesAnswer)
        MainQueue::async([done, answer = rules] { done(answer); });
}

void RecordingAppServices::updateGEO(std::function<void(bool)> answered)
{
    record(QStringLiteral("updateGEO"));
    MainQueue::async([answered, ok = geoSucceeds] { answered(ok); });
}

void RecordingAppServices::flushFakeipCache(std::function<void(bool)> answered)
{
    record(QStringLiteral("flushFakeipCache"));
    // Always a success; there is no member to make it fail.
    MainQueue::async([answered] { answered(true); });
}

void RecordingAppServices::updateConfig(std::function<void(const std::optional<QString>&)> done)
{
    record(QStringLiteral("updateConfig"));
    // The callback is optional here. When given, it receives an empty optional and no text.
    if (done)
        MainQueue::async([done] { done(std::nullopt); });
}

bool RecordingAppServices::isExternalControllerSelected()
{
    return externalController;
}

void RecordingAppServices::checkPortConfig(std::shared_ptr<const ClashConfig>)
{
    record(QStringLiteral("checkPortConfig"));
}

void RecordingAppServices::sendHelperTun(bool enable)
{
    record(QStringLiteral("sendHelperTun:") + text(enable));
}

void RecordingAppServices::enableProxy(qint64 port, qint64 socksPort)
{
    // Ports 7890 and 7891 give "enableProxy:7890,7891". The overload without ports records the
    // bare name, so a test can tell which one was called.
    record(QStringLiteral("enableProxy:%1,%2").arg(port).arg(socksPort));
}

void RecordingAppServices::enableProxy()
{
    record(QStringLiteral("enableProxy"));
}

void RecordingAppServices::disableProxy(bool forceDisable, std::function<void()> complete)
{
    record(QStringLiteral("disableProxy:") + text(forceDisable));
    // With answerDisable off, the callback is kept for the test to run when it likes, so the time
    // before the answer can be examined. One is kept at a time: a further call replaces it.
    if (answerDisable)
        MainQueue::async(std::move(complete));
    else
        pendingDisable = std::move(complete);
}

void RecordingAppServices::setupSSIDSuspend()
{
    record(QStringLiteral("setupSSIDSuspend"));
}

void RecordingAppServices::startNetworkWatchers()
{
    record(QStringLiteral("startNetworkWatchers"));
}

std::optional<QString> RecordingAppServices::primaryInterface()
{
    return interfaceName;
}

std::optional<QString> RecordingAppServices::primaryIPAddress()
{
    return address;
}

bool RecordingAppServices::isSystemProxyPointingToApp(bool looser)
{
    // Two separate answers, so a test can set up a proxy that passes the looser comparison and
    // fails the strict one.
    return looser ? pointingLooser : pointingStrict;
}

bool RecordingAppServices::isSystemProxyChanging()
{
    return systemProxyChanging;
}

bool RecordingAppServices::expectsSystemProxyPointingToApp()
{
    return expectsPointing;
}

bool RecordingAppServices::hasInterfaceProxyPointingToApp()
{
    return interfacePointing;
}

QString RecordingAppServices::systemProxyDescription()
{
    // A fixed text that does not depend on the other proxy answers.
    return QStringLiteral("{desktop}");
}

QCoro::Task<bool> RecordingAppServices::refreshSystemProxyState(std::chrono::milliseconds)
{
    record(QStringLiteral("refreshSystemProxyState"));
    // A refresh that answers may also change what the strict question returns afterwards. With
    // pointingStrict true and pointingStrictWhenRefreshed holding false, the question says yes
    // before this call and no after it. A refresh that does not answer leaves the old state in
    // place, and the time limit is ignored.
    if (stateRefreshAnswers && pointingStrictWhenRefreshed)
        pointingStrict = *pointingStrictWhenRefreshed;
    co_return stateRefreshAnswers;
}

void RecordingAppServices::setProxyMode(const QString& label)
{
    record(QStringLiteral("setProxyMode:") + label);
}

void RecordingAppServices::setIsTunModeEnable(bool enable)
{
    record(QStringLiteral("setIsTunModeEnable:") + text(enable));
}

void RecordingAppServices::openUrl(const QString& url)
{
    record(QStringLiteral("openUrl:") + url);
}

LumoStore& RecordingAppServices::menuStore()
{
    // Built on the first call and then kept, so the app and the test work on the same store.
    if (!m_menuStore)
        m_menuStore = std::make_unique<LumoStore>();
    return *m_menuStore;
}

void RecordingAppServices::observeLanguage(QObject*, std::function<void(const QString&)> apply)
{
    // Kept for later changes and also called right away, so the subscriber has its language before
    // this returns. A further subscriber replaces the kept callback.
    languageChanged = apply;
    apply(language);
}

void RecordingAppServices::installHelperExitHandler(std::function<void(int)> exit)
{
    // Nothing calls it here. A test does so to play the helper's request to quit.
    helperExitHandler = std::move(exit);
}

} // namespace fw::test
