/*
 * Puts a real AccountView on a fresh store and checks what its landing page writes there, which
 * screens its buttons push and when the Apple button is visible. The tests find widgets by object
 * name, click them with the mouse, then read the outcome from the store or from the navigation
 * stack. The keychain double is installed process-wide, so it has to be in place before the view
 * is built and removed after the view is gone.
 */
#include "views/account/LandingView.h"

#include "backend/LumoStore.h"
#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "support/doubles/InMemoryKeychain.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "support/ShowActive.h"
#include "support/TestEnvironment.h"
#include "views/account/AccountView.h"
#include "views/account/ButtonListView.h"
#include "views/account/ForgetPasswordView.h"
#include "views/account/NavigationStack.h"
#include "views/account/SigninView.h"
#include "views/account/SignupView.h"
#include "views/style/AnimatedSVGView.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace fw;
using test::waitUntil;

namespace {

// The view is declared last, so it is destroyed before the store, the authorizer and the keychain
// it was built with, even if TearDown did not reset it.
class Landing : public testing::Test
{
protected:
    void SetUp() override
    {
        Keychain::setSharedForTesting(&keychain);
        view = std::make_unique<AccountView>(store, AccountRequests{}, apple);
        view->resize(640, 480);
    }
    void showActive() const { ASSERT_TRUE(test::showActive(*view)); }
    void TearDown() override
    {
        // The view goes while the double is still installed. The shared pointer is then cleared
        // because the double dies with the fixture and the next test would find it dangling.
        view.reset();
        Keychain::setSharedForTesting(nullptr);
    }

    LandingView& landing() const { return view->landing(); }
    NavigationStack& navigation() const { return landing().navigation(); }
    // A missing button fails the test by name. The ASSERT leaves this helper only, so the calling
    // test carries on with its next line.
    void click(QWidget* in, const char* name) const
    {
        auto* button = in->findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    InMemoryKeychain keychain;
    ScriptedAppleIdAuthorizer apple;
    LumoStore store;
    std::unique_ptr<AccountView> view;
};

} // namespace

TEST_F(Landing, EveryAppearanceSetsHasCheckedAndSchedulesWritesThatOutliveTheScreen)
{
    // Scaled before the view appears, since it is the appearance that schedules the delayed write.
    Clock::setScaleForTesting(0.01);
    EXPECT_FALSE(store.hasChecked());
    view->show();
    EXPECT_TRUE(store.hasChecked());
    EXPECT_EQ(SettingsStore::standard().object("hasChecked"), QVariant(true));
    EXPECT_TRUE(landing().landingAnimating());
    EXPECT_TRUE(store.isShowLaunch());

    // Gone again at once: the two-second write still lands.
    view->hide();
    // With the view destroyed, the pending write can depend on nothing but the store.
    view.reset();
    ASSERT_TRUE(waitUntil([this] { return !store.isShowLaunch(); }));

    // Put back by hand, so that a true afterwards can come only from the second view's appearance.
    store.setHasChecked(false);
    AccountView again(store, AccountRequests{}, apple);
    again.show();
    EXPECT_TRUE(store.hasChecked());
}

TEST_F(Landing, TheButtonsPushTheirScreensAndBackPopsThem)
{
    showActive();
    click(&landing(), "signInButton");
    auto* signin = qobject_cast<SigninView*>(navigation().currentScreen());
    ASSERT_TRUE(signin);
    EXPECT_EQ(navigation().findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(),
              QStringLiteral("Sign in"));
    // The e-mail field has the focus; the password field shows nothing of what is typed.
    EXPECT_EQ(QApplication::focusWidget(), signin->findChild<QLineEdit*>(QStringLiteral("emailField")));
    EXPECT_EQ(signin->findChild<QLineEdit*>(QStringLiteral("passwordField"))->echoMode(),
              QLineEdit::Password);

    click(signin, "forgotPasswordLink");
    ASSERT_TRUE(qobject_cast<ForgetPasswordView*>(navigation().currentScreen()));
    // The root is not counted: two pushes give 2, and the landing page alone gives 0.
    EXPECT_EQ(navigation().depth(), 2);
    click(&navigation(), "backButton");
    // Pointer equality: Back returns to the same sign-in screen, not to a rebuilt one.
    EXPECT_EQ(navigation().currentScreen(), signin);
    QPointer<SigninView> gone(signin);
    click(&navigation(), "backButton");
    EXPECT_EQ(navigation().currentScreen(), navigation().root());
    // A popped screen must be destroyed, not just hidden. Deferred deletes are flushed explicitly
    // because ordinary event processing may leave them queued until control returns to an outer
    // loop.
    ASSERT_TRUE(waitUntil([&gone] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.isNull();
    }));

    // The same button pushes a fresh screen after a pop.
    click(&landing(), "signInButton");
    auto* second = qobject_cast<SigninView*>(navigation().currentScreen());
    ASSERT_TRUE(second);
    click(&navigation(), "backButton");
    click(&landing(), "signUpButton");
    auto* signup = qobject_cast<SignupView*>(navigation().currentScreen());
    ASSERT_TRUE(signup);
    for (const char* name : {"passwordField", "confirmPasswordField"})
        EXPECT_EQ(signup->findChild<QLineEdit*>(QLatin1String(name))->echoMode(), QLineEdit::Password);

    // Signing in empties the stack and shows the other face.
    store.setIsLogin(true);
    // The sign-up screen was still pushed, so the depth falls from 1 to 0 without a click on Back.
    EXPECT_EQ(navigation().depth(), 0);
    EXPECT_EQ(view->currentFace(), view->signedInFace());
    store.setIsLogin(false);
    EXPECT_EQ(view->currentFace(), &landing());
}

TEST_F(Landing, TheButtonsKeepTheirDistanceFromTheBottom)
{
    // The values fit a twentieth of the height with a floor of 20: 300 would give 15 and is raised
    // to 20, 600 gives 30, 1000 gives 50.
    EXPECT_EQ(LandingView::bottomPadding(300), 20);
    EXPECT_EQ(LandingView::bottomPadding(600), 30);
    EXPECT_EQ(LandingView::bottomPadding(1000), 50);
}

TEST_F(Landing, TheAppleButtonShowsOnlyWhereAProviderExists)
{
    view->show();
    EXPECT_TRUE(landing().findChild<QAbstractButton*>(QStringLiteral("appleButton"))->isVisible());
    apple.available = false;
    AccountView without(store, AccountRequests{}, apple);
    without.show();
    EXPECT_FALSE(without.landing().findChild<QAbstractButton*>(QStringLiteral("appleButton"))->isVisible());
}
