#pragma once

#include "views/account/AccountRequests.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace fw {

class AccountLogout;
class AccountSheet;
class CardRow;
class AppleAccountDeletion;
class AppleIdAuthorizer;
class LumoStore;

// The account page of a signed-in user, redrawn from the store's account at once: the address (e-mail
// accounts only), a card of what can be done with the credentials ("Change Password" and "Forgot Password",
// or "Bind Email" for an account made through Apple), the danger zone with "Delete Account", and "Log
// out". Each row opens its sheet as a modal dialog of the page's window; deleting an account made through
// Apple takes the Apple road instead, and where this platform has no Sign in with Apple the danger zone
// says so in place of a button that could not work.
class AccountPageView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountPageView)

public:
    static constexpr int kPadding = 20;
    static constexpr int kCaptionLeadingPadding = 16;
    static constexpr int kCaptionBottomPadding = 8;
    static constexpr int kCardBottomPadding = 20;

    AccountPageView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                    QWidget* parent = nullptr);
    ~AccountPageView() override;

    // The sheet open now, or nullptr.
    AccountSheet* sheet() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void follow();
    void retranslate();
    void applyDirection();
    void present(AccountSheet* sheet);
    void deleteAccount();

    LumoStore& m_store;
    AccountRequests m_requests;
    AccountLogout* m_logout;
    AppleAccountDeletion* m_appleDeletion;
    QLabel* m_email;
    CardRow* m_changePassword;
    CardRow* m_forgotPassword;
    CardRow* m_bindEmail;
    QLabel* m_dangerZone;
    CardRow* m_delete;
    QLabel* m_appleUnavailable;
    CardRow* m_logoutRow;
    QPointer<AccountSheet> m_sheet;
};

} // namespace fw
