#pragma once

#include "views/account/AccountAction.h"

#include <QObject>

namespace fw {

class AppleIdAuthorizer;
class LumoStore;

// Deleting an account made through Sign in with Apple, which has no password to prove: the user signs in
// with Apple once more, the identifier of that credential goes to the store, a confirmation is asked, and
// on "Delete" the backend is asked to delete the account of that identifier; an accepted answer signs this
// machine out. A cancelled Apple dialog, a credential of another kind or a missing identifier end quietly;
// a refused or missing answer is told in an alert. Only the latest authorisation is followed.
class AppleAccountDeletion final : public AccountAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppleAccountDeletion)

public:
    AppleAccountDeletion(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                         QObject* parent = nullptr);
    ~AppleAccountDeletion() override;

    // Whether this platform offers Sign in with Apple, without which the road cannot start.
    bool isAvailable() const;
    void start();
    // Sends the deletion for the store's Apple identifier, if it holds one.
    void deleteAccount();

private:
    AppleIdAuthorizer& m_authorizer;
    quint64 m_generation = 0;
};

} // namespace fw
