#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/AccountSheet.h"

namespace fw {

class LumoStore;
class PasswordChange;

// The sheet that changes the password of a signed-in e-mail account: the current password and the new
// one twice, one result line (green for a change, red for a failure), and the button, enabled while the
// form holds and nothing is sent. Return sends nothing. The sign-out that follows a change is
// PasswordChange's; the account page closes the sheet with it.
class ChangePasswordSheet final : public AccountSheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangePasswordSheet)

public:
    ChangePasswordSheet(LumoStore& store, AccountRequests requests, QWidget* parent = nullptr);
    ~ChangePasswordSheet() override;

protected:
    void retranslate() override;

private:
    void updateButton();

    PasswordChange* m_change;
    QLineEdit* m_current;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
    QLabel* m_result;
    QAbstractButton* m_button;
};

} // namespace fw
