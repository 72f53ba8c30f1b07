#include "backend/ServerRankingGate.h"

namespace fw {

ServerRankingGate& ServerRankingGate::shared()
{
    // Kept for the process: requests of any thread may still listen to it at the end.
    static ServerRankingGate* const instance = new ServerRankingGate;
    return *instance;
}

ServerRankingGate::ServerRankingGate(QObject* parent)
    : QObject(parent)
{}

void ServerRankingGate::begin()
{
    m_ranking.store(true);
}

void ServerRankingGate::end()
{
    if (m_ranking.exchange(false))
        Q_EMIT ended();
}

} // namespace fw
