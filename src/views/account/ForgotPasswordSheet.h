#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/AccountSheet.h"

namespace fw {

// The sheet in which a signed-in user asks for a password-reset mail: an address, sent without the blanks
// and tabs at its ends and otherwise unchecked, and an alert with the outcome whose "OK" closes the sheet
// too. Unlike the signed-out screen it signs nobody out. One request at a time; the button never changes.
class ForgotPasswordSheet final : public AccountSheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgotPasswordSheet)

public:
    explicit ForgotPasswordSheet(AccountRequests requests, QWidget* parent = nullptr);
    ~ForgotPasswordSheet() override;

protected:
    void retranslate() override;

private:
    void send();

    AccountRequests m_requests;
    QLineEdit* m_email;
    QAbstractButton* m_button;
    bool m_isBusy = false;
};

} // namespace fw
