#pragma once

#include "views/account/AccountRequests.h"

#include <functional>
#include <QObject>

namespace fw {

struct BackendReply;
class LumoStore;

// What every request of the account screens shares: the store it changes, the calls it sends through, and
// whether a request runs now (the screens refuse a second one meanwhile and show the first as busy).
class AccountAction : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountAction)

public:
    ~AccountAction() override;

    bool isBusy() const { return m_isBusy; }

Q_SIGNALS:
    void busyChanged(bool isBusy);

protected:
    AccountAction(LumoStore& store, AccountRequests requests, QObject* parent);

    void setBusy(bool value);
    // Sends `request` and hands its reply to `settle` on the main thread, also when this action has gone
    // by then (its sheet closed, its page left): what an answer means for the store and the sign-in still
    // happens. `settle` checks a QPointer of its own before it touches the action.
    void send(std::function<void(JsonResolver)> request, std::function<void(const BackendReply&)> settle);
    LumoStore& store() const { return m_store; }
    const AccountRequests& requests() const { return m_requests; }

private:
    LumoStore& m_store;
    AccountRequests m_requests;
    bool m_isBusy = false;
};

} // namespace fw
