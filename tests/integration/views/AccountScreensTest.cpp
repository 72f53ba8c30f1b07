// The signed-out account screens driven as a user drives them (typing, clicking) against the stand-in
// backend, with the stand-in core behind the core control: signing up and in, the credential checks, the
// password-reset mail and the Apple road through a scripted authorizer, and what none of it may leave
// behind in a file or a log.

#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "backend/SessionToken.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/Utils.h"
#include "config/ConfigManager.h"
#include "CoreTestBed.h"
#include "platform/FileKeychain.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "support/ShowActive.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "views/account/AccountView.h"
#include "views/account/ButtonListView.h"
#include "views/account/ForgetPasswordView.h"
#include "views/account/LandingView.h"
#include "views/account/NavigationStack.h"
#include "views/account/SigninView.h"
#include "views/account/SignupView.h"
#include "views/main/MenuCheckList.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/ServerSelect.h"
#include "views/main/SharedMenuBarCore.h"
#include "views/main/TaskMenuBarView.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kSignupPath = "/client/v1/signup";
constexpr auto kLoginPath = "/client/v1/login";
constexpr auto kApplePath = "/client/v1/login/ios/oauth";
constexpr auto kSessionPath = "/client/v1/session";
constexpr auto kForgetPath = "/client/v1/account/forget";
constexpr auto kSeededEmail = "ann@example.com";
constexpr auto kSeededPassword = "Seeded-Secret-42";
constexpr auto kNewEmail = "newcomer@example.com";
constexpr auto kNewPassword = "Fresh-Secret-77";
// Fail-over waits shrink; the password-reset page closes after its two seconds in a fraction of that.
// The backend's requests keep their real time-out, which no answer of the stand-in comes near however busy
// the machine.
constexpr double kTimeScale = 0.05;

class AccountScreens : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        // The core's own failure notices (a request of an earlier case that meets its core gone, say)
        // go to the notice centre, not among the alerts these screens show.
        notices.setAuthorizationStatus(NoticeAuthorization::authorized);
        NoticeBackend::setShared(&notices);
        Clock::setScaleForTesting(kTimeScale);
        Clock::setTimeoutScaleForTesting(1.0);
        server = &standin("A", {"--user", QStringLiteral("%1:%2").arg(kSeededEmail, kSeededPassword),
                                "--regions", "us,hk"});
        storeServers({server->baseUrl()});
        ASSERT_TRUE(core.start());
        core.useCore();
        QDir().mkpath(Paths::configFolderPath());
        store = std::make_unique<LumoStore>();
        AccountRequests requests = AccountRequests::application(*store);
        requests.signup = [this, send = requests.signup](JsonResolver resolve, const QString& email,
                                                         const QString& password) {
            ++signupsSent;
            send(std::move(resolve), email, password);
        };
        view = std::make_unique<AccountView>(*store, std::move(requests), apple);
        view->resize(640, 480);
        ASSERT_TRUE(test::showActive(*view));
    }

    void TearDown() override
    {
        view.reset();
        store.reset();
        NoticeBackend::setShared(nullptr);
        BackendTestBed::TearDown();
    }

    NavigationStack& navigation() const { return view->landing().navigation(); }
    template<typename Screen> Screen* top() const
    {
        return qobject_cast<Screen*>(navigation().currentScreen());
    }
    QAbstractButton* button(QWidget* in, const char* name) const
    {
        return in->findChild<QAbstractButton*>(QLatin1String(name));
    }
    QLineEdit* field(QWidget* in, const char* name) const
    {
        return in->findChild<QLineEdit*>(QLatin1String(name));
    }
    void type(QWidget* in, const char* name, const QString& text) const
    {
        QLineEdit* input = field(in, name);
        ASSERT_TRUE(input) << name;
        input->clear();
        QTest::mouseClick(input, Qt::LeftButton);
        QTest::keyClicks(input, text);
    }
    void click(QWidget* in, const char* name) const
    {
        QAbstractButton* target = button(in, name);
        ASSERT_TRUE(target) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }

    SigninView* openSignin()
    {
        click(&view->landing(), "signInButton");
        return top<SigninView>();
    }
    SignupView* openSignup()
    {
        click(&view->landing(), "signUpButton");
        return top<SignupView>();
    }
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const AlertRequest& alert : alerts.presented())
            messages << alert.informativeText;
        return messages;
    }
    bool signedIn() const
    {
        return waitUntil([this] { return store->isLogin() && view->currentFace() == view->signedInFace(); });
    }
    bool alertShown(int count = 1) const
    {
        return waitUntil([this, count] { return alerts.presented().size() >= count; });
    }
    // A credential with the proofs the stand-in's Apple service issued for `appleId`, as the scripted
    // authorizer hands it over.
    AppleIdCredential appleCredential(const QString& appleId, const AppleIdName& name,
                                      const QString& email) const
    {
        const QJsonObject proofs = server->control("POST", "/control/apple", {{"apple_id", appleId}});
        return {appleId, name, email, proofs.value("identity_token").toString(),
                proofs.value("authorization_code").toString()};
    }
    QString userFile() const
    {
        return Paths::configFolderPath() + Utils::clientID().value_or(QString()) + QStringLiteral(".yaml");
    }

    CoreTestBed core;
    BackendStandin* server = nullptr;
    // Sign-ups handed to the backend client.
    int signupsSent = 0;
    RecordingNoticeBackend notices;
    ScriptedAlertPresenter alerts;
    ScriptedAppleIdAuthorizer apple;
    // Outlives TearDown, which still reaches the keychain, when a test installs it.
    std::unique_ptr<FileKeychain> fileKeychain;
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<AccountView> view;
};

} // namespace

TEST_F(AccountScreens, ANewUserSignsUpAndTheCoreRunsTheAccountsNodes)
{
    EXPECT_EQ(view->currentFace(), &view->landing());
    SignupView* signup = openSignup();
    ASSERT_TRUE(signup);
    type(signup, "emailField", QLatin1String(kNewEmail));
    type(signup, "passwordField", QLatin1String(kNewPassword));
    type(signup, "confirmPasswordField", QLatin1String(kNewPassword));
    // Return sends nothing; only the button does. Right after the key and the work it queued, no request
    // was handed to the backend client and the form is idle (the stand-in might not have a request sent by
    // mistake yet).
    QTest::keyClick(field(signup, "confirmPasswordField"), Qt::Key_Return);
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(signupsSent, 0);
    EXPECT_EQ(button(signup, "submitButton")->text(), QStringLiteral("Sign up"));
    click(signup, "submitButton");
    EXPECT_EQ(signupsSent, 1);
    EXPECT_EQ(button(signup, "submitButton")->text(), QStringLiteral("Signing up..."));

    ASSERT_TRUE(signedIn());
    EXPECT_TRUE(alerts.presented().isEmpty()) << alertMessages().join(" | ").toStdString();
    EXPECT_EQ(store->route(), Route::home);
    EXPECT_EQ(SettingsStore::standard().object("isLogin"), QVariant(true));
    EXPECT_EQ(store->account().email, kNewEmail);
    EXPECT_FALSE(store->userToken().isEmpty());
    EXPECT_EQ(navigation().depth(), 0);
    const QJsonArray sent = server->requests(QLatin1String(kSignupPath));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().toObject().value("body_json").toObject(),
              QJsonObject({{"email", kNewEmail}, {"password", kNewPassword}}));

    // The account's configuration is written and loaded, and the core runs its nodes.
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(userFile()); }));
    EXPECT_EQ(ConfigManager::selectConfigName(), Utils::clientID().value_or(QString()));
    ASSERT_TRUE(waitUntil([this] { return core.proxies().contains("US-01"); }));
    // And the node list the menu-bar window shows is the account's.
    ASSERT_TRUE(waitUntil([this] { return !store->outboundTags().isEmpty(); }));
    EXPECT_EQ(store->outboundTags(), QStringList({"Auto", "US-01", "US-02", "US-03"}));

    // The popup of the tray icon, opened now, lists them.
    SharedMenuBarCore menuCore;
    TaskMenuBarView popup(*store, menuCore, Binding<bool>([] { return true; }, [](const bool&) {}),
                          QStringLiteral("Rule"), false, false);
    popup.show();
    ServerSelect* select = popup.serverSelect();
    ASSERT_TRUE(waitUntil([select] { return select->isVisible(); }));
    if (!select->isServerMenuExpanded())
        QTest::mouseClick(select->section()->header(), Qt::LeftButton);
    for (const QString& node : {QStringLiteral("US-01"), QStringLiteral("US-02"), QStringLiteral("US-03")})
        EXPECT_GE(select->list()->indexOf(node), 0) << node.toStdString();
}

TEST_F(AccountScreens, SignOutAndSignInAgainWithTheRightPasswordOnly)
{
    SigninView* signin = openSignin();
    ASSERT_TRUE(signin);
    type(signin, "emailField", QLatin1String(kSeededEmail));
    type(signin, "passwordField", QStringLiteral("not-the-password"));
    click(signin, "submitButton");
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(alerts.presented().first().messageText, QStringLiteral("Error"));
    EXPECT_EQ(alerts.presented().first().informativeText,
              QStringLiteral("The email address or the password is not right."));
    EXPECT_FALSE(store->isLogin());
    EXPECT_EQ(top<SigninView>(), signin);

    // Return in the password field signs in.
    type(signin, "passwordField", QLatin1String(kSeededPassword));
    QTest::keyClick(field(signin, "passwordField"), Qt::Key_Return);
    ASSERT_TRUE(signedIn());
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(userFile()); }));

    LocalSignOut::perform(*store);
    EXPECT_FALSE(store->isLogin());
    EXPECT_EQ(store->route(), Route::landing);
    EXPECT_EQ(view->currentFace(), &view->landing());
    ASSERT_TRUE(waitUntil([this] { return !QFile::exists(userFile()); }));

    // The same button pushes a fresh screen, prefilled with nothing: the store forgot the account.
    signin = openSignin();
    ASSERT_TRUE(signin);
    EXPECT_TRUE(field(signin, "emailField")->text().isEmpty());
    type(signin, "emailField", QLatin1String(kSeededEmail));
    type(signin, "passwordField", QLatin1String(kSeededPassword));
    click(signin, "submitButton");
    ASSERT_TRUE(signedIn());
    EXPECT_EQ(store->account().email, kSeededEmail);
    EXPECT_EQ(server->requests(QLatin1String(kLoginPath)).size(), 3);
}

TEST_F(AccountScreens, TheCredentialChecksSpeakInTheirOrderAndSendNothing)
{
    struct Row
    {
        const char* email;
        const char* password;
        const char* confirm;
        const char* message;
    };
    const Row rows[] = {
        {"", "", "", "Please enter a valid email."},
        {"ann@example", "secret1", "secret1", "Please enter a valid email."},
        {" ann@example.com ", "12345", "123456", "The Password should have at least 6 characters."},
        {"ann@example.com", "123456", "123", "The Confirm Password should have at least 6 characters."},
        {"ann@example.com", "Secret1", "secret1", "The Passwords you entered do not match."},
    };
    SignupView* signup = openSignup();
    ASSERT_TRUE(signup);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        type(signup, "emailField", QString::fromUtf8(row.email));
        type(signup, "passwordField", QString::fromUtf8(row.password));
        type(signup, "confirmPasswordField", QString::fromUtf8(row.confirm));
        const auto before = alerts.presented().size();
        click(signup, "submitButton");
        ASSERT_EQ(alerts.presented().size(), before + 1);
        EXPECT_EQ(alerts.presented().last().messageText, QStringLiteral("Error"));
        EXPECT_EQ(alerts.presented().last().informativeText, QString::fromUtf8(row.message));
    }
    EXPECT_TRUE(server->requests(QLatin1String(kSignupPath)).isEmpty());
}

TEST_F(AccountScreens, ThePasswordResetMailIsSentOrTheReasonShown)
{
    SigninView* signin = openSignin();
    ASSERT_TRUE(signin);
    click(signin, "forgotPasswordLink");
    ForgetPasswordView* reset = top<ForgetPasswordView>();
    ASSERT_TRUE(reset);

    // Unknown account: the backend's reason.
    type(reset, "emailField", QStringLiteral("nobody@example.com"));
    click(reset, "submitButton");
    ASSERT_TRUE(alertShown(1));
    EXPECT_EQ(alertMessages().at(0), QStringLiteral("No account uses this email address."));

    // The server does not answer.
    server->setFault(QLatin1String(kForgetPath), QStringLiteral("drop"));
    click(reset, "submitButton");
    ASSERT_TRUE(alertShown(2));
    EXPECT_EQ(alertMessages().at(1), QStringLiteral("Server Error"));
    server->control("DELETE", "/control/faults");
    // The fail-over has moved on from the server that did not answer; it is back.
    storeServers({server->baseUrl()});

    // Sent, to the address without its blanks; two seconds later the page closes and the local sign-out
    // puts the route back on the landing screen.
    store->setRoute(Route::signin);
    type(reset, "emailField", QStringLiteral("  ") + QLatin1String(kSeededEmail) + QStringLiteral("  "));
    click(reset, "submitButton");
    ASSERT_TRUE(alertShown(3));
    EXPECT_EQ(alerts.presented().at(2).messageText, QStringLiteral("Success"));
    EXPECT_EQ(alertMessages().at(2), QStringLiteral("Password reset email sent successfully"));
    EXPECT_EQ(server->requests(QLatin1String(kForgetPath)).last().toObject().value("body_json").toObject(),
              QJsonObject({{"email", kSeededEmail}}));
    const QJsonArray mail = server->control("GET", "/control/mail").value("mail").toArray();
    ASSERT_EQ(mail.size(), 1);
    EXPECT_EQ(mail.first().toObject().value("subject").toString(), "password-reset");
    ASSERT_TRUE(waitUntil([this] { return store->route() == Route::landing; }));
    EXPECT_EQ(top<SigninView>(), signin);
}

TEST_F(AccountScreens, TheAppleRoadThroughTheScriptedAuthorizer)
{
    QAbstractButton* appleButton = button(&view->landing(), "appleButton");
    ASSERT_TRUE(appleButton);
    ASSERT_TRUE(appleButton->isVisible());

    // Cancelled, and a credential of another kind: nothing sent, nothing shown.
    apple.outcomes = {AppleAuthorization::failed(QStringLiteral("canceled")), AppleAuthorization::other()};
    QTest::mouseClick(appleButton, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !view->landing().buttonList().isLogining(); }));
    QTest::mouseClick(appleButton, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !view->landing().buttonList().isLogining(); }));
    ASSERT_EQ(apple.requests().size(), 2);
    EXPECT_EQ(apple.requests().first(), QList<AppleIdScope>({AppleIdScope::fullName, AppleIdScope::email}));
    EXPECT_TRUE(server->requests(QLatin1String(kApplePath)).isEmpty());
    EXPECT_TRUE(alerts.presented().isEmpty()) << alertMessages().join(" | ").toStdString();

    // A failed request ends the road: no session is fetched with a token an earlier sign-in left.
    SessionToken::store(QStringLiteral("left-over"));
    server->setFault(QLatin1String(kApplePath), QStringLiteral("html"), 1, 0, 500);
    const AppleIdCredential credential =
        appleCredential(QStringLiteral("apple-user-1"), AppleIdName{QStringLiteral("Bea"), {}},
                        QStringLiteral("bea@privaterelay.example"));
    ASSERT_FALSE(credential.identityToken.isEmpty());
    ASSERT_FALSE(credential.authorizationCode.isEmpty());
    apple.outcomes = {AppleAuthorization::apple(credential)};
    QTest::mouseClick(appleButton, Qt::LeftButton);
    ASSERT_TRUE(alertShown(1));
    EXPECT_EQ(alerts.presented().first().messageText, QStringLiteral("提示"));
    EXPECT_EQ(alertMessages().first(), QStringLiteral("Server Error"));
    EXPECT_EQ(alerts.presented().first().buttons, QStringList({QStringLiteral("确定")}));
    EXPECT_TRUE(server->requests(QLatin1String(kSessionPath)).isEmpty());
    EXPECT_FALSE(store->isLogin());
    EXPECT_EQ(store->appleId(), QStringLiteral("apple-user-1"));
    server->control("DELETE", "/control/faults");

    // Proofs Apple did not issue for this identifier: the backend refuses, in its own words.
    AppleIdCredential forged = credential;
    forged.identityToken = QStringLiteral("forged.identity");
    apple.outcomes = {AppleAuthorization::apple(forged)};
    QTest::mouseClick(appleButton, Qt::LeftButton);
    ASSERT_TRUE(alertShown(2));
    EXPECT_EQ(alertMessages().at(1), QStringLiteral("Apple could not confirm this sign-in."));
    EXPECT_FALSE(store->isLogin());

    // Success: the request carries the identity and both proofs; the session makes the user signed in.
    apple.outcomes = {AppleAuthorization::apple(credential)};
    QTest::mouseClick(appleButton, Qt::LeftButton);
    ASSERT_TRUE(signedIn());
    const QJsonObject body =
        server->requests(QLatin1String(kApplePath)).last().toObject().value("body_json").toObject();
    EXPECT_EQ(body, QJsonObject({{"apple_id", "apple-user-1"},
                                 {"username", "Bea"},
                                 {"email", "bea@privaterelay.example"},
                                 {"identity_token", credential.identityToken},
                                 {"authorization_code", credential.authorizationCode}}));
    EXPECT_EQ(store->route(), Route::home);
    EXPECT_EQ(store->account().email, "bea@privaterelay.example");
    EXPECT_TRUE(store->account().is_oauth);
}

TEST_F(AccountScreens, WithoutAnAppleProviderThereIsNoAppleButton)
{
    apple.available = false;
    AccountView page(*store, AccountRequests::application(*store), apple);
    page.resize(640, 480);
    page.show();
    EXPECT_FALSE(button(&page.landing(), "appleButton")->isVisible());
    EXPECT_TRUE(button(&page.landing(), "signInButton")->isVisible());
}

TEST_F(AccountScreens, AnExpiredSessionIsRefusedWith403)
{
    SigninView* signin = openSignin();
    ASSERT_TRUE(signin);
    type(signin, "emailField", QLatin1String(kSeededEmail));
    type(signin, "passwordField", QLatin1String(kSeededPassword));
    click(signin, "submitButton");
    ASSERT_TRUE(signedIn());

    EXPECT_EQ(server->control("POST", "/control/sessions/expire").value("expired").toInt(), 1);
    const SessionResult result = QCoro::waitFor(store->sessionRefresh().fetch());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, 403);
}

// After every road a user can take, no file of the test's HOME and XDG folders (the keychain's own file,
// mode 0600, excepted) and no log line holds a password or the session token.
TEST_F(AccountScreens, NoPasswordOrTokenIsLeftInAFileOrALog)
{
    fileKeychain = std::make_unique<FileKeychain>();
    Keychain::setSharedForTesting(fileKeychain.get());
    // The diagnostic lines on the standard output count as a log as well.
    StdoutCapture output;

    SignupView* signup = openSignup();
    ASSERT_TRUE(signup);
    type(signup, "emailField", QLatin1String(kNewEmail));
    type(signup, "passwordField", QLatin1String(kNewPassword));
    type(signup, "confirmPasswordField", QLatin1String(kNewPassword));
    click(signup, "submitButton");
    ASSERT_TRUE(signedIn());
    const QString signupToken = store->userToken();
    ASSERT_FALSE(signupToken.isEmpty());
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(userFile()); }));
    LocalSignOut::perform(*store);

    SigninView* signin = openSignin();
    ASSERT_TRUE(signin);
    type(signin, "emailField", QLatin1String(kSeededEmail));
    type(signin, "passwordField", QStringLiteral("Wrong-Secret-13"));
    click(signin, "submitButton");
    ASSERT_TRUE(alertShown(1));

    // A reset mail on the way; its page closes and signs out locally again.
    click(signin, "forgotPasswordLink");
    ForgetPasswordView* reset = top<ForgetPasswordView>();
    ASSERT_TRUE(reset);
    type(reset, "emailField", QLatin1String(kSeededEmail));
    click(reset, "submitButton");
    ASSERT_TRUE(alertShown(2));
    ASSERT_TRUE(waitUntil([this, signin] { return top<SigninView>() == signin; }));
    ASSERT_TRUE(waitUntil([this] { return store->route() == Route::landing; }));

    type(signin, "passwordField", QLatin1String(kSeededPassword));
    click(signin, "submitButton");
    ASSERT_TRUE(signedIn());
    const QString signinToken = store->userToken();
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(userFile()); }));

    // And in through Apple: neither the proofs nor the name or e-mail the credential shares are logged.
    LocalSignOut::perform(*store);
    ASSERT_TRUE(waitUntil([this] { return !QFile::exists(userFile()); }));
    const AppleIdCredential credential = appleCredential(
        QStringLiteral("apple-user-7"), AppleIdName{QStringLiteral("Quillon"), QStringLiteral("Marsh")},
        QStringLiteral("quillon.marsh@privaterelay.example"));
    apple.outcomes = {AppleAuthorization::apple(credential)};
    click(&view->landing(), "appleButton");
    ASSERT_TRUE(signedIn());
    const QString appleToken = store->userToken();
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(userFile()); }));
    EXPECT_EQ(alerts.presented().size(), 2);

    const QString keychainFolder = FileKeychain::defaultFolderPath().value_or(QString());
    ASSERT_FALSE(keychainFolder.isEmpty());
    const QString tokenFile = keychainFolder + QLatin1Char('/') +
                              FileKeychain::itemFileName(QLatin1String(SessionToken::kService),
                                                         QLatin1String(SessionToken::kAccount));
    ASSERT_TRUE(QFile::exists(tokenFile));
    EXPECT_EQ(QFile::permissions(tokenFile) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);

    const QList<QByteArray> secrets{QByteArray(kNewPassword),
                                    QByteArray(kSeededPassword),
                                    QByteArrayLiteral("Wrong-Secret-13"),
                                    signupToken.toUtf8(),
                                    signinToken.toUtf8(),
                                    appleToken.toUtf8(),
                                    credential.identityToken.toUtf8(),
                                    credential.authorizationCode.toUtf8()};
    const QString printed = output.finish();
    // Both logs were written on the way: the checks below look at something.
    EXPECT_FALSE(loggedText().isEmpty());
    EXPECT_TRUE(printed.contains(QLatin1String(kLoginPath)));
    const QString log = loggedText() + printed;
    for (const QByteArray& secret : secrets)
        EXPECT_FALSE(log.contains(QString::fromUtf8(secret))) << "in the log: " << secret.constData();
    for (const QString& personal : {QStringLiteral("Quillon"), QStringLiteral("Marsh"),
                                    QStringLiteral("quillon.marsh@privaterelay.example")})
        EXPECT_FALSE(log.contains(personal)) << "in the log: " << personal.toStdString();
    int scanned = 0;
    QDirIterator files(TestEnvironment::root(), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path == tokenFile || path.startsWith(TestEnvironment::setupFolder()))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++scanned;
        const QByteArray content = file.readAll();
        for (const QByteArray& secret : secrets)
            EXPECT_FALSE(content.contains(secret)) << path.toStdString() << " holds " << secret.constData();
    }
    EXPECT_GT(scanned, 2);
}
