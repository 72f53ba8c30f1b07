// The UniYAML writer turning a 5,000-node account profile into YAML, next to libyaml's own emitter
// writing the same tree through the libyaml layer.
#include "yaml/JsonToYamlConverter.h"
#include "yaml/LibYaml.h"
#include "yaml/UniYAML.h"

#include <benchmark/benchmark.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The values come from loop indices and literals alone, so every run writes the same tree and
// figures from different runs can be compared.
QJsonObject makeProfile()
{
    // These two sizes bring countNodes() to exactly 5,000: 330 proxies of 9 nodes plus their array
    // make 2,971, three groups of 336 plus their array 1,009, 1,003 rules plus their array 1,004,
    // the dns block 10, the plain settings 5 and the root 1.
    constexpr int kProxies = 330;
    constexpr int kRules = 1002;
    QJsonArray proxies;
    QJsonArray names;
    for (int i = 0; i < kProxies; ++i) {
        // Padded to at least two digits: 7 gives "07", 329 stays "329". The flag makes the writers
        // handle surrogate pairs.
        const QString name = QStringLiteral("🇭🇰 Hong Kong %1 | IPLC").arg(i, 2, 10, QLatin1Char('0'));
        names.append(name);
        // The password is a string of digits ("107919" for i = 1), which a writer has to quote or
        // a reader would take it for a number.
        proxies.append(QJsonObject{
            {"name", name},
            {"type", i % 3 ? "ss" : "vmess"},
            {"server", QStringLiteral("hk%1.edge.example.net").arg(i)},
            {"port", 443 + i},
            {"cipher", "aes-256-gcm"},
            {"password", QStringLiteral("%1").arg(100000 + i * 7919)},
            {"udp", true},
            {"skip-cert-verify", false},
        });
    }
    QJsonArray groups;
    // Each group repeats all 330 names, which adds 990 text nodes.
    for (const char* group : {"Proxy", "Auto", "Fallback"}) {
        groups.append(QJsonObject{{"name", group},
                                  {"type", "url-test"},
                                  {"url", "http://www.gstatic.com/generate_204"},
                                  {"interval", 300},
                                  {"proxies", names}});
    }
    QJsonArray rules;
    for (int i = 0; i < kRules; ++i)
        rules.append(
            QStringLiteral("DOMAIN-SUFFIX,site%1.example.com,%2").arg(i).arg(i % 2 ? "Proxy" : "DIRECT"));
    rules.append("MATCH,Proxy");
    return QJsonObject{
        {"mixed-port", 7890},
        {"allow-lan", false},
        {"mode", "rule"},
        {"log-level", "info"},
        {"external-controller", "127.0.0.1:9090"},
        {"dns", QJsonObject{{"enable", true},
                            {"ipv6", false},
                            {"nameserver",
                             QJsonArray{"223.5.5.5", "119.29.29.29", "https://doh.example.com/dns-query"}},
                            {"fallback", QJsonArray{"tls://1.1.1.1:853", "tls://8.8.8.8:853"}}}},
        {"proxies", proxies},
        {"proxy-groups", groups},
        {"rules", rules},
    };
}

// Keys are not counted, so a scalar or an empty container is 1, and {"a": [1, 2]} is 4.
qint64 countNodes(const QJsonValue& value)
{
    qint64 count = 1;
    if (value.isArray()) {
        for (const auto& item : value.toArray())
            count += countNodes(item);
    } else if (value.isObject()) {
        for (const auto& item : value.toObject())
            count += countNodes(item);
    }
    return count;
}

// Built on the first call and kept until the program ends, so the reference stays valid and the
// benchmarks share one tree.
const QJsonObject& profile()
{
    static const QJsonObject object = makeProfile();
    return object;
}

// The same tree as the libyaml layer's node type, built once outside the timing: the emitter side then
// pays only for libyaml's emitter and the layer's thin event feed.
fw::YamlNode toYamlNode(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return fw::YamlNode::boolean(value.toBool());
    case QJsonValue::Double:
        // Relies on the profile's numbers being whole: toInteger() gives 0 for a fraction.
        return fw::YamlNode::integer(value.toInteger());
    case QJsonValue::String:
        return fw::YamlNode::text(value.toString());
    case QJsonValue::Array: {
        fw::YamlNode::Sequence items;
        for (const auto& item : value.toArray())
            items.push_back(toYamlNode(item));
        return fw::YamlNode::sequence(std::move(items));
    }
    // Objects land here. A null would too, as an empty mapping, but the profile has none.
    default: {
        fw::YamlNode::Mapping entries;
        // toObject() returns a new object on each call, and begin() and end() must belong to the
        // same one.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            entries.emplace_back(it.key(), toYamlNode(it.value()));
        return fw::YamlNode::mapping(std::move(entries));
    }
    }
}

// To be called after the loop, when state.iterations() is final and walking the tree is no longer
// timed. The bytes are those of one pass; 100 passes report 500,000 items.
void setCounters(benchmark::State& state, qint64 bytes)
{
    state.counters["nodes"] = double(countNodes(profile()));
    state.SetItemsProcessed(state.iterations() * countNodes(profile()));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_UniYAMLWriter(benchmark::State& state)
{
    const QVariant root(profile());
    qint64 bytes = 0;
    for (auto _ : state) {
        auto result = fw::UniYAML::encode(root, fw::UniYAMLNotation::yaml);
        bytes = result.text->size();
        // Keeps the compiler from dropping the work. The result is also freed within the pass, so
        // that is timed too.
        benchmark::DoNotOptimize(result);
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_UniYAMLWriter)->Unit(benchmark::kMicrosecond);

// The same, with the text turned into the UTF-8 bytes that go into the file.
void BM_UniYAMLWriterToUtf8(benchmark::State& state)
{
    const QVariant root(profile());
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray text = fw::UniYAML::encode(root, fw::UniYAMLNotation::yaml).text->toUtf8();
        // Counts UTF-8 bytes: the flag in a name takes 8, against 4 units in the UTF-16 text.
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_UniYAMLWriterToUtf8)->Unit(benchmark::kMicrosecond);

// The emitter already returns bytes, so the UTF-8 run above is its closest counterpart.
void BM_LibYamlEmitter(benchmark::State& state)
{
    const fw::YamlNode tree = toYamlNode(profile());
    qint64 bytes = 0;
    for (auto _ : state) {
        auto text = fw::LibYaml::emit(tree);
        if (!text)
            state.SkipWithError("libyaml's emitter failed");
        bytes = text->size();
        benchmark::DoNotOptimize(text);
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_LibYamlEmitter)->Unit(benchmark::kMicrosecond);

// The whole conversion of the profile's JSON text, parsing included.
void BM_ConvertJSONToYAML(benchmark::State& state)
{
    const QByteArray json = QJsonDocument(profile()).toJson(QJsonDocument::Compact);
    for (auto _ : state) {
        auto yaml = fw::JsonToYamlConverter::convert(json);
        benchmark::DoNotOptimize(yaml);
    }
    // The rate here is over the JSON read, not the YAML written.
    setCounters(state, json.size());
}
BENCHMARK(BM_ConvertJSONToYAML)->Unit(benchmark::kMicrosecond);

} // namespace
