#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/AccountSignIn.h"
#include "views/style/Tr.h"

#include <QWidget>

class QLineEdit;

namespace fw {

class AccountForm;
class LinkButton;
class LumoStore;

// The e-mail sign-in screen of the signed-out account area: "Your Email" and "Your Password", the
// "Forgot Password?" link and "Sign in" (Return in the password field signs in as well; Return in the
// e-mail field does nothing). The inputs are checked here, sent as typed, and a good answer's session is
// fetched (AccountSignIn); failures show the alert "Error" through the installed AlertPresenter. Shown
// again, the screen puts the focus in the e-mail field, prefilled with the stored account's address when
// it is empty and that address is valid.
class SigninView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SigninView)

public:
    static constexpr auto kTitleKey = fw::trNoop("Sign in");

    SigninView(LumoStore& store, AccountRequests requests, QWidget* parent = nullptr);
    ~SigninView() override;

    AccountSignIn& signIn() { return m_signIn; }

Q_SIGNALS:
    void forgotPasswordRequested();
    // The store is signed in; the screen is done.
    void signedIn();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();

    LumoStore& m_store;
    AccountSignIn m_signIn;
    AccountForm* m_form;
    QLineEdit* m_email;
    QLineEdit* m_password;
    LinkButton* m_forgotPassword;
};

} // namespace fw
