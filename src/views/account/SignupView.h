#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/AccountSignIn.h"
#include "views/style/Tr.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace fw {

class AccountForm;
class LumoStore;

// The create-account screen of the signed-out account area: "Your Email", "New Password" and "Retype
// Password", a line on the password's length and "Sign up". Only the button submits (Return in the inputs
// does nothing). The inputs are checked here, the e-mail and the first password sent as typed, and a good
// answer's session is fetched (AccountSignIn); failures show the alert "Error" through the installed
// AlertPresenter. Shown again, the screen puts the focus in the e-mail field.
class SignupView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignupView)

public:
    static constexpr auto kTitleKey = fw::trNoop("Sign Up");
    static constexpr int kHintHorizontalPadding = 35;

    SignupView(LumoStore& store, AccountRequests requests, QWidget* parent = nullptr);
    ~SignupView() override;

    AccountSignIn& signUp() { return m_signUp; }

Q_SIGNALS:
    void signedIn();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AccountSignIn m_signUp;
    AccountForm* m_form;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QLineEdit* m_confirmPassword;
    QLabel* m_hint;
};

} // namespace fw
