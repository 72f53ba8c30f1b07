#pragma once

#include "views/account/AccountRequests.h"

#include <chrono>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace fw {

class AnimatedSVGView;
class AppleIdAuthorizer;
class ButtonListView;
class FlippingText;
class LumoStore;
class NavigationStack;

// The signed-out face of the account page: a navigation stack of its own whose root greets the user
// ("Let's", a word that flips every 1.8 s, the jumping logo) and offers the ways in at the bottom
// (ButtonListView). "Sign in" pushes SigninView (which pushes ForgetPasswordView), "Sign up with Email"
// pushes SignupView; back pops them, and each push builds its screen afresh. A screen that signs the user
// in leaves the stack at once.
//
// Every time the landing screen comes on screen the logo is asked to jump, "hasChecked" is set (in the
// store and its setting), and two writes are scheduled that outlive the screen: the logo's flag again
// 0.1 s later and the store's `isShowLaunch` false 2 s later.
class LandingView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LandingView)

public:
    static constexpr std::chrono::milliseconds kAnimationRestartDelay{100};
    static constexpr std::chrono::milliseconds kLaunchHideDelay{2000};
    static constexpr int kGreetingPadding = 5;
    static constexpr int kLogoFrame = 100;
    static constexpr qreal kLogoScale = 0.6;
    static constexpr qreal kBottomPaddingShare = 0.05;
    static constexpr int kMinimumBottomPadding = 20;

    LandingView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                QWidget* parent = nullptr);
    ~LandingView() override;

    NavigationStack& navigation() const { return *m_navigation; }
    ButtonListView& buttonList() const { return *m_buttons; }
    AnimatedSVGView& logo() const { return *m_logo; }
    bool landingAnimating() const;

    // The words that flip after "Let's", each with its leading blank, in the interface language.
    static QStringList flippingWords();
    // The padding under the buttons in a screen `height` px tall.
    static int bottomPadding(int height);

    void showSignin();
    void showSignup();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onAppear();
    void retranslate();

    LumoStore& m_store;
    AccountRequests m_requests;
    QLabel* m_lets;
    FlippingText* m_flipping;
    AnimatedSVGView* m_logo;
    ButtonListView* m_buttons;
    QHBoxLayout* m_greetingRow;
    QVBoxLayout* m_buttonsLayer;
    NavigationStack* m_navigation;
};

} // namespace fw
