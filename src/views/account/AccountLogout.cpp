/*
 * Asks the backend to end the session and signs out locally once the request has ended, with or
 * without an answer.
 */
#include "views/account/AccountLogout.h"

#include "backend/BackendReply.h"
#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "base/AlertPresenter.h"
#include "views/style/Tr.h"

#include <QPointer>

namespace fw {

AccountLogout::AccountLogout(LumoStore& store, AccountRequests requests, QObject* parent)
    : AccountAction(store, std::move(requests), parent)
{}

AccountLogout::~AccountLogout() = default;

void AccountLogout::submit()
{
    setBusy(true);
    // The store is held by plain pointer and must outlive the request. Only the busy state depends
    // on this object still existing.
    send(requests().signout, [self = QPointer(this), store = &store()](const BackendReply& reply) {
        // A newer submit took over; its own reply signs out and clears the busy state.
        if (reply.outcome == BackendReply::Outcome::replaced)
            return;
        LocalSignOut::perform(*store);
        if (self)
            self->setBusy(false);
        if (reply.outcome == BackendReply::Outcome::failed)
            AlertPresenter::show(
                {fw::tr("Log out"), fw::tr(kServerUnreachable), {fw::tr("OK")}, AlertStyle::warning});
    });
}

} // namespace fw
