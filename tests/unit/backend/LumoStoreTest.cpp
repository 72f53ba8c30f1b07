/*
 * Checks a store that keeps its members in memory and saves many of them to the settings, while
 * the session token goes to the keychain. A test usually plants values through settings() and
 * SessionToken, builds a LumoStore, and then compares the getters with what was saved. Planting
 * has to come first, because the saved values are read during construction. The later tests cover
 * logout, the order in which signals go out, the move of an old token from the settings into the
 * keychain, access by property name, and the links to the updater and the core control.
 */
#include "backend/LumoStore.h"

#include "backend/PreferredLanguage.h"
#include "backend/SessionToken.h"
#include "base/SettingsStore.h"
#include "core/CoreControlEnvironment.h"
#include "models/OtherMenuType.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/TestEnvironment.h"
#include "system/update/UpdaterManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QVariantList>

using namespace fw;

namespace {

// The store under test saves to this same object, so a test can plant values before the store is
// built and inspect them afterwards.
SettingsStore& settings()
{
    return SettingsStore::standard();
}

// Fixture that replaces the shared keychain with its own for the length of one test. GoogleTest
// builds a new fixture object for each test, so tokens and failure settings of the double never
// carry over.
class LumoStoreTest : public testing::Test
{
protected:
    void SetUp() override { Keychain::setSharedForTesting(&keychain); }
    // SetUp handed out the address of a member, so the pointer has to be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { Keychain::setSharedForTesting(nullptr); }

    // Looks into the keychain double directly, past the store, so that a saved token can be told
    // from one held only in memory. The optional keeps a missing item apart from an item without
    // bytes.
    std::optional<QByteArray> storedToken() const
    {
        return keychain.item(SessionToken::kService, SessionToken::kAccount);
    }

    // Forgets every saved value, as a fresh installation has none.
    void forgetEverything()
    {
        // The token lives outside the settings domain, so both places have to be cleared. Clearing
        // only the settings would let the token of one table row decide the route of the next.
        settings().removePersistentDomain();
        keychain.remove(SessionToken::kService, SessionToken::kAccount);
    }

    // Tests also plant items here and make access fail through failReads and failWrites.
    InMemoryKeychain keychain;
};

// What an observer sees of the members logout and the session write together.
struct Snapshot
{
    QString token;
    bool isLogin;
    QString groupTag;
    QString serverTag;
    QString proxyMode;
    Account account;
    bool isFirstLoading;

    // Reads the getters at the moment of the call, so a snapshot taken inside a signal handler
    // shows what that observer could see. The values are listed in the order of the fields, and a
    // new field needs its getter at the same position.
    static Snapshot of(const LumoStore& store)
    {
        return {store.userToken(), store.isLogin(), store.currentGroupTag(), store.currentServerTag(),
                store.proxyMode(), store.account(), store.isFirstLoading()};
    }
    // Compares field by field, which lets a test check the whole state with one EXPECT_EQ.
    bool operator==(const Snapshot&) const = default;
};

} // namespace

// The route is chosen during construction. Without a finished check or a non-empty server list
// made of texts only, it is welcome, whatever the login state. With both, home needs isLogin and a
// token that is not empty, and otherwise it is landing. The "empty token" row passes the first
// condition and fails the second, so it gives landing.
TEST_F(LumoStoreTest, RouteAtCreation)
{
    struct Row
    {
        const char* name;
        bool hasChecked;
        QVariant apiServer; // invalid: nothing stored
        const char* token;  // nullptr: nothing in the keychain
        bool isLogin;
        Route expected;
    };
    const QVariant servers = QVariantList{QStringLiteral("https://a.example")};
    const Row rows[] = {
        {"nothing stored", false, {}, nullptr, false, Route::welcome},
        {"signed in", true, servers, "t", true, Route::home},
        {"empty token", true, servers, "", true, Route::landing},
        {"not logged in", true, servers, "t", false, Route::landing},
        {"never checked", false, servers, "t", true, Route::welcome},
        {"empty server list", true, QVariantList{}, "t", true, Route::welcome},
        {"server list with a number", true, QVariantList{QStringLiteral("https://a.example"), 5}, "t", true,
         Route::welcome},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        forgetEverything();
        // Both flags are written for each row, false included, so the first row lacks only the
        // server list and the token.
        settings().set(LumoStore::kHasCheckedKey, row.hasChecked);
        settings().set(LumoStore::kIsLoginKey, row.isLogin);
        // An invalid variant leaves the key absent, which is a different case from the empty list
        // that a later row stores.
        if (row.apiServer.isValid())
            settings().set(LumoStore::kApiServerKey, row.apiServer);
        // Tests for a null pointer and not for an empty text, so the "empty token" row does go
        // through SessionToken::store.
        if (row.token)
            SessionToken::store(QString::fromLatin1(row.token));
        const LumoStore store;
        EXPECT_EQ(store.route(), row.expected);
    }
}

// No setter is called here, so whatever the settings hold afterwards was saved by the constructor.
// The checks separate the values that are written back, the keys that stay absent, and the members
// that exist only in memory.
TEST_F(LumoStoreTest, FirstStartWritesItsValuesBack)
{
    // Asked before the store exists. The store saves selectedLanguage while it is built, and a
    // later call would find that saved choice instead of deciding from the system alone.
    const QString language = PreferredLanguage::preferredLanguageCode();
    const LumoStore store;

    EXPECT_EQ(store.route(), Route::welcome);
    EXPECT_EQ(store.localeIdentifier(), language);
    EXPECT_EQ(settings().object("selectedLanguage"), QVariant(language));
    EXPECT_EQ(store.proxyMode(), "Rule");
    EXPECT_EQ(settings().object("proxyMode"), QVariant("Rule"));
    EXPECT_FALSE(store.colorScheme().has_value());
    EXPECT_EQ(store.currentColor(), "System");
    // Having no scheme is saved as the number 0 and not as a missing key.
    EXPECT_EQ(settings().object("colorScheme"), QVariant(qint64(0)));
    for (const char* key : {"hasChecked", "notFirstConnect", "isLogin"})
        EXPECT_EQ(settings().object(key), QVariant(false)) << key;
    // An invalid variant would not equal this one, so the check shows that an empty text was
    // really saved.
    EXPECT_EQ(settings().object("currentGroupTag"), QVariant(QString()));
    EXPECT_EQ(settings().object("currentServerTag"), QVariant(QString()));
    // An optional without a value would not equal an empty QByteArray, so the keychain must hold
    // an item without bytes.
    EXPECT_EQ(storedToken(), QByteArray());
    // Nothing to write back for these: no list, no region, no account was found.
    for (const char* key : {"apiServer", "selectedRegion", "currentRegion", "account", "userToken"})
        EXPECT_FALSE(settings().hasStoredValue(key)) << key;

    // Held in memory with their first values.
    EXPECT_EQ(store.selectedTab(), "General");
    EXPECT_EQ(store.selectedMenu(), "How to use");
    EXPECT_EQ(store.selectPage(), PageType::setting);
    EXPECT_TRUE(store.isShowLaunch());
    EXPECT_FALSE(store.isFirstLoading());
    EXPECT_FALSE(store.latestVersion().isEmpty());
    EXPECT_EQ(store.windowBackground(), 0u);
    EXPECT_EQ(store.account(), Account());
    EXPECT_EQ(store.maxRetryCount(), 6);
}

// Apart from the language, the planted values differ from those of a first start, so a member that
// ignored its key would show up here. The finished check, the server list, the login flag and the
// token together also lead to the home route.
TEST_F(LumoStoreTest, SavedValuesAreReadBack)
{
    const Account account{"a@example.com", true, 2, true, "2030-01-01", false};
    settings().set("selectedLanguage", QStringLiteral("fr"));
    settings().set("apiServer",
                   QVariantList{QStringLiteral("https://a.example"), QStringLiteral("https://b.example")});
    settings().set("hasChecked", true);
    settings().set("notFirstConnect", true);
    settings().set("isLogin", true);
    settings().set("proxyMode", QStringLiteral("Global"));
    settings().set("currentGroupTag", QStringLiteral("Proxy"));
    settings().set("currentServerTag", QStringLiteral("Auto"));
    settings().set("selectedRegion", QStringLiteral("jp"));
    settings().set("currentRegion", QStringLiteral("us"));
    // The account is saved as one JSON value under a single key; Account::fromJson is the way
    // back.
    settings().set("account", account.toJsonBytes());
    SessionToken::store("t-1");

    const LumoStore store;
    EXPECT_EQ(store.localeIdentifier(), "fr");
    EXPECT_EQ(store.apiServer(), QStringList({"https://a.example", "https://b.example"}));
    EXPECT_TRUE(store.hasChecked());
    EXPECT_TRUE(store.notFirstConnect());
    EXPECT_TRUE(store.isLogin());
    EXPECT_EQ(store.userToken(), "t-1");
    EXPECT_EQ(store.proxyMode(), "Global");
    EXPECT_EQ(store.currentGroupTag(), "Proxy");
    EXPECT_EQ(store.currentServerTag(), "Auto");
    EXPECT_EQ(store.selectedRegion(), QStringLiteral("jp"));
    // Saved for others to read, never read back.
    EXPECT_FALSE(store.currentRegion().has_value());
    EXPECT_EQ(store.account(), account);
    EXPECT_EQ(store.route(), Route::home);
}

// The saved account has nothing but an email, and the server list is a bare text instead of a
// list. Each is rejected as a whole: the email that could be read is not kept, and the single
// address does not become a list of one.
TEST_F(LumoStoreTest, UnreadableSavedValuesGiveTheFirstValues)
{
    settings().set("account", QByteArray(R"({"email":"a@example.com"})"));
    settings().set("apiServer", QStringLiteral("https://a.example"));
    const LumoStore store;
    EXPECT_EQ(store.account(), Account());
    EXPECT_TRUE(store.apiServer().isEmpty());
    // Left as found: neither is written back.
    EXPECT_EQ(settings().object("account"), QVariant(QByteArray(R"({"email":"a@example.com"})")));
    EXPECT_EQ(settings().object("apiServer"), QVariant(QStringLiteral("https://a.example")));
}

// The settings are read right after each setter while the store is still alive, so saving cannot
// be left to the destructor.
TEST_F(LumoStoreTest, SettersSaveAtEveryAssignment)
{
    LumoStore store;
    store.setSelectedRegion(QStringLiteral("hk"));
    EXPECT_EQ(settings().object("selectedRegion"), QVariant("hk"));
    // Assigning no region removes the key; it does not save an empty text.
    store.setSelectedRegion(std::nullopt);
    EXPECT_FALSE(settings().hasStoredValue("selectedRegion"));
    store.setCurrentRegion(QStringLiteral("us"));
    EXPECT_EQ(settings().object("currentRegion"), QVariant("us"));
    store.setCurrentRegion(std::nullopt);
    EXPECT_FALSE(settings().hasStoredValue("currentRegion"));
    store.setApiServer({"https://a.example"});
    EXPECT_EQ(settings().stringArray("apiServer"), QStringList({"https://a.example"}));
    store.setUserToken("t-2");
    EXPECT_EQ(storedToken(), QByteArray("t-2"));
    // The token must go to the keychain alone, without a copy in the settings.
    EXPECT_FALSE(settings().hasStoredValue("userToken"));
    const Account account{"b@example.com", false, 0, true, "", true};
    store.setAccount(account);
    // Compares the decoded account and not the bytes, so the test does not depend on how the JSON
    // is laid out.
    EXPECT_EQ(Account::fromJson(*settings().dataValue("account")).value(), account);
    store.setLocaleIdentifier("ja");
    EXPECT_EQ(settings().object("selectedLanguage"), QVariant("ja"));

    // A write that changes nothing still saves, but announces nothing.
    settings().remove("proxyMode");
    QSignalSpy spy(&store, &LumoStore::proxyModeChanged);
    // The member already holds Rule, so only the return of the removed key shows that the setter
    // wrote.
    store.setProxyMode("Rule");
    EXPECT_EQ(settings().object("proxyMode"), QVariant("Rule"));
    EXPECT_EQ(spy.count(), 0);
}

// The scheme is saved as a number and the colour is its name: 0 is no scheme and System, 1 is
// Light, 2 is Dark. A saved number outside that range, here 7 and -1, is read as dark. An unknown
// name goes the other way: Purple gives no scheme and saves 0.
TEST_F(LumoStoreTest, ColourSchemeAndColourFollowEachOther)
{
    struct Row
    {
        qint64 stored;
        std::optional<ColorScheme> scheme;
        const char* color;
    };
    const Row rows[] = {
        {0, std::nullopt, "System"},    {1, ColorScheme::light, "Light"}, {2, ColorScheme::dark, "Dark"},
        {7, ColorScheme::dark, "Dark"}, {-1, ColorScheme::dark, "Dark"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        settings().set("colorScheme", row.stored);
        const LumoStore store;
        EXPECT_EQ(store.colorScheme(), row.scheme);
        EXPECT_EQ(store.currentColor(), QLatin1String(row.color));
    }

    // The opposite direction, from name to scheme. One store serves all the rows, so each
    // assignment starts from the state the previous row left.
    struct ColorRow
    {
        const char* color;
        std::optional<ColorScheme> scheme;
        qint64 saved;
    };
    const ColorRow colorRows[] = {
        {"Light", ColorScheme::light, 1}, {"Dark", ColorScheme::dark, 2}, {"System", std::nullopt, 0},
        {"Dark", ColorScheme::dark, 2},   {"Purple", std::nullopt, 0},
    };
    LumoStore store;
    for (const ColorRow& row : colorRows) {
        SCOPED_TRACE(row.color);
        store.setCurrentColor(QLatin1String(row.color));
        EXPECT_EQ(store.colorScheme(), row.scheme);
        // This holds for Purple as well: the name is kept as given although it matches no scheme.
        // Since 0 is saved for it, a store built afterwards would start with System.
        EXPECT_EQ(store.currentColor(), QLatin1String(row.color));
        EXPECT_EQ(settings().object("colorScheme"), QVariant(row.saved));
    }

    // The last row left the name Purple behind, so this also shows that setting a scheme replaces
    // a name that matched none.
    store.setColorScheme(ColorScheme::light);
    EXPECT_EQ(store.currentColor(), "Light");
    EXPECT_EQ(store.colorSchemeIndex(), 1);
    store.setColorSchemeIndex(0);
    EXPECT_EQ(store.currentColor(), "System");
    EXPECT_EQ(settings().object("colorScheme"), QVariant(qint64(0)));
}

// Each handler reads the other form: the colour handler the index, the scheme handler the name.
// Both must therefore be updated before the first signal goes out, or one handler would record the
// old System state.
TEST_F(LumoStoreTest, ColourChangeIsAnnouncedWithBothFormsInPlace)
{
    LumoStore store;
    QStringList seen;
    QObject::connect(&store, &LumoStore::colorSchemeChanged,
                     [&] { seen << "scheme:" + store.currentColor(); });
    QObject::connect(&store, &LumoStore::currentColorChanged,
                     [&] { seen << "color:" + QString::number(store.colorSchemeIndex()); });
    QSignalSpy changed(&store, &LumoStore::changed);
    store.setCurrentColor("Dark");
    EXPECT_EQ(seen, QStringList({"color:2", "scheme:Dark"}));
    // Two members changed in one assignment, yet the general signal comes once.
    EXPECT_EQ(changed.count(), 1);
}

// Gives the members values other than their first ones, logs out, and checks two groups. The
// sign-in state returns to its first values, in memory and wherever it is saved. Server data,
// language, colour, region and route stay as they were.
TEST_F(LumoStoreTest, LogoutClearsTheSignInStateAndKeepsTheRest)
{
    LumoStore store;
    store.setUserToken("t-3");
    store.setIsLogin(true);
    store.setNotFirstConnect(true);
    store.setAccount({"c@example.com", true, 1, true, "2031-02-03", false});
    store.setCurrentGroupTag("Proxy");
    store.setCurrentServerTag("Auto");
    store.setProxyMode("Global");
    store.setAppleId(QStringLiteral("apple-1"));
    store.setAppleEmail(QStringLiteral("c@example.com"));
    store.setAppleUsername(QStringLiteral("C"));
    store.setIsFirstLoading(true);
    store.setServers({{"A", {"A", "ss", 10}}});
    store.setOutboundTags({"A"});
    store.setNodeNameDict({{"A", "Alpha"}});
    store.setRegionList({"us", "jp"});
    store.setSelectedRegion(QStringLiteral("jp"));
    store.setLocaleIdentifier("fr");
    store.setColorScheme(ColorScheme::dark);
    store.setApiServer({"https://a.example"});
    store.setHasChecked(true);
    store.setRoute(Route::home);

    store.logout();

    EXPECT_EQ(store.userToken(), "");
    // The keychain item is emptied and not removed, the same state a first start leaves.
    EXPECT_EQ(storedToken(), QByteArray());
    EXPECT_FALSE(store.isLogin());
    EXPECT_EQ(settings().object("isLogin"), QVariant(false));
    EXPECT_FALSE(store.notFirstConnect());
    EXPECT_EQ(settings().object("notFirstConnect"), QVariant(false));
    EXPECT_EQ(store.account(), Account());
    // The account key stays too and now holds the JSON of a default Account.
    EXPECT_EQ(Account::fromJson(*settings().dataValue("account")).value(), Account());
    EXPECT_EQ(store.currentGroupTag(), "");
    EXPECT_EQ(store.currentServerTag(), "");
    EXPECT_EQ(settings().object("currentGroupTag"), QVariant(QString()));
    EXPECT_EQ(settings().object("currentServerTag"), QVariant(QString()));
    // The mode goes back to Rule, its value on a first start, and not to an empty text as the tags
    // do.
    EXPECT_EQ(store.proxyMode(), "Rule");
    EXPECT_EQ(settings().object("proxyMode"), QVariant("Rule"));
    EXPECT_FALSE(store.appleId().has_value());
    EXPECT_FALSE(store.appleEmail().has_value());
    EXPECT_FALSE(store.appleUsername().has_value());
    EXPECT_FALSE(store.isFirstLoading());

    EXPECT_EQ(store.servers().value("A"), (ServerItem{"A", "ss", 10}));
    EXPECT_EQ(store.outboundTags(), QStringList({"A"}));
    EXPECT_EQ(store.nodeNameDict().value("A"), "Alpha");
    EXPECT_EQ(store.regionList(), QStringList({"us", "jp"}));
    EXPECT_EQ(store.selectedRegion(), QStringLiteral("jp"));
    EXPECT_EQ(store.localeIdentifier(), "fr");
    EXPECT_EQ(store.colorScheme(), ColorScheme::dark);
    EXPECT_EQ(store.apiServer(), QStringList({"https://a.example"}));
    EXPECT_TRUE(store.hasChecked());
    // Logout does not choose a page itself; the route changes only when something else sets it.
    EXPECT_EQ(store.route(), Route::home);
}

// An observer of one member may read the others from its handler. Whichever signal comes first, it
// has to find all seven members of the snapshot cleared already.
TEST_F(LumoStoreTest, LogoutIsAnnouncedOnlyOnceEverythingIsCleared)
{
    LumoStore store;
    // Each member of the snapshot has to leave its cleared value first. An assignment that changes
    // nothing sends no signal, and the count below would come out short.
    store.setUserToken("t-4");
    store.setIsLogin(true);
    store.setCurrentGroupTag("Proxy");
    store.setCurrentServerTag("Auto");
    store.setProxyMode("Direct");
    store.setAccount({"d@example.com", true, 1, true, "x", false});
    store.setIsFirstLoading(true);

    QList<Snapshot> seen;
    const auto record = [&] { seen.append(Snapshot::of(store)); };
    // One loop variable can hold these signals only because their member pointers share one type.
    // A signal with a different signature would need its own connect call.
    for (const auto signal :
         {&LumoStore::userTokenChanged, &LumoStore::isLoginChanged, &LumoStore::currentGroupTagChanged,
          &LumoStore::currentServerTagChanged, &LumoStore::proxyModeChanged, &LumoStore::accountChanged,
          &LumoStore::isFirstLoadingChanged, &LumoStore::changed})
        QObject::connect(&store, signal, record);

    store.logout();

    // Seven member signals and one general signal. A general signal for each member would give 14
    // entries instead of 8.
    ASSERT_EQ(seen.size(), 8);
    const Snapshot cleared{"", false, "", "", "Rule", Account(), false};
    for (const Snapshot& snapshot : seen)
        EXPECT_EQ(snapshot, cleared);
}

// The handler writes the route while isLogin is still being announced. That write joins the
// running round: routeChanged goes out once, and a single changed covers both members.
TEST_F(LumoStoreTest, WritesOfAnObserverJoinTheRoundBeingAnnounced)
{
    LumoStore store;
    QObject::connect(&store, &LumoStore::isLoginChanged, [&] { store.setRoute(Route::landing); });
    QSignalSpy route(&store, &LumoStore::routeChanged);
    QSignalSpy changed(&store, &LumoStore::changed);
    store.setIsLogin(true);
    EXPECT_EQ(route.count(), 1);
    EXPECT_EQ(changed.count(), 1);
}

// A token found under the userToken setting is taken over during construction: it becomes the
// current token, is written to the keychain, and is then gone from the settings.
TEST_F(LumoStoreTest, TokenFromTheSettingsMovesIntoTheKeychain)
{
    settings().set("userToken", QStringLiteral("legacy-token"));
    const LumoStore store;
    EXPECT_EQ(store.userToken(), "legacy-token");
    EXPECT_EQ(storedToken(), QByteArray("legacy-token"));
    EXPECT_FALSE(settings().hasStoredValue("userToken"));
    EXPECT_FALSE(settings().storedKeys().contains("userToken"));
}

// The settings entry may go only after the keychain has accepted the token. While writes are
// refused it is the only saved copy, and removing it would sign the user out at the next start.
TEST_F(LumoStoreTest, TokenStaysInTheSettingsWhileTheKeychainRefusesIt)
{
    settings().set("userToken", QStringLiteral("legacy-token"));
    keychain.failWrites = KeychainStatus::unavailable;
    const LumoStore store;
    // Signed in as before; the move is tried again at the next start.
    EXPECT_EQ(store.userToken(), "legacy-token");
    EXPECT_EQ(settings().object("userToken"), QVariant("legacy-token"));
}

// A read that fails is not the same as a missing token. On a first start the constructor writes an
// empty token back; doing so here would overwrite t-locked. The store therefore runs with an empty
// token in memory and leaves the item alone.
TEST_F(LumoStoreTest, AKeychainThatCannotBeReadKeepsItsToken)
{
    keychain.setItem(SessionToken::kService, SessionToken::kAccount, "t-locked");
    keychain.failReads = KeychainStatus::accessDenied;
    {
        // The inner scope ends this store before reads work again, so the store built later has to
        // load the token anew.
        const LumoStore store;
        EXPECT_EQ(store.userToken(), "");
    }
    // The next start that can read the Keychain finds the token as it was.
    keychain.failReads.reset();
    // Checked before another store is built, so it shows what the first one left behind.
    EXPECT_EQ(storedToken(), QByteArray("t-locked"));
    EXPECT_EQ(LumoStore().userToken(), "t-locked");
}

// A number under the old key is neither turned into the text 42 nor moved, and it must not replace
// the token the keychain already holds.
TEST_F(LumoStoreTest, ANonTextUnderTheOldTokenKeyIsNoToken)
{
    settings().set("userToken", qint64(42));
    SessionToken::store("t-5");
    const LumoStore store;
    EXPECT_EQ(store.userToken(), "t-5");
    EXPECT_EQ(storedToken(), QByteArray("t-5"));
}

// Reaches the members by name through the Qt meta-object. Writing a property must have the same
// effect as calling its setter, including the signal, and enum members must travel through
// QVariant.
TEST_F(LumoStoreTest, MembersAreQtPropertiesWithTheirSignals)
{
    LumoStore store;
    QSignalSpy mode(&store, &LumoStore::proxyModeChanged);
    EXPECT_TRUE(store.setProperty("proxyMode", QStringLiteral("Direct")));
    EXPECT_EQ(store.proxyMode(), "Direct");
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(store.property("selectPage").value<PageType>(), PageType::setting);
    EXPECT_TRUE(store.setProperty("route", QVariant::fromValue(Route::signin)));
    EXPECT_EQ(store.route(), Route::signin);

    const QMetaObject* meta = store.metaObject();
    // Starting at propertyOffset skips the properties inherited from base classes, such as
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        EXPECT_TRUE(property.hasNotifySignal()) << property.name();
        EXPECT_TRUE(property.isWritable()) << property.name();
    }
    // Counts only the properties the class declares itself, so adding or removing one means
    // changing this number.
    EXPECT_EQ(meta->propertyCount() - meta->propertyOffset(), 37);
}

// Pins both the texts and their order. The lookup from text is exact: a different case or an empty
// text gives no value.
TEST(OtherMenuType, RawValues)
{
    QStringList raws;
    for (const OtherMenuType type : OtherMenuTypes::allCases())
        raws << OtherMenuTypes::toRaw(type);
    EXPECT_EQ(raws, QStringList({"How to use", "Submit Feedback", "Terms of Use", "Privacy Policy",
                                 "About Fernwick"}));
    EXPECT_EQ(OtherMenuTypes::fromRaw("Terms of Use"), OtherMenuType::terms);
    EXPECT_FALSE(OtherMenuTypes::fromRaw("terms of use"));
    EXPECT_FALSE(OtherMenuTypes::fromRaw(""));
}

// Emits the updater's signal by hand, so the test needs no real check. The version and the
// availability arrive in one signal and must be announced by one changed. The store has to follow
// first, since a Qt signal is not repeated for later connections.
TEST_F(LumoStoreTest, FollowsTheUpdateChecks)
{
    UpdaterManager updater(QStringLiteral("1.0.0"));
    LumoStore store;
    store.follow(updater);
    QSignalSpy changed(&store, &LumoStore::changed);
    Q_EMIT updater.published(QStringLiteral("2.0.0"), true);
    EXPECT_EQ(store.latestVersion(), "2.0.0");
    EXPECT_TRUE(store.isUpdateAvailable());
    EXPECT_EQ(changed.count(), 1);
}

// Building a store is enough to make it the one the core control uses, and destroying it ends
// that. Both sides work on the same object, so a write through either is visible through the
// other.
TEST_F(LumoStoreTest, IsTheCoreControlsStoreWhileItExists)
{
    {
        LumoStore store;
        // This reference is good only as long as the store lives. It stays inside the block, and
        // the environment is asked again afterwards.
        CoreControlStore& core = CoreControlEnvironment::store();
        // The cast yields the address of the CoreControlStore base, which can differ from the
        // address of the whole object.
        EXPECT_EQ(&core, static_cast<CoreControlStore*>(&store));
        store.setProxyMode("Global");
        EXPECT_EQ(core.proxyMode(), "Global");
        // The commands' writes are the store's own, saved like any other.
        core.setCurrentGroupTag("Proxy");
        core.setCurrentServerTag("JP-01");
        core.setIsTunModeEnable(true);
        EXPECT_EQ(store.currentGroupTag(), "Proxy");
        EXPECT_EQ(settings().object("currentServerTag"), QVariant("JP-01"));
        EXPECT_TRUE(store.isTunModeEnable());
    }
    // Gone with the store: the core control falls back to its quiet stand-in.
    EXPECT_EQ(CoreControlEnvironment::store().proxyMode(), QString());
}
