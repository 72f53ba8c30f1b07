#include "views/account/AccountLogout.h"

#include "backend/LumoStore.h"
#include "platform/AlertPresenter.h"
#include "views/account/AccountSignOut.h"
#include "views/settings/BackendReply.h"
#include "views/style/Tr.h"

namespace fw {

AccountLogout::AccountLogout(LumoStore& store, AccountRequests requests, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_requests(std::move(requests))
{}

AccountLogout::~AccountLogout() = default;

void AccountLogout::submit()
{
    setBusy(true);
    BackendReply::request(this, m_requests.signout, [this](const BackendReply& reply) {
        if (reply.outcome == BackendReply::Outcome::replaced)
            return;
        AccountSignOut::signOutLocally(m_store);
        setBusy(false);
        if (reply.outcome == BackendReply::Outcome::failed)
            AlertPresenter::show(
                {fw::tr("Log out"), fw::tr(kServerUnreachable), {fw::tr("OK")}, AlertStyle::warning});
    });
}

void AccountLogout::setBusy(bool value)
{
    if (value == m_isBusy)
        return;
    m_isBusy = value;
    Q_EMIT busyChanged(value);
}

} // namespace fw
