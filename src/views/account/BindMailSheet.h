#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/AccountSheet.h"

namespace fw {

class EmailBinding;
class LumoStore;

// The sheet that binds an e-mail address and a password to an account made through Apple: the address
// (filled in with the stored one when that is a valid address), the password twice, a red line for what
// failed and a green one for the binding, a hint on the password's length, and the button, enabled while
// the form holds and nothing is sent. It closes itself a second after a binding. Return sends nothing.
class BindMailSheet final : public AccountSheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BindMailSheet)

public:
    BindMailSheet(LumoStore& store, AccountRequests requests, QWidget* parent = nullptr);
    ~BindMailSheet() override;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void updateButton();

    LumoStore& m_store;
    EmailBinding* m_binding;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
    QLabel* m_error;
    QLabel* m_success;
    QAbstractButton* m_button;
};

} // namespace fw
