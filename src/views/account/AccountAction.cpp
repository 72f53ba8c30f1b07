#include "views/account/AccountAction.h"

namespace fw {

AccountAction::AccountAction(LumoStore& store, AccountRequests requests, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_requests(std::move(requests))
{}

AccountAction::~AccountAction() = default;

void AccountAction::setBusy(bool value)
{
    if (value == m_isBusy)
        return;
    m_isBusy = value;
    Q_EMIT busyChanged(value);
}

} // namespace fw
