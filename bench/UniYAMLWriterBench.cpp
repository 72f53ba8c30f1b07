// The UniYAML writer turning a 5,000-node account profile into YAML, next to libyaml's own emitter
// writing the same tree (the same walk over the same QJsonObject, events instead of text).
#include "yaml/JsonToYamlConverter.h"
#include "yaml/UniYAML.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <yaml.h>

#include <string>

namespace {

QJsonObject makeProfile()
{
    constexpr int kProxies = 330;
    constexpr int kRules = 800;
    QJsonArray proxies;
    QJsonArray names;
    for (int i = 0; i < kProxies; ++i) {
        const QString name = QStringLiteral("🇭🇰 Hong Kong %1 | IPLC").arg(i, 2, 10, QLatin1Char('0'));
        names.append(name);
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
    for (const char* group : {"Proxy", "Auto", "Fallback"}) {
        groups.append(QJsonObject{{"name", group},
                                  {"type", "url-test"},
                                  {"url", "http://www.gstatic.com/generate_204"},
                                  {"interval", 300},
                                  {"proxies", names}});
    }
    QJsonArray rules;
    for (int i = 0; i < kRules; ++i)
        rules.append(QStringLiteral("DOMAIN-SUFFIX,site%1.example.com,%2").arg(i).arg(i % 2 ? "Proxy" : "DIRECT"));
    rules.append("MATCH,Proxy");
    return QJsonObject{
        {"mixed-port", 7890},
        {"allow-lan", false},
        {"mode", "rule"},
        {"log-level", "info"},
        {"external-controller", "127.0.0.1:9090"},
        {"dns",
         QJsonObject{{"enable", true},
                     {"ipv6", false},
                     {"nameserver", QJsonArray{"223.5.5.5", "119.29.29.29", "https://doh.example.com/dns-query"}},
                     {"fallback", QJsonArray{"tls://1.1.1.1:853", "tls://8.8.8.8:853"}}}},
        {"proxies", proxies},
        {"proxy-groups", groups},
        {"rules", rules},
    };
}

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

const QJsonObject& profile()
{
    static const QJsonObject object = makeProfile();
    return object;
}

// libyaml's emitter fed from the same tree. It picks the style of every scalar itself (plain unless the
// text needs quotes), as the writer does.
class LibYamlEmitter
{
public:
    LibYamlEmitter()
    {
        yaml_emitter_initialize(&m_emitter);
        yaml_emitter_set_unicode(&m_emitter, 1);
        yaml_emitter_set_width(&m_emitter, -1);
        yaml_emitter_set_indent(&m_emitter, 2);
        yaml_emitter_set_output(&m_emitter, &LibYamlEmitter::write, this);
    }
    ~LibYamlEmitter() { yaml_emitter_delete(&m_emitter); }

    bool run(const QJsonObject& root)
    {
        yaml_event_t event;
        yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING);
        bool ok = yaml_emitter_emit(&m_emitter, &event);
        yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, 1);
        ok = ok && yaml_emitter_emit(&m_emitter, &event) && node(root);
        yaml_document_end_event_initialize(&event, 1);
        ok = ok && yaml_emitter_emit(&m_emitter, &event);
        yaml_stream_end_event_initialize(&event);
        return ok && yaml_emitter_emit(&m_emitter, &event) && yaml_emitter_flush(&m_emitter);
    }

    std::string output;

private:
    static int write(void* data, unsigned char* buffer, size_t size)
    {
        static_cast<LibYamlEmitter*>(data)->output.append(reinterpret_cast<const char*>(buffer), size);
        return 1;
    }

    bool scalar(const QByteArray& text)
    {
        yaml_event_t event;
        yaml_scalar_event_initialize(&event, nullptr, nullptr,
                                     reinterpret_cast<yaml_char_t*>(const_cast<char*>(text.constData())),
                                     int(text.size()), 1, 1, YAML_ANY_SCALAR_STYLE);
        return yaml_emitter_emit(&m_emitter, &event);
    }

    bool node(const QJsonValue& value)
    {
        yaml_event_t event;
        switch (value.type()) {
        case QJsonValue::Bool:
            return scalar(value.toBool() ? "true" : "false");
        case QJsonValue::Double:
            return scalar(QByteArray::number(value.toInteger()));
        case QJsonValue::String:
            return scalar(value.toString().toUtf8());
        case QJsonValue::Array: {
            yaml_sequence_start_event_initialize(&event, nullptr, nullptr, 1, YAML_BLOCK_SEQUENCE_STYLE);
            bool ok = yaml_emitter_emit(&m_emitter, &event);
            for (const auto& item : value.toArray())
                ok = ok && node(item);
            yaml_sequence_end_event_initialize(&event);
            return ok && yaml_emitter_emit(&m_emitter, &event);
        }
        case QJsonValue::Object: {
            yaml_mapping_start_event_initialize(&event, nullptr, nullptr, 1, YAML_BLOCK_MAPPING_STYLE);
            bool ok = yaml_emitter_emit(&m_emitter, &event);
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); ok && it != object.end(); ++it)
                ok = scalar(it.key().toUtf8()) && node(it.value());
            yaml_mapping_end_event_initialize(&event);
            return ok && yaml_emitter_emit(&m_emitter, &event);
        }
        default:
            return false;
        }
    }

    yaml_emitter_t m_emitter;
};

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
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_UniYAMLWriterToUtf8)->Unit(benchmark::kMicrosecond);

void BM_LibYamlEmitter(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        LibYamlEmitter emitter;
        if (!emitter.run(profile()))
            state.SkipWithError("libyaml's emitter failed");
        bytes = qint64(emitter.output.size());
        benchmark::DoNotOptimize(emitter.output.data());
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
    setCounters(state, json.size());
}
BENCHMARK(BM_ConvertJSONToYAML)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
