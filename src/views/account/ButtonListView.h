#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/AccountSignIn.h"

#include <QWidget>

namespace fw {

class AccountButton;
class AppleIdAuthorizer;
class LumoStore;

// The ways into an account at the bottom of the landing screen, one above the other: "Sign in
// with Apple" (only where the platform has an Apple identity provider), "Sign up with Email" (solid, with
// the envelope) and "Sign in" (outlined). The two e-mail buttons only ask the landing screen to push their
// screens; the Apple button runs the whole Apple road here (AccountSignIn) and shows its failures in the
// alert "提示" with the button "确定".
class ButtonListView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ButtonListView)

public:
    static constexpr QSize kButtonSize{260, 30};
    static constexpr int kSpacing = 10;
    static constexpr int kSignInTopPadding = 10;

    ButtonListView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                   QWidget* parent = nullptr);
    ~ButtonListView() override;

    AccountSignIn& appleSignIn() { return m_appleSignIn; }
    // Whether an Apple sign-in is being handled; nothing shows it.
    bool isLogining() const { return m_appleSignIn.isBusy(); }

Q_SIGNALS:
    void signUpRequested();
    void logInRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AccountSignIn m_appleSignIn;
    AppleIdAuthorizer& m_authorizer;
    AccountButton* m_apple;
    AccountButton* m_signUp;
    AccountButton* m_signIn;
};

} // namespace fw
