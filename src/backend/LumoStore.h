#pragma once

#include "backend/SessionResult.h"
#include "core/CoreControlStore.h"
#include "models/Account.h"
#include "models/ColorScheme.h"
#include "models/PageType.h"
#include "models/Route.h"
#include "models/ServerItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>

namespace fw {

class SessionRefresh;
class SpeedTest;
class UpdaterManager;

// Node name -> the name shown for it, from the session's translations.
using NodeNameDict = QHash<QString, QString>;
// Server name -> its row. Unordered: `outboundTags` holds the display order.
using ServerRows = QHash<QString, ServerItem>;

// The application-wide state the views observe and write: the settings page and the account route,
// language and colour scheme, regions, the session's node list with the selected group and server,
// the proxy mode, the sign-in state with token and account, and the backend server list.
//
// Values that must survive a restart are saved by their setters at every assignment (also one that
// does not change the value) and read back once, when the store is made; reading them back assigns
// them, so a first start writes its defaults. The session token goes to the Keychain layer through
// SessionToken, never to the settings file.
//
// Every property has a change signal, emitted only when the value changed, and `changed()` follows
// every round of them. Writes inside a ChangeBatch are announced together when the batch closes, so an
// observer woken by one member reads the others already updated. Main thread only.
//
// Each store installs itself as the core control's store while it exists.
class LumoStore final : public QObject, public CoreControlStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LumoStore)

    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QString selectedMenu READ selectedMenu WRITE setSelectedMenu NOTIFY selectedMenuChanged)
    Q_PROPERTY(fw::PageType selectPage READ selectPage WRITE setSelectPage NOTIFY selectPageChanged)
    Q_PROPERTY(bool isShowLaunch READ isShowLaunch WRITE setIsShowLaunch NOTIFY isShowLaunchChanged)
    Q_PROPERTY(bool isShowWelcome READ isShowWelcome WRITE setIsShowWelcome NOTIFY isShowWelcomeChanged)
    Q_PROPERTY(QString latestVersion READ latestVersion WRITE setLatestVersion NOTIFY latestVersionChanged)
    Q_PROPERTY(bool isUpdateAvailable READ isUpdateAvailable WRITE setIsUpdateAvailable NOTIFY
                   isUpdateAvailableChanged)
    Q_PROPERTY(QString localeIdentifier READ localeIdentifier WRITE setLocaleIdentifier NOTIFY
                   localeIdentifierChanged)
    Q_PROPERTY(bool isFirstLoading READ isFirstLoading WRITE setIsFirstLoading NOTIFY isFirstLoadingChanged)
    Q_PROPERTY(
        bool isTunModeEnable READ isTunModeEnable WRITE setIsTunModeEnable NOTIFY isTunModeEnableChanged)
    Q_PROPERTY(bool isSystemProxy READ isSystemProxy WRITE setIsSystemProxy NOTIFY isSystemProxyChanged)
    Q_PROPERTY(bool isAllowConnectFromLan READ isAllowConnectFromLan WRITE setIsAllowConnectFromLan NOTIFY
                   isAllowConnectFromLanChanged)
    Q_PROPERTY(bool isStartAtLogin READ isStartAtLogin WRITE setIsStartAtLogin NOTIFY isStartAtLoginChanged)
    Q_PROPERTY(quint32 windowBackground READ windowBackground WRITE setWindowBackground NOTIFY
                   windowBackgroundChanged)
    Q_PROPERTY(std::optional<fw::ColorScheme> colorScheme READ colorScheme WRITE setColorScheme NOTIFY
                   colorSchemeChanged)
    Q_PROPERTY(QString currentColor READ currentColor WRITE setCurrentColor NOTIFY currentColorChanged)
    Q_PROPERTY(bool hasChecked READ hasChecked WRITE setHasChecked NOTIFY hasCheckedChanged)
    Q_PROPERTY(std::optional<QString> selectedRegion READ selectedRegion WRITE setSelectedRegion NOTIFY
                   selectedRegionChanged)
    Q_PROPERTY(std::optional<QString> currentRegion READ currentRegion WRITE setCurrentRegion NOTIFY
                   currentRegionChanged)
    Q_PROPERTY(
        fw::NodeNameDict nodeNameDict READ nodeNameDict WRITE setNodeNameDict NOTIFY nodeNameDictChanged)
    Q_PROPERTY(std::optional<QString> appleId READ appleId WRITE setAppleId NOTIFY appleIdChanged)
    Q_PROPERTY(std::optional<QString> appleUsername READ appleUsername WRITE setAppleUsername NOTIFY
                   appleUsernameChanged)
    Q_PROPERTY(std::optional<QString> appleEmail READ appleEmail WRITE setAppleEmail NOTIFY appleEmailChanged)
    Q_PROPERTY(QStringList regionList READ regionList WRITE setRegionList NOTIFY regionListChanged)
    Q_PROPERTY(QStringList outboundTags READ outboundTags WRITE setOutboundTags NOTIFY outboundTagsChanged)
    Q_PROPERTY(fw::ServerRows servers READ servers WRITE setServers NOTIFY serversChanged)
    Q_PROPERTY(
        QString currentGroupTag READ currentGroupTag WRITE setCurrentGroupTag NOTIFY currentGroupTagChanged)
    Q_PROPERTY(QString currentServerTag READ currentServerTag WRITE setCurrentServerTag NOTIFY
                   currentServerTagChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(fw::Route route READ route WRITE setRoute NOTIFY routeChanged)
    Q_PROPERTY(std::optional<QString> alertMessage READ alertMessage WRITE setAlertMessage NOTIFY
                   alertMessageChanged)
    Q_PROPERTY(QStringList apiServer READ apiServer WRITE setApiServer NOTIFY apiServerChanged)
    Q_PROPERTY(QString userToken READ userToken WRITE setUserToken NOTIFY userTokenChanged)
    Q_PROPERTY(QString proxyMode READ proxyMode WRITE setProxyMode NOTIFY proxyModeChanged)
    Q_PROPERTY(
        bool notFirstConnect READ notFirstConnect WRITE setNotFirstConnect NOTIFY notFirstConnectChanged)
    Q_PROPERTY(bool isLogin READ isLogin WRITE setIsLogin NOTIFY isLoginChanged)
    Q_PROPERTY(fw::Account account READ account WRITE setAccount NOTIFY accountChanged)

public:
    static constexpr auto kSelectedLanguageKey = "selectedLanguage";
    static constexpr auto kColorSchemeKey = "colorScheme";
    static constexpr auto kHasCheckedKey = "hasChecked";
    static constexpr auto kSelectedRegionKey = "selectedRegion";
    static constexpr auto kCurrentRegionKey = "currentRegion";
    static constexpr auto kCurrentGroupTagKey = "currentGroupTag";
    static constexpr auto kCurrentServerTagKey = "currentServerTag";
    static constexpr auto kApiServerKey = "apiServer";
    // Where builds before the Keychain layer kept the session token; moved out at start.
    static constexpr auto kLegacyUserTokenKey = "userToken";
    static constexpr auto kProxyModeKey = "proxyMode";
    static constexpr auto kNotFirstConnectKey = "notFirstConnect";
    static constexpr auto kIsLoginKey = "isLogin";
    static constexpr auto kAccountKey = "account";

    static constexpr auto kDefaultProxyMode = "Rule";
    static constexpr auto kSystemColor = "System";
    static constexpr auto kLightColor = "Light";
    static constexpr auto kDarkColor = "Dark";
    static constexpr int kMaxRetryCount = 6;

    // Holds back the change signals of every write until the outermost batch closes, then emits each
    // changed member's signal once, in the order of first change, and `changed()` once.
    class ChangeBatch final
    {
    public:
        explicit ChangeBatch(LumoStore& store);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        LumoStore& m_store;
    };

    // Made on first use, on the main thread, and kept for the process; it follows UpdaterManager::shared().
    static LumoStore& shared();

    // Reads the saved values back (and writes them at once), then chooses the route.
    explicit LumoStore(QObject* parent = nullptr);
    ~LumoStore() override;

    QString selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& value);
    QString selectedMenu() const { return m_selectedMenu; }
    void setSelectedMenu(const QString& value);
    PageType selectPage() const { return m_selectPage; }
    // Also announces every write through selectPageWritten, a write of the page held already included.
    void setSelectPage(PageType value);
    bool isShowLaunch() const { return m_isShowLaunch; }
    void setIsShowLaunch(bool value);
    bool isShowWelcome() const { return m_isShowWelcome; }
    void setIsShowWelcome(bool value);
    QString latestVersion() const { return m_latestVersion; }
    void setLatestVersion(const QString& value);
    bool isUpdateAvailable() const { return m_isUpdateAvailable; }
    void setIsUpdateAvailable(bool value);
    // A code of the language table; saved under "selectedLanguage".
    QString localeIdentifier() const { return m_localeIdentifier; }
    void setLocaleIdentifier(const QString& value);
    // True once a session refresh succeeded; logout clears it.
    bool isFirstLoading() const { return m_isFirstLoading; }
    void setIsFirstLoading(bool value);
    bool isTunModeEnable() const { return m_isTunModeEnable; }
    void setIsTunModeEnable(bool value) override;
    bool isSystemProxy() const { return m_isSystemProxy; }
    void setIsSystemProxy(bool value);
    bool isAllowConnectFromLan() const { return m_isAllowConnectFromLan; }
    void setIsAllowConnectFromLan(bool value);
    bool isStartAtLogin() const { return m_isStartAtLogin; }
    void setIsStartAtLogin(bool value);
    // ARGB; 0 is the clear colour. The library below the views has no colour type of its own.
    quint32 windowBackground() const { return m_windowBackground; }
    void setWindowBackground(quint32 value);

    // The appearance, kept equal to `currentColor` ("Light", "Dark", "System" for absent); saved as the
    // index 0 (absent), 1 (light) or 2 (dark) under "colorScheme".
    std::optional<ColorScheme> colorScheme() const { return m_colorScheme; }
    void setColorScheme(std::optional<ColorScheme> value);
    int colorSchemeIndex() const;
    // 1 light, 0 absent, any other value dark.
    void setColorSchemeIndex(int index);
    QString currentColor() const { return m_currentColor; }
    // "Light" and "Dark" set that scheme, any other text the system's.
    void setCurrentColor(const QString& value);

    bool hasChecked() const { return m_hasChecked; }
    void setHasChecked(bool value);
    // The region the user picked, sent with every session request; absent means automatic.
    std::optional<QString> selectedRegion() const { return m_selectedRegion; }
    void setSelectedRegion(const std::optional<QString>& value);
    // The region the last session named; saved, never read back.
    std::optional<QString> currentRegion() const { return m_currentRegion; }
    void setCurrentRegion(const std::optional<QString>& value);
    NodeNameDict nodeNameDict() const { return m_nodeNameDict; }
    void setNodeNameDict(const NodeNameDict& value);
    std::optional<QString> appleId() const { return m_appleId; }
    void setAppleId(const std::optional<QString>& value);
    std::optional<QString> appleUsername() const { return m_appleUsername; }
    void setAppleUsername(const std::optional<QString>& value);
    std::optional<QString> appleEmail() const { return m_appleEmail; }
    void setAppleEmail(const std::optional<QString>& value);
    QStringList regionList() const { return m_regionList; }
    void setRegionList(const QStringList& value);
    // The session's node names in display order; some may have no row in `servers`.
    QStringList outboundTags() const { return m_outboundTags; }
    void setOutboundTags(const QStringList& value);
    ServerRows servers() const { return m_servers; }
    void setServers(const ServerRows& value);
    QString currentGroupTag() const { return m_currentGroupTag; }
    void setCurrentGroupTag(const QString& value) override;
    QString currentServerTag() const { return m_currentServerTag; }
    void setCurrentServerTag(const QString& value) override;
    bool isActive() const { return m_isActive; }
    void setIsActive(bool value);
    Route route() const { return m_route; }
    void setRoute(Route value);
    std::optional<QString> alertMessage() const { return m_alertMessage; }
    void setAlertMessage(const std::optional<QString>& value);
    // The backend server list as loaded at start or assigned here; requests read the setting itself.
    QStringList apiServer() const { return m_apiServer; }
    void setApiServer(const QStringList& value);
    QString userToken() const { return m_userToken; }
    // Stores the token in the Keychain layer, an empty one as the empty text.
    void setUserToken(const QString& value);
    // "Rule", "Global" or "Direct".
    QString proxyMode() const override { return m_proxyMode; }
    void setProxyMode(const QString& value);
    bool notFirstConnect() const { return m_notFirstConnect; }
    void setNotFirstConnect(bool value);
    bool isLogin() const { return m_isLogin; }
    void setIsLogin(bool value);
    Account account() const { return m_account; }
    // Saved as the account's JSON bytes.
    void setAccount(const Account& value);

    int maxRetryCount() const { return kMaxRetryCount; }

    // Copies the version and the update flag of every check that `updater` publishes.
    void follow(UpdaterManager& updater);

    // Clears the sign-in state: token, login flag, first-connect flag, account, both tags, the mode back
    // to "Rule", the Apple values and isFirstLoading. Keeps the node list, regions, language, colours,
    // the server list and hasChecked; sends nothing and leaves the route to the caller.
    void logout();

    // The session refresh of this store (see SessionRefresh).
    SessionRefresh& sessionRefresh() { return *m_sessionRefresh; }
    // Rebuilds the node list from a profile's "proxies" and "proxy-groups" (see ServerList) in a later
    // turn of the main queue: the selected group and server when the profile names them, the rows and
    // the display order. Nothing changes when `proxies` is not a list.
    void updateServers(const QJsonValue& proxies, const QJsonValue& groups);
    // Whether both a group and a server are selected.
    bool hasSelectedNode() const;

    // The delay test of this store's nodes (see SpeedTest).
    SpeedTest& speedTest() { return *m_speedTest; }
    // Writes `delay` into the row of `row.name` with the name and type that `row` holds; a row that is
    // gone by now stays gone.
    void setServerDelay(const ServerItem& row, qint64 delay);

Q_SIGNALS:
    void selectedTabChanged();
    void selectedMenuChanged();
    void selectPageChanged();
    // At every write of `selectPage`, at once (not held back by a batch): whoever writes the page wants
    // it shown, also when the store held it already.
    void selectPageWritten(fw::PageType page);
    void isShowLaunchChanged();
    void isShowWelcomeChanged();
    void latestVersionChanged();
    void isUpdateAvailableChanged();
    void localeIdentifierChanged();
    void isFirstLoadingChanged();
    void isTunModeEnableChanged();
    void isSystemProxyChanged();
    void isAllowConnectFromLanChanged();
    void isStartAtLoginChanged();
    void windowBackgroundChanged();
    void colorSchemeChanged();
    void currentColorChanged();
    void hasCheckedChanged();
    void selectedRegionChanged();
    void currentRegionChanged();
    void nodeNameDictChanged();
    void appleIdChanged();
    void appleUsernameChanged();
    void appleEmailChanged();
    void regionListChanged();
    void outboundTagsChanged();
    void serversChanged();
    void currentGroupTagChanged();
    void currentServerTagChanged();
    void isActiveChanged();
    void routeChanged();
    void alertMessageChanged();
    void apiServerChanged();
    void userTokenChanged();
    void proxyModeChanged();
    void notFirstConnectChanged();
    void isLoginChanged();
    void accountChanged();
    // After every round of member signals: some member changed.
    void changed();

private:
    using ChangeSignal = void (LumoStore::*)();

    void loadSettings();
    void chooseRoute();
    // Writes `value` into `member` and notes `signal` when it differs; true when it differed.
    template<typename T> bool assign(T& member, const T& value, ChangeSignal signal);
    void noteChanged(ChangeSignal signal);
    void announce();

    QString m_selectedTab = QStringLiteral("General");
    QString m_selectedMenu = QStringLiteral("How to use");
    PageType m_selectPage = PageType::setting;
    bool m_isShowLaunch = true;
    bool m_isShowWelcome = false;
    QString m_latestVersion;
    bool m_isUpdateAvailable = false;
    QString m_localeIdentifier = QStringLiteral("en");
    bool m_isFirstLoading = false;
    bool m_isTunModeEnable = false;
    bool m_isSystemProxy = false;
    bool m_isAllowConnectFromLan = false;
    bool m_isStartAtLogin = false;
    quint32 m_windowBackground = 0;
    // Keeps the two colour setters from calling each other in a circle.
    bool m_isUpdating = false;
    std::optional<ColorScheme> m_colorScheme;
    QString m_currentColor = QLatin1String(kSystemColor);
    bool m_hasChecked = false;
    std::optional<QString> m_selectedRegion;
    std::optional<QString> m_currentRegion;
    NodeNameDict m_nodeNameDict;
    std::optional<QString> m_appleId;
    std::optional<QString> m_appleUsername;
    std::optional<QString> m_appleEmail;
    QStringList m_regionList;
    QStringList m_outboundTags;
    ServerRows m_servers;
    QString m_currentGroupTag;
    QString m_currentServerTag;
    bool m_isActive = false;
    Route m_route = Route::welcome;
    std::optional<QString> m_alertMessage;
    QStringList m_apiServer;
    QString m_userToken;
    QString m_proxyMode = QLatin1String(kDefaultProxyMode);
    bool m_notFirstConnect = false;
    bool m_isLogin = false;
    Account m_account;

    std::unique_ptr<SessionRefresh> m_sessionRefresh;
    std::unique_ptr<SpeedTest> m_speedTest;

    int m_batchDepth = 0;
    bool m_announcing = false;
    QList<ChangeSignal> m_pending;
};

} // namespace fw
