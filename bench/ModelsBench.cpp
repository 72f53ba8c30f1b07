// The cost of the records over a bare parse: a /proxies answer with 4,000 nodes (as the core sends it,
// provider nodes included) and the matching /providers/proxies answer, decoded into records, merged and
// ordered, next to QJsonDocument::fromJson of the same bytes. Goal: the records at most 1.5 times the
// bare parse.
#include "GoalReport.h"
#include "models/ClashProviderResp.h"
#include "models/ClashProxyResp.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <vector>

namespace {

constexpr int kRatioRounds = 40;
constexpr double kRecordsGoal = 1.5;

// answers() hands these out to 20 groups of 200, which covers exactly 4,000; another count needs
// those numbers changed too.
constexpr int kNodes = 4000;
// Nodes from the configuration itself (the Compatible "default" provider); the rest come in equal
// parts from two subscriptions.
constexpr int kConfigNodes = 1000;
// The longest history; node() cycles through lengths 0 to 3.
constexpr int kHistoryLength = 3;
const char* const kNodeTypes[] = {"Shadowsocks", "Vmess",     "Trojan", "Vless",
                                  "Hysteria2",   "WireGuard", "Tuic"};

// Everything that varies is computed from the index, so runs always decode the same data. Node 5,
// for example, gets 5 % 4 = 1 history entry with delay 35, type kNodeTypes[5], "WireGuard", and
// xudp false.
QJsonObject node(int index)
{
    QJsonArray history;
    for (int i = 0; i < index % (kHistoryLength + 1); ++i) {
        history.append(QJsonObject{{"time", QStringLiteral("2025-02-21T13:%1:01.%2+08:00")
                                                .arg(10 + i)
                                                .arg(123456789 + index, 9, 10, QLatin1Char('0'))},
                                   {"delay", (index * 7 + i * 13) % 900}});
    }
    return {{"alive", true},
            {"dialer-proxy", ""},
            {"extra", QJsonObject()},
            {"history", history},
            {"id", QStringLiteral("6c1f3a52-0d0c-4c1e-9f5b-%1").arg(index, 12, 10, QLatin1Char('0'))},
            {"interface", ""},
            {"mptcp", false},
            {"name", QStringLiteral("🇭🇰 Hong Kong %1 | IPLC x1.5").arg(index, 4, 10, QLatin1Char('0'))},
            {"routing-mark", 0},
            {"smux", false},
            {"tfo", false},
            {"type", kNodeTypes[index % std::size(kNodeTypes)]},
            {"udp", true},
            {"uot", false},
            {"xudp", index % 2 == 0}};
}

// Starts from node 0, whose history is empty, and overwrites or adds what a group needs. The first
// member becomes the selected one; value(0) would give an empty string for an empty list.
QJsonObject group(const QString& name, const char* type, const QStringList& members)
{
    QJsonObject object = node(0);
    object.insert("name", name);
    object.insert("type", type);
    object.insert("all", QJsonArray::fromStringList(members));
    object.insert("now", members.value(0));
    object.insert("hidden", false);
    object.insert("icon", "");
    object.insert("testUrl", "https://www.gstatic.com/generate_204");
    object.insert("expectedStatus", "*");
    return object;
}

struct Answers
{
    QByteArray proxies;
    QByteArray providers;
};

const Answers& answers()
{
    // Built on the first call and kept for the program's life. The benchmarks call answers()
    // before their timed loops, so the construction is never measured.
    static const Answers built = [] {
        QJsonObject proxies;
        QJsonArray configNodes, subscriptionA, subscriptionB;
        QStringList names;
        for (int i = 0; i < kNodes; ++i) {
            // The same object goes into the proxies map and into one provider's list, so the merge
            // finds matching nodes in both answers.
            const QJsonObject entry = node(i);
            names.append(entry.value("name").toString());
            proxies.insert(names.back(), entry);
            // Indexes 0 to 999 go to the configuration's provider; of the other 3,000, the even
            // ones go to the first subscription and the odd ones to the second, 1,500 each.
            if (i < kConfigNodes)
                configNodes.append(entry);
            else if (i % 2 == 0)
                subscriptionA.append(entry);
            else
                subscriptionB.append(entry);
        }
        QStringList groupNames;
        for (int g = 0; g < 20; ++g) {
            const QString name = QStringLiteral("Region %1").arg(g);
            groupNames.append(name);
            // Each group takes its own slice of 200 names: group 3 lists nodes 600 to 799 and,
            // being odd, is a URLTest.
            proxies.insert(name, group(name, g % 2 ? "URLTest" : "Selector", names.mid(g * 200, 200)));
        }
        proxies.insert("Proxy", group("Proxy", "Selector", groupNames + names));
        // Lists 3 + 20 + 4,000 = 4,023 members. DIRECT and REJECT are only named here and get no
        // entry of their own in the map.
        proxies.insert("GLOBAL", group("GLOBAL", "Selector",
                                       QStringList{"DIRECT", "REJECT", "Proxy"} + groupNames + names));

        const auto provider = [](const char* name, const char* vehicle, const QJsonArray& list) {
            return QJsonObject{
                {"name", name},
                {"type", "Proxy"},
                {"vehicleType", vehicle},
                {"proxies", list},
                {"testUrl", "https://www.gstatic.com/generate_204"},
                {"expectedStatus", "*"},
                {"updatedAt", "2025-02-21T13:00:00.123456789+08:00"},
                {"subscriptionInfo",
                 QJsonObject{{"Upload", 1}, {"Download", 2}, {"Total", 3}, {"Expire", 1767196800}}}};
        };
        const QJsonObject providers{{"default", provider("default", "Compatible", configNodes)},
                                    {"sub-a", provider("sub-a", "HTTP", subscriptionA)},
                                    {"sub-b", provider("sub-b", "HTTP", subscriptionB)}};
        return Answers{QJsonDocument(QJsonObject{{"proxies", proxies}}).toJson(QJsonDocument::Compact),
                       QJsonDocument(QJsonObject{{"providers", providers}}).toJson(QJsonDocument::Compact)};
    }();
    return built;
}

// QJsonDocument::fromJson of both answers.
void bareParse(const Answers& bodies)
{
    auto proxies = QJsonDocument::fromJson(bodies.proxies);
    auto providers = QJsonDocument::fromJson(bodies.providers);
    benchmark::DoNotOptimize(proxies);
    benchmark::DoNotOptimize(providers);
}

// The records as the application makes them of both answers (ApiRequest::requestMergedProxyList),
// merged and ordered.
std::shared_ptr<fw::ClashProxyResp> records(const Answers& bodies)
{
    // The proxies have to be decoded first, because the providers are decoded against their map by
    // id. That map is passed by pointer and must outlive the call.
    auto resp = fw::ClashProxyResp::fromData(bodies.proxies);
    const fw::ClashProxy::Known byId = resp->proxiesById();
    auto providers = fw::ClashProviderResp::fromJson(bodies.providers, &byId);
    // If the providers do not decode, an empty answer takes their place and the proxies are still
    // processed.
    resp->attachProviders(providers ? providers.take() : fw::ClashProviderResp::empty());
    // Asking for the groups keeps the work behind that call inside the timing, and DoNotOptimize
    // stops the compiler from dropping the result.
    benchmark::DoNotOptimize(resp->proxyGroups().size());
    return resp;
}

void BM_BareParse(benchmark::State& state)
{
    const Answers& bodies = answers();
    for (auto _ : state)
        bareParse(bodies);
    // Both answers count, with the same total as in BM_Records, so the two throughputs can be
    // compared directly.
    state.SetBytesProcessed(state.iterations() * (bodies.proxies.size() + bodies.providers.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_Records(benchmark::State& state)
{
    const Answers& bodies = answers();
    for (auto _ : state) {
        // 4,000 nodes, 20 region groups, Proxy and GLOBAL make 4,022 entries.
        if (records(bodies)->proxiesMap().size() != kNodes + 22)
            state.SkipWithError("the answer did not decode");
    }
    state.SetBytesProcessed(state.iterations() * (bodies.proxies.size() + bodies.providers.size()));
}
BENCHMARK(BM_Records)->Unit(benchmark::kMillisecond);

// The two above side by side for the goal: each round times one of each, back to back, so that both
// meet the same load of the machine; the goal is the median of the rounds' ratios.
void BM_RecordsOverBareParse(benchmark::State& state)
{
    const Answers& bodies = answers();
    // Uses a steady clock, which changes to the system time do not disturb. The work's results are
    // released before it returns, so freeing them is timed on both sides.
    const auto timed = [](auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> bare;
    std::vector<double> decoded;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int round = 0; round < kRatioRounds; ++round) {
            // Which goes first changes every round: neither always finds the other's leftovers.
            if (round % 2 == 0) {
                bare.push_back(timed([&] { bareParse(bodies); }));
                decoded.push_back(timed([&] { records(bodies); }));
            } else {
                decoded.push_back(timed([&] { records(bodies); }));
                bare.push_back(timed([&] { bareParse(bodies); }));
            }
            // Whichever ran first, both last elements belong to this round. With 20 ms bare and 26
            // ms decoded the ratio is 1.3, within the goal.
            ratios.push_back(decoded.back() / bare.back());
        }
    }
    // Takes a copy, so sorting leaves the caller's list in round order. It needs at least one
    // value; of 40 it picks index 20, the upper of the two middle ones.
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    // The two medians may come from different rounds, so their quotient need not equal the
    // recorded ratio.
    state.counters["bare_parse_ms"] = median(bare);
    state.counters["records_ms"] = median(decoded);
    fw::bench::recordGoal("records of 4,000 nodes / bare QJsonDocument parse (median)", median(ratios),
                          kRecordsGoal);
}
// One iteration is enough, since it already contains all the rounds.
BENCHMARK(BM_RecordsOverBareParse)->Unit(benchmark::kMillisecond)->Iterations(1);

// The records' own share: the same work from answers that are already parsed.
void BM_RecordsFromParsedAnswers(benchmark::State& state)
{
    const Answers& bodies = answers();
    // Parsed before the loop, so that only decoding, merging and ordering are timed.
    const QJsonValue proxies = QJsonDocument::fromJson(bodies.proxies).object();
    const QJsonValue providers = QJsonDocument::fromJson(bodies.providers).object();
    for (auto _ : state) {
        // Follows the order of records(): proxies, their map by id, then the providers that use
        // it.
        auto resp = fw::ClashProxyResp::fromAnswer(proxies);
        const fw::ClashProxy::Known byId = resp->proxiesById();
        resp->attachProviders(fw::ClashProviderResp::decode(providers, &byId).take());
        benchmark::DoNotOptimize(resp->proxyGroups().size());
    }
}
BENCHMARK(BM_RecordsFromParsedAnswers)->Unit(benchmark::kMillisecond);

} // namespace
