#pragma once

#include "views/account/AccountRequests.h"
#include "views/account/AccountSheet.h"

#include <QList>

namespace fw {

class AccountDeletion;
class LumoStore;

// The sheet that deletes an account in two steps. Step one: a warning, the password (left out for an
// account made through Apple, which has none) and "Delete Account", which asks for a confirmation before
// anything is sent. Step two, once the backend mailed a code: a note, the code and "Confirm Delete",
// enabled for exactly six characters. Each failure is told in an alert and stays below the step in red
// until the step is left.
class DeleteAccountSheet final : public AccountSheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeleteAccountSheet)

public:
    DeleteAccountSheet(LumoStore& store, AccountRequests requests, bool isOAuth, QWidget* parent = nullptr);
    ~DeleteAccountSheet() override;

    bool isAtCodeStep() const { return m_atCodeStep; }

protected:
    void retranslate() override;

private:
    void applyScheme();
    void updateButtons();
    void showStep();
    void confirmRequest();
    void fail(const AccountMessage& message);

    AccountDeletion* m_deletion;
    bool m_isOAuth;
    bool m_atCodeStep = false;
    QList<QWidget*> m_passwordStep;
    QList<QWidget*> m_codeStep;
    QLineEdit* m_password;
    QAbstractButton* m_delete;
    QLineEdit* m_code;
    QAbstractButton* m_confirm;
    QLabel* m_error;
};

} // namespace fw
