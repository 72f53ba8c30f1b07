#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/PasswordReset.h"
#include "views/style/Tr.h"

#include <QWidget>

class QLineEdit;

namespace fw {

class AccountForm;
class LumoStore;

// The signed-out screen that asks for a password-reset mail: "Your Email" and "Continue" (Return sends
// nothing). The outcome shows in an alert through the installed AlertPresenter: "Success" with "Password
// reset email sent successfully", after which the screen asks to be closed two seconds later and the
// local sign-out follows (PasswordReset); or "Error" with the reason.
class ForgetPasswordView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetPasswordView)

public:
    static constexpr auto kTitleKey = fw::trNoop("Forgot Password");

    ForgetPasswordView(LumoStore& store, AccountRequests requests, QWidget* parent = nullptr);
    ~ForgetPasswordView() override;

    PasswordReset& reset() { return m_reset; }

Q_SIGNALS:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PasswordReset m_reset;
    AccountForm* m_form;
    QLineEdit* m_email;
};

} // namespace fw
