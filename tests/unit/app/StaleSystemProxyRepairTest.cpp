/*
 * Compares the desktop's current proxy state with the one last applied and expects staleCandidate
 * to return the applied port pair only while both still describe the same enabled proxy.
 */
#include "app/StaleSystemProxyRepair.h"

#include "system/proxy/ProxyDictionary.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// Both arguments of staleCandidate keep the dictionary under the "desktop" key.
QJsonObject state(const ProxyDictionary& dictionary)
{
    return QJsonObject{{"desktop", dictionary.toJson()}};
}

} // namespace

TEST(StaleSystemProxyRepair, OnlyTheHelpersOwnLoopbackPortsStillInPlaceAreCandidates)
{
    const QJsonObject applied = state(ProxyDictionary::enabled(7890, 7891, std::nullopt, {}));
    struct Row
    {
        const char* name;
        QJsonObject current;
        QJsonObject applied;
        std::optional<std::pair<qint64, qint64>> candidate;
    };
    const QJsonObject company{
        {"desktop", QJsonObject{{"HTTPEnable", 1}, {"HTTPProxy", "10.0.0.1"}, {"HTTPPort", 7890}}}};
    const Row rows[] = {
        {"still pointing", applied, applied, std::pair<qint64, qint64>{7890, 7891}},
        {"another program's proxy on the same port", company, applied, std::nullopt},
        {"turned off since", state(ProxyDictionary::disabled()), applied, std::nullopt},
        {"the helper turned it off last", applied, state(ProxyDictionary::disabled()), std::nullopt},
        {"nothing known", QJsonObject(), QJsonObject(), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StaleSystemProxyRepair::staleCandidate(row.current, row.applied), row.candidate)
            << row.name;
}
