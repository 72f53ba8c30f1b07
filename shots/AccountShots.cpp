// The signed-out account page at the settings window's size: the landing screen with its word halfway
// through a flip, and the sign-in, sign-up and password-reset screens filled in as a user fills them,
// each with the alert its failure raises (and sign-in once more while its request runs). The screens ask
// canned backends; no Apple provider exists here, so no Apple button shows, as on every Linux desktop.

#include "backend/LumoStore.h"
#include "CannedAnswers.h"
#include "PageFrame.h"
#include "platform/AppleIdAuthorizer.h"
#include "ShotRegistry.h"
#include "views/account/AccountView.h"
#include "views/account/LandingView.h"
#include "views/account/NavigationStack.h"
#include "views/account/SigninView.h"
#include "views/style/FlippingText.h"
#include "views/style/Tr.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QVariantAnimation>

namespace {

using namespace fw;

// The settings window signed out: its detail column alone.
constexpr QSize kWindowSize{640, 480};
constexpr auto kEmail = "mei.lin@example.com";

AccountRequests heldRequests()
{
    AccountRequests requests;
    const auto hold = [](JsonResolver resolve) { shots::heldResolvers().append(std::move(resolve)); };
    requests.login = [hold](JsonResolver resolve, const QString&, const QString&) {
        hold(std::move(resolve));
    };
    requests.signup = requests.login;
    requests.forgotPassword = [hold](JsonResolver resolve, const QString&) { hold(std::move(resolve)); };
    requests.appleLogin = [hold](JsonResolver resolve, const AppleLoginForm&) { hold(std::move(resolve)); };
    return requests;
}

AlertRequest errorAlert(const QString& message)
{
    return {fw::tr("Error"), message, {fw::tr("OK")}, AlertStyle::warning};
}

void fill(QWidget* screen, const char* name, const QString& text)
{
    if (auto* field = screen->findChild<QLineEdit*>(QLatin1String(name)))
        field->setText(text);
}

// The landing screen with its word halfway through the turn out, in every language: a new language
// brings a new flipping word, which is turned before the picture paints it.
class HalfFlippedLanding final : public QWidget
{
public:
    explicit HalfFlippedLanding(LumoStore& store)
        : m_page(new AccountView(store, heldRequests(), AppleIdAuthorizer::shared(), this))
    {
        turnHalfway();
    }

    QSize sizeHint() const override { return kWindowSize; }
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent*) override { m_page->setGeometry(rect()); }
    // Painted before the word, which then shows the turn.
    void paintEvent(QPaintEvent*) override { turnHalfway(); }

private:
    void turnHalfway()
    {
        auto* word = m_page->landing().findChild<FlippingText*>(QStringLiteral("flippingText"));
        auto* turn = word ? word->findChild<QVariantAnimation*>() : nullptr;
        if (!turn || word->angle() != 0.0)
            return;
        turn->setStartValue(0.0);
        turn->setEndValue(FlippingText::kFlippedAngle);
        turn->setDuration(2);
        turn->setCurrentTime(1);
    }

    AccountView* m_page;
};

const shots::ShotRegistry::Registration landing{
    {QStringLiteral("account-landing"),
     [](shots::ShotContext& context) -> QWidget* { return new HalfFlippedLanding(context.store); },
     kWindowSize.width()}};

QWidget* signinScreen(shots::ShotContext& context, bool send, std::function<AlertRequest()> alert)
{
    auto* page = new AccountView(context.store, heldRequests(), AppleIdAuthorizer::shared());
    page->landing().showSignin();
    QWidget* screen = page->landing().navigation().currentScreen();
    fill(screen, "emailField", QLatin1String(kEmail));
    fill(screen, "passwordField", QStringLiteral("not-my-password"));
    if (send)
        screen->findChild<QAbstractButton*>(QStringLiteral("submitButton"))->click();
    return new shots::PageFrame(page, kWindowSize, std::move(alert));
}

const shots::ShotRegistry::Registration signinError{
    {QStringLiteral("account-signin-error"),
     [](shots::ShotContext& context) -> QWidget* {
         return signinScreen(context, false,
                             [] { return errorAlert(fw::tr("Incorrect email or password")); });
     },
     kWindowSize.width()}};

const shots::ShotRegistry::Registration signinBusy{
    {QStringLiteral("account-signin-busy"),
     [](shots::ShotContext& context) -> QWidget* { return signinScreen(context, true, {}); },
     kWindowSize.width()}};

const shots::ShotRegistry::Registration signupError{
    {QStringLiteral("account-signup-error"),
     [](shots::ShotContext& context) -> QWidget* {
         auto* page = new AccountView(context.store, heldRequests(), AppleIdAuthorizer::shared());
         page->landing().showSignup();
         QWidget* screen = page->landing().navigation().currentScreen();
         fill(screen, "emailField", QLatin1String(kEmail));
         fill(screen, "passwordField", QStringLiteral("Secret-1"));
         fill(screen, "confirmPasswordField", QStringLiteral("secret-1"));
         return new shots::PageFrame(
             page, kWindowSize, [] { return errorAlert(fw::tr("The Passwords you entered do not match.")); });
     },
     kWindowSize.width()}};

const shots::ShotRegistry::Registration resetError{
    {QStringLiteral("account-reset-error"),
     [](shots::ShotContext& context) -> QWidget* {
         auto* page = new AccountView(context.store, heldRequests(), AppleIdAuthorizer::shared());
         page->landing().showSignin();
         page->landing()
             .navigation()
             .currentScreen()
             ->findChild<QAbstractButton*>(QStringLiteral("forgotPasswordLink"))
             ->click();
         fill(page->landing().navigation().currentScreen(), "emailField",
              QStringLiteral("nobody@example.com"));
         return new shots::PageFrame(page, kWindowSize,
                                     [] { return errorAlert(fw::tr("Account not found")); });
     },
     kWindowSize.width()}};

} // namespace
