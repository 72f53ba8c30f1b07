#pragma once

#include <atomic>
#include <chrono>
#include <QObject>

namespace fw {

// Holds backend requests back while the launch ranks the servers of a fresh installation: with no server
// stored yet, a request that left now would go to the first built-in entry, healthy or not, instead of
// the server the ranking is about to store. The ranking says when it begins and ends (on the main
// thread); requests ask from any thread and wait for ended(), never longer than kLongestWait.
class ServerRankingGate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerRankingGate)

public:
    // Longer than a ranking takes (its pings give up after a few seconds), so a request waits for its
    // outcome, and yet bounded should a ranking never end.
    static constexpr std::chrono::milliseconds kLongestWait = std::chrono::seconds(15);

    static ServerRankingGate& shared();
    explicit ServerRankingGate(QObject* parent = nullptr);

    void begin();
    // The ranking stored its outcome (or gave up).
    void end();
    bool isRanking() const { return m_ranking.load(); }

    // The requests waiting for the ranking now; a request says when it starts and stops waiting.
    int heldRequests() const { return m_held.load(); }
    void hold() { ++m_held; }
    void release() { --m_held; }

Q_SIGNALS:
    void ended();

private:
    std::atomic<bool> m_ranking{false};
    std::atomic<int> m_held{0};
};

} // namespace fw
