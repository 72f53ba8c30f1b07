#include "views/account/AccountAction.h"

#include "backend/BackendReply.h"
#include "backend/LumoStore.h"

namespace fw {

AccountAction::AccountAction(LumoStore& store, AccountRequests requests, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_requests(std::move(requests))
{}

AccountAction::~AccountAction() = default;

void AccountAction::send(std::function<void(JsonResolver)> request,
                         std::function<void(const BackendReply&)> settle)
{
    // The store outlives every screen: the reply is dropped only when the application ends.
    BackendReply::request(&m_store, std::move(request), std::move(settle));
}

void AccountAction::setBusy(bool value)
{
    if (value == m_isBusy)
        return;
    m_isBusy = value;
    Q_EMIT busyChanged(value);
}

} // namespace fw
