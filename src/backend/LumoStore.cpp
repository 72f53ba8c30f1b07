/*
 * Holds the application state and turns each real change into a signal and, for the lasting
 * members, a saved value. Setters go through assign(), which notes the signal of a changed member;
 * it is announced at once, or when the outermost ChangeBatch closes. Construction reads the saved
 * values, derives the route from them and then installs the store for the core control. Later
 * input comes from the updater, refreshed node lists and the delay test, while logout() resets the
 * sign-in part. The batch depth, pending signals and announcing flag are shared without locks, so
 * calls must stay on one thread.
 */
#include "backend/LumoStore.h"

#include "backend/PreferredLanguage.h"
#include "backend/ServerList.h"
#include "backend/SessionRefresh.h"
#include "backend/SessionToken.h"
#include "backend/SpeedTest.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/OneShot.h"
#include "base/SettingsStore.h"
#include "base/StandardOutput.h"
#include "config/AppVersionUtil.h"
#include "core/CoreControlEnvironment.h"
#include "system/update/UpdaterManager.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QThread>

namespace fw {

namespace {

SettingsStore& settings()
{
    return SettingsStore::standard();
}

void save(const char* key, const QVariant& value)
{
    settings().set(QLatin1String(key), value);
}

// An absent text removes the key.
void saveOptional(const char* key, const std::optional<QString>& value)
{
    if (value)
        save(key, *value);
    else
        settings().remove(QLatin1String(key));
}

QString colorText(std::optional<ColorScheme> scheme)
{
    if (!scheme)
        return QLatin1String(LumoStore::kSystemColor);
    return QLatin1String(*scheme == ColorScheme::light ? LumoStore::kLightColor : LumoStore::kDarkColor);
}

std::optional<ColorScheme> schemeOfColor(const QString& color)
{
    if (color == QLatin1String(LumoStore::kLightColor))
        return ColorScheme::light;
    if (color == QLatin1String(LumoStore::kDarkColor))
        return ColorScheme::dark;
    return std::nullopt;
}

// The token as the Keychain layer holds it, after moving one that builds before it left in the settings
// file; none when the Keychain holds no token, or cannot be read, which sets `unreadable`. The settings
// copy goes only once the Keychain has taken it, so a refusing Keychain cannot sign the user out.
std::optional<QString> migratedSessionToken(bool& unreadable)
{
    const QString legacyKey = QLatin1String(LumoStore::kLegacyUserTokenKey);
    const QVariant legacy = settings().object(legacyKey);
    // A setting of any other type fails this test, and the Keychain alone is asked.
    if (legacy.metaType().id() == QMetaType::QString) {
        if (SessionToken::store(legacy.toString())) {
            settings().remove(legacyKey);
            FW_LOG_INFO(QStringLiteral("moved the session token from the settings into the keychain"));
        } else {
            // The session goes on with the old token. Its settings copy is still there, so the
            // next start tries the move again.
            return legacy.toString();
        }
    }
    return SessionToken::stored(&unreadable);
}

} // namespace

LumoStore::ChangeBatch::ChangeBatch(LumoStore& store)
    : m_store(store)
{
    ++m_store.m_batchDepth;
}

LumoStore::ChangeBatch::~ChangeBatch()
{
    // Batches nest: with two open the depth goes 2, 1, 0, and only the step to 0 announces.
    if (--m_store.m_batchDepth == 0)
        m_store.announce();
}

LumoStore& LumoStore::shared()
{
    // Kept for the process and never destroyed: views and timers may still read it during shutdown.
    static LumoStore* const instance = [] {
        auto* store = new LumoStore;
        // The first call may come from another thread. The move makes automatic connections and
        // queued events reach the store on the application's thread; it works only because the
        // store has no parent.
        if (auto* app = QCoreApplication::instance(); app && store->thread() != app->thread())
            store->moveToThread(app->thread());
        store->follow(UpdaterManager::shared());
        return store;
    }();
    return *instance;
}

LumoStore::LumoStore(QObject* parent)
    : QObject(parent)
    , m_latestVersion(AppVersionUtil::currentVersion())
    , m_sessionRefresh(std::make_unique<SessionRefresh>(*this))
    , m_speedTest(std::make_unique<SpeedTest>(*this))
{
    {
        // This scope closes the batch before installStore(), so the core control gets a store
        // whose settings and route are in place.
        ChangeBatch batch(*this);
        loadSettings();
        chooseRoute();
    }
    CoreControlEnvironment::installStore(this);
}

LumoStore::~LumoStore()
{
    // A store made later may have installed itself in the meantime; its entry must stay.
    if (&CoreControlEnvironment::store() == this)
        CoreControlEnvironment::installStore(nullptr);
}

template<typename T> bool LumoStore::assign(T& member, const T& value, ChangeSignal signal)
{
    if (member == value)
        return false;
    member = value;
    // The member is written first because, outside a batch, this call runs the observers straight
    // away and they read the new value.
    noteChanged(signal);
    return true;
}

void LumoStore::noteChanged(ChangeSignal signal)
{
    // A signal waits once per round, at the place of its first change: writes to A, B and A again
    // give A, B. A member changed and then set back within a batch still signals.
    if (!m_pending.contains(signal))
        m_pending.append(signal);
    if (m_batchDepth == 0)
        announce();
}

void LumoStore::announce()
{
    // A write made by an observer while we announce joins this round instead of starting a nested one.
    if (m_announcing || m_pending.isEmpty())
        return;
    m_announcing = true;
    while (!m_pending.isEmpty()) {
        // Taking the list leaves m_pending empty, so changes made by observers gather for the next
        // pass, and a member already signalled can signal again. The loop ends only after a pass
        // that changes nothing, so observers have to settle.
        const QList<ChangeSignal> round = std::exchange(m_pending, {});
        for (const ChangeSignal signal : round)
            (this->*signal)();
    }
    m_announcing = false;
    // The flag is down by now, so a write made by an observer of changed() starts a full round of
    // its own, nested in this one.
    Q_EMIT changed();
}

void LumoStore::loadSettings()
{
    const SettingsStore& stored = settings();

    // A first start saves the code it finds, so later starts use that one and do not ask
    // PreferredLanguage again.
    if (const auto language = stored.stringValue(QLatin1String(kSelectedLanguageKey)))
        setLocaleIdentifier(*language);
    else
        setLocaleIdentifier(PreferredLanguage::preferredLanguageCode());
    // No default is written for a missing list: m_apiServer stays empty, which sends chooseRoute()
    // to welcome.
    if (const auto servers = stored.stringArray(QLatin1String(kApiServerKey)))
        setApiServer(*servers);
    setHasChecked(stored.boolValue(QLatin1String(kHasCheckedKey)));
    setNotFirstConnect(stored.boolValue(QLatin1String(kNotFirstConnectKey)));
    // Only a first start writes its empty token back: a token the Keychain holds is not written again,
    // and one it cannot give now (a locked keyring) must not be overwritten.
    bool tokenUnreadable = false;
    // An unreadable Keychain leaves the token empty for this run, so chooseRoute() cannot pick
    // home even when the saved login flag is true.
    if (const std::optional<QString> token = migratedSessionToken(tokenUnreadable); token || tokenUnreadable)
        assign(m_userToken, token.value_or(QString()), &LumoStore::userTokenChanged);
    else
        setUserToken(QString());
    setIsLogin(stored.boolValue(QLatin1String(kIsLoginKey)));
    setProxyMode(stored.stringValue(QLatin1String(kProxyModeKey)).value_or(QLatin1String(kDefaultProxyMode)));
    setCurrentGroupTag(stored.stringValue(QLatin1String(kCurrentGroupTagKey)).value_or(QString()));
    setCurrentServerTag(stored.stringValue(QLatin1String(kCurrentServerTagKey)).value_or(QString()));
    setSelectedRegion(stored.stringValue(QLatin1String(kSelectedRegionKey)));
    setColorSchemeIndex(int(stored.integerValue(QLatin1String(kColorSchemeKey))));
    if (const auto bytes = stored.dataValue(QLatin1String(kAccountKey))) {
        // Bytes that do not decode leave the account at its default and the saved bytes as they
        // were.
        if (auto decoded = Account::fromJson(*bytes))
            setAccount(*decoded);
    }

    const QString systemLocale = QLocale::system().name();
    StandardOutput::printLine(QStringLiteral("notFirstConnect ") + (m_notFirstConnect ? "true" : "false"));
    StandardOutput::printLine(QStringLiteral("getPreferredLocale ") + systemLocale);
    StandardOutput::printLine(QStringLiteral("localeIdentifier ") + m_localeIdentifier + QLatin1Char(' ') +
                              systemLocale);
}

void LumoStore::chooseRoute()
{
    // Works on the members alone, so loadSettings() must have run. This test comes first: a
    // signed-in user with an empty server list still goes to welcome. Home needs both the token
    // and the flag; a token with isLogin false leads to landing.
    if (!m_hasChecked || m_apiServer.isEmpty())
        setRoute(Route::welcome);
    else if (!m_userToken.isEmpty() && m_isLogin)
        setRoute(Route::home);
    else
        setRoute(Route::landing);
}

void LumoStore::follow(UpdaterManager& updater)
{
    // With `this` as context, the connection ends with the store and the lambda runs on the
    // store's thread.
    connect(&updater, &UpdaterManager::published, this,
            [this](const QString& latestVersion, bool isUpdateAvailable) {
                // Without the batch, an observer of the version would still read the flag of the
                // previous check.
                ChangeBatch batch(*this);
                setLatestVersion(latestVersion);
                setIsUpdateAvailable(isUpdateAvailable);
            });
}

void LumoStore::logout()
{
    // One batch, so an observer of userTokenChanged already finds isLogin false and the account
    // cleared. The setters of saved members also write the cleared values out, so a restart does
    // not bring the sign-in back.
    ChangeBatch batch(*this);
    setUserToken(QString());
    setIsLogin(false);
    setNotFirstConnect(false);
    setAccount(Account());
    setCurrentGroupTag(QString());
    setCurrentServerTag(QString());
    setProxyMode(QLatin1String(kDefaultProxyMode));
    setAppleId(std::nullopt);
    setAppleEmail(std::nullopt);
    setAppleUsername(std::nullopt);
    setIsFirstLoading(false);
}

void LumoStore::updateServers(const QJsonValue& proxies, const QJsonValue& groups)
{
    // The profile is parsed right away; only the finished list travels into the queued turn.
    std::optional<ServerList> list = ServerList::fromProfile(proxies, groups);
    if (!list)
        return;
    StandardOutput::printLine(QStringLiteral("Tag List: ") + list->tags.join(QStringLiteral(", ")));
    // Queued, so the list lands after the refresh that brought it has returned; one batch, so the
    // selection, the rows and their order change together.
    MainQueue::async([self = QPointer<LumoStore>(this), list = std::move(*list)] {
        if (!self)
            return;
        ChangeBatch batch(*self);
        // The two tags are independent: a list with a group but no server changes the group and
        // keeps the server tag held before.
        if (list.groupTag)
            self->setCurrentGroupTag(*list.groupTag);
        if (list.serverTag)
            self->setCurrentServerTag(*list.serverTag);
        // The rows are replaced as a whole; delays that setServerDelay() wrote into the old ones
        // are not merged in here.
        self->setServers(list.rows);
        self->setOutboundTags(list.tags);
    });
}

bool LumoStore::hasSelectedNode() const
{
    // Only the tags are tested. A true result does not promise that m_servers has a row for the
    // selected server.
    if (m_currentGroupTag.isEmpty() || m_currentServerTag.isEmpty())
        return false;
    StandardOutput::printLine(QStringLiteral("hasSelectedNode group: ") + m_currentGroupTag +
                              QStringLiteral(" server: ") + m_currentServerTag);
    return true;
}

void LumoStore::setServerDelay(const ServerItem& row, qint64 delay)
{
    // A refresh may have dropped the node while its delay was measured; it must not come back.
    const auto found = m_servers.find(row.name);
    if (found == m_servers.end())
        return;
    const ServerItem measured{row.name, row.type, delay};
    if (*found == measured)
        return;
    // In place: a test of many nodes writes every row in one batch without copying the list each time.
    *found = measured;
    // The row was changed without assign(), so its signal has to be noted by hand. Inside a batch,
    // 200 measured rows still give one serversChanged.
    noteChanged(&LumoStore::serversChanged);
}

// Members held in memory only.

void LumoStore::setSelectedTab(const QString& value)
{
    assign(m_selectedTab, value, &LumoStore::selectedTabChanged);
}

void LumoStore::setSelectedMenu(const QString& value)
{
    assign(m_selectedMenu, value, &LumoStore::selectedMenuChanged);
}

void LumoStore::setSelectPage(PageType value)
{
    assign(m_selectPage, value, &LumoStore::selectPageChanged);
    // Outside a batch this normally follows selectPageChanged and changed(); inside one it comes
    // before them. The member holds the new page in both cases.
    Q_EMIT selectPageWritten(value);
}

void LumoStore::setIsShowLaunch(bool value)
{
    assign(m_isShowLaunch, value, &LumoStore::isShowLaunchChanged);
}

void LumoStore::setIsShowWelcome(bool value)
{
    assign(m_isShowWelcome, value, &LumoStore::isShowWelcomeChanged);
}

void LumoStore::setLatestVersion(const QString& value)
{
    assign(m_latestVersion, value, &LumoStore::latestVersionChanged);
}

void LumoStore::setIsUpdateAvailable(bool value)
{
    assign(m_isUpdateAvailable, value, &LumoStore::isUpdateAvailableChanged);
}

void LumoStore::setIsFirstLoading(bool value)
{
    assign(m_isFirstLoading, value, &LumoStore::isFirstLoadingChanged);
}

void LumoStore::setIsTunModeEnable(bool value)
{
    assign(m_isTunModeEnable, value, &LumoStore::isTunModeEnableChanged);
}

void LumoStore::setIsSystemProxy(bool value)
{
    assign(m_isSystemProxy, value, &LumoStore::isSystemProxyChanged);
}

void LumoStore::setIsAllowConnectFromLan(bool value)
{
    assign(m_isAllowConnectFromLan, value, &LumoStore::isAllowConnectFromLanChanged);
}

void LumoStore::setIsStartAtLogin(bool value)
{
    assign(m_isStartAtLogin, value, &LumoStore::isStartAtLoginChanged);
}

void LumoStore::setWindowBackground(quint32 value)
{
    assign(m_windowBackground, value, &LumoStore::windowBackgroundChanged);
}

void LumoStore::setNodeNameDict(const NodeNameDict& value)
{
    assign(m_nodeNameDict, value, &LumoStore::nodeNameDictChanged);
}

void LumoStore::setAppleId(const std::optional<QString>& value)
{
    // Absent and empty text are different values, so going from one to the other signals a change.
    assign(m_appleId, value, &LumoStore::appleIdChanged);
}

void LumoStore::setAppleUsername(const std::optional<QString>& value)
{
    assign(m_appleUsername, value, &LumoStore::appleUsernameChanged);
}

void LumoStore::setAppleEmail(const std::optional<QString>& value)
{
    assign(m_appleEmail, value, &LumoStore::appleEmailChanged);
}

void LumoStore::setRegionList(const QStringList& value)
{
    assign(m_regionList, value, &LumoStore::regionListChanged);
}

void LumoStore::setOutboundTags(const QStringList& value)
{
    // Order counts in this comparison: the same names in another order are a change.
    assign(m_outboundTags, value, &LumoStore::outboundTagsChanged);
}

void LumoStore::setServers(const ServerRows& value)
{
    // The maps are compared by content, so a refresh that brings equal rows stays silent.
    assign(m_servers, value, &LumoStore::serversChanged);
}

void LumoStore::setIsActive(bool value)
{
    assign(m_isActive, value, &LumoStore::isActiveChanged);
}

void LumoStore::setRoute(Route value)
{
    assign(m_route, value, &LumoStore::routeChanged);
}

void LumoStore::setAlertMessage(const std::optional<QString>& value)
{
    assign(m_alertMessage, value, &LumoStore::alertMessageChanged);
}

// Members saved at every assignment.

void LumoStore::setLocaleIdentifier(const QString& value)
{
    // Outside a batch the observers run within this call, before save() below. One that reads the
    // setting instead of the member still gets the old value; the same holds for the other saved
    // members.
    assign(m_localeIdentifier, value, &LumoStore::localeIdentifierChanged);
    StandardOutput::printLine(QStringLiteral("localeIdentifier ") + value);
    save(kSelectedLanguageKey, value);
}

void LumoStore::setHasChecked(bool value)
{
    assign(m_hasChecked, value, &LumoStore::hasCheckedChanged);
    save(kHasCheckedKey, value);
}

void LumoStore::setSelectedRegion(const std::optional<QString>& value)
{
    assign(m_selectedRegion, value, &LumoStore::selectedRegionChanged);
    // Removing the key keeps "automatic" apart from an empty region name at the next start.
    saveOptional(kSelectedRegionKey, value);
}

void LumoStore::setCurrentRegion(const std::optional<QString>& value)
{
    assign(m_currentRegion, value, &LumoStore::currentRegionChanged);
    saveOptional(kCurrentRegionKey, value);
}

void LumoStore::setCurrentGroupTag(const QString& value)
{
    assign(m_currentGroupTag, value, &LumoStore::currentGroupTagChanged);
    save(kCurrentGroupTagKey, value);
}

void LumoStore::setCurrentServerTag(const QString& value)
{
    assign(m_currentServerTag, value, &LumoStore::currentServerTagChanged);
    save(kCurrentServerTagKey, value);
}

void LumoStore::setApiServer(const QStringList& value)
{
    assign(m_apiServer, value, &LumoStore::apiServerChanged);
    save(kApiServerKey, value);
}

void LumoStore::setUserToken(const QString& value)
{
    assign(m_userToken, value, &LumoStore::userTokenChanged);
    // Runs for an unchanged token too, which is why loadSettings() assigns a token it has just
    // read without calling this setter.
    SessionToken::store(value);
}

void LumoStore::setProxyMode(const QString& value)
{
    assign(m_proxyMode, value, &LumoStore::proxyModeChanged);
    save(kProxyModeKey, value);
}

void LumoStore::setNotFirstConnect(bool value)
{
    assign(m_notFirstConnect, value, &LumoStore::notFirstConnectChanged);
    save(kNotFirstConnectKey, value);
}

void LumoStore::setIsLogin(bool value)
{
    // The flag does not follow the token by itself; whoever changes the sign-in has to set both,
    // as logout() does.
    assign(m_isLogin, value, &LumoStore::isLoginChanged);
    save(kIsLoginKey, value);
}

void LumoStore::setAccount(const Account& value)
{
    assign(m_account, value, &LumoStore::accountChanged);
    // loadSettings() reads these bytes back with Account::fromJson(), so the two formats must stay
    // in step.
    save(kAccountKey, value.toJsonBytes());
}

// The two forms of the appearance follow each other.

void LumoStore::setColorScheme(std::optional<ColorScheme> value)
{
    ChangeBatch batch(*this);
    assign(m_colorScheme, value, &LumoStore::colorSchemeChanged);
    // Called directly with light, this sets the colour to "Light" while the flag stops that setter
    // from calling back. Called from setCurrentColor(), the flag is already up and only the scheme
    // is written.
    if (!m_isUpdating) {
        m_isUpdating = true;
        setCurrentColor(colorText(value));
        m_isUpdating = false;
    }
    // The one place where the appearance is saved; setCurrentColor() gets here through its nested
    // call. The index is computed from the member, so assign() must come first.
    save(kColorSchemeKey, colorSchemeIndex());
}

void LumoStore::setCurrentColor(const QString& value)
{
    // The nested setter opens a second batch, so both signals wait for this one to close and
    // observers never see the new text with the old scheme.
    ChangeBatch batch(*this);
    assign(m_currentColor, value, &LumoStore::currentColorChanged);
    if (!m_isUpdating) {
        m_isUpdating = true;
        // For "Dark" this call assigns dark, skips the way back and saves 2.
        setColorScheme(schemeOfColor(value));
        m_isUpdating = false;
    }
}

int LumoStore::colorSchemeIndex() const
{
    // Must stay the inverse of setColorSchemeIndex() for 0, 1 and 2, as loading passes the saved
    // index there.
    if (!m_colorScheme)
        return 0;
    return *m_colorScheme == ColorScheme::light ? 1 : 2;
}

void LumoStore::setColorSchemeIndex(int index)
{
    // A saved 7 loads as dark and is written back as 2, because setColorScheme() saves the index
    // of the scheme and not the number given here.
    if (index == 1)
        setColorScheme(ColorScheme::light);
    else if (index == 0)
        setColorScheme(std::nullopt);
    else
        setColorScheme(ColorScheme::dark);
}

} // namespace fw
