// What the signed-out account screens say when the backend refuses: the backend's own words, looked up
// in the translation tables like every fixed text, and the screen's own fallback when the refusal
// carries no words. The stand-in's wording differs from the fallbacks, so each check sees which of the
// two it got.

#include "backend/LumoStore.h"
#include "BackendTestBed.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "support/TestEnvironment.h"
#include "views/account/AccountView.h"
#include "views/account/ForgetPasswordView.h"
#include "views/account/LandingView.h"
#include "views/account/NavigationStack.h"
#include "views/account/SigninView.h"
#include "views/style/InterfaceLanguage.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kEmail = "ann@example.com";
constexpr auto kPassword = "Seeded-Secret-42";
constexpr auto kLoginPath = "/client/v1/login";
constexpr auto kForgetPath = "/client/v1/account/forget";

class AccountMessages : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        server = &standin("A", {"--user", QStringLiteral("%1:%2").arg(kEmail, kPassword)});
        storeServers({server->baseUrl()});
        store = std::make_unique<LumoStore>();
        view = std::make_unique<AccountView>(*store, AccountRequests::application(*store), apple);
        view->resize(640, 480);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void TearDown() override
    {
        // The view was built on the store and goes first. The language is shared by the whole
        // process, so it is reset here or the next test would start in the last one applied.
        view.reset();
        store.reset();
        InterfaceLanguage::resetForTesting();
        BackendTestBed::TearDown();
    }

    NavigationStack& navigation() const { return view->landing().navigation(); }
    template<typename Screen> Screen* top() const
    {
        // Null when another screen is on top, so callers assert the result before they use it.
        return qobject_cast<Screen*>(navigation().currentScreen());
    }
    void type(QWidget* in, const char* name, const QString& text) const
    {
        auto* input = in->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_TRUE(input) << name;
        input->setText(text);
    }
    void click(QWidget* in, const char* name) const
    {
        auto* target = in->findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_TRUE(target) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // The message of the next alert, once it is shown; empty when none came.
    QString nextAlertMessage()
    {
        // Counts from the moment of the call: with two alerts already shown it waits for the
        // third. Call it right after the click, before anything else runs the event loop, or the
        // expected alert is counted as an old one.
        const qsizetype count = alerts.presented().size() + 1;
        // A round trip through the stand-in: generous, for a machine busy with other builds and tests.
        if (!waitUntil([this, count] { return alerts.presented().size() >= count; }, 60000))
            return {};
        return alerts.presented().last().informativeText;
    }

    BackendStandin* server = nullptr;
    ScriptedAlertPresenter alerts;
    ScriptedAppleIdAuthorizer apple;
    std::unique_ptr<LumoStore> store;
    std::unique_ptr<AccountView> view;
};

} // namespace

TEST_F(AccountMessages, ARefusedSignInShowsTheBackendsWordsInTheInterfaceLanguageOrTheFallback)
{
    click(&view->landing(), "signInButton");
    SigninView* signin = top<SigninView>();
    ASSERT_TRUE(signin);
    type(signin, "emailField", QLatin1String(kEmail));
    type(signin, "passwordField", QStringLiteral("not-the-password"));

    struct Case
    {
        const char* language;
        bool backendGivesWords;
        const char* shown;
    };
    // Each language appears once with the backend's words and once without, so both the lookup of
    // those words and the screen's fallback are checked in both.
    const Case cases[] = {
        {"en", true, "The email address or the password is not right."},
        {"zh-Hans", true, "邮箱地址或密码不对。"},
        {"en", false, "Incorrect email or password"},
        {"zh-Hans", false, "邮箱或密码错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.backendGivesWords ? " with words" : " without words"));
        // Applied while the sign-in screen is open: the same form is submitted again in each case.
        InterfaceLanguage::shared().apply(QString::fromLatin1(c.language));
        // Set anew for each case without words. In the other cases the wrong password alone brings
        // the refusal, with its wording.
        if (!c.backendGivesWords)
            server->setFault(QLatin1String(kLoginPath), QStringLiteral("refuse"), 1, 0, 422);
        click(signin, "submitButton");
        EXPECT_EQ(nextAlertMessage(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(store->isLogin());
    }
}

TEST_F(AccountMessages, ARefusedResetRequestShowsTheBackendsWordsOrTheFallback)
{
    click(&view->landing(), "signInButton");
    ASSERT_TRUE(top<SigninView>());
    click(top<SigninView>(), "forgotPasswordLink");
    ForgetPasswordView* reset = top<ForgetPasswordView>();
    ASSERT_TRUE(reset);
    type(reset, "emailField", QStringLiteral("nobody@example.com"));

    click(reset, "submitButton");
    EXPECT_EQ(nextAlertMessage(), QStringLiteral("No account uses this email address."));

    // The same form sent again: only the fault differs, so the changed message comes from the
    // missing words.
    server->setFault(QLatin1String(kForgetPath), QStringLiteral("refuse"), 1, 0, 404);
    click(reset, "submitButton");
    EXPECT_EQ(nextAlertMessage(), QStringLiteral("Account not found"));
}
