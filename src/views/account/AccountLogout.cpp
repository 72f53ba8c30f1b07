#include "views/account/AccountLogout.h"

#include "backend/LumoStore.h"
#include "platform/AlertPresenter.h"
#include "views/account/AccountSignOut.h"
#include "views/settings/BackendReply.h"
#include "views/style/Tr.h"

namespace fw {

AccountLogout::AccountLogout(LumoStore& store, AccountRequests requests, QObject* parent)
    : AccountAction(store, std::move(requests), parent)
{}

AccountLogout::~AccountLogout() = default;

void AccountLogout::submit()
{
    setBusy(true);
    BackendReply::request(this, requests().signout, [this](const BackendReply& reply) {
        if (reply.outcome == BackendReply::Outcome::replaced)
            return;
        AccountSignOut::signOutLocally(store());
        setBusy(false);
        if (reply.outcome == BackendReply::Outcome::failed)
            AlertPresenter::show(
                {fw::tr("Log out"), fw::tr(kServerUnreachable), {fw::tr("OK")}, AlertStyle::warning});
    });
}

} // namespace fw
