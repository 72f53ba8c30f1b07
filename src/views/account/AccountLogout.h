#pragma once

#include "views/account/AccountAction.h"
#include "views/style/Tr.h"

#include <QObject>

namespace fw {

class LumoStore;

// Logging out of the signed-in page. The backend is asked to end the session while the token still
// travels with the request; whatever comes of it, this machine then signs out locally. When no answer
// came (the backend could not be reached, or it sent no JSON) the user is told that the session may still
// be open on the server, since only the local sign-in was ended. Each click sends again; the backend
// client drops the request a newer one replaces.
class AccountLogout final : public AccountAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountLogout)

public:
    static constexpr auto kServerUnreachable = fw::trNoop(
        "You are signed out on this computer, but the server could not be reached to end the session there.");

    AccountLogout(LumoStore& store, AccountRequests requests, QObject* parent = nullptr);
    ~AccountLogout() override;

    void submit();
};

} // namespace fw
