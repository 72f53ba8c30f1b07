#pragma once

#include "backend/SessionResult.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QList>
#include <utility>

namespace fw {

class LumoStore;
struct SessionReply;

// The session refresh of one store: asks the backend for the session of the store's `selectedRegion`
// and applies the answer to the store. Kept apart from the store so that whoever only reads the store's
// properties does not take on the coroutine machinery. The store makes and owns it. Main thread.
class SessionRefresh final
{
public:
    explicit SessionRefresh(LumoStore& store);
    ~SessionRefresh();
    SessionRefresh(const SessionRefresh&) = delete;
    SessionRefresh& operator=(const SessionRefresh&) = delete;

    // A handled answer applies its profile as the account's configuration and rebuilds the node list
    // (both land in a later turn of the main queue), and sets the region, the node-name translations,
    // the account, the region list and isFirstLoading before returning. A refused or missing answer
    // changes nothing. A refresh that a newer one replaced before its answer came reports the newer
    // one's outcome.
    QCoro::Task<SessionResult> fetch();

private:
    // Applies an answered session request; the outcome to report.
    SessionResult apply(const SessionReply& reply);

    LumoStore& m_store;
    // Refreshes that a newer one replaced, waiting for its outcome.
    QList<std::function<void(SessionResult)>> m_supersededFetches;
    // Counts the refreshes started; the outcome of the last one that ended, by its number.
    quint64 m_fetchGeneration = 0;
    std::optional<std::pair<quint64, SessionResult>> m_lastOutcome;
};

} // namespace fw
