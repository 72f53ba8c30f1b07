// The libyaml layer parsing a 3 MB configuration into its node tree, and reading only a few of its
// top-level entries, next to libyaml's bare event parse of the same text (every event read and freed,
// nothing built).
#include "yaml/LibYaml.h"

#include <benchmark/benchmark.h>
#include <QByteArray>
#include <yaml.h>

namespace {

// A subscription-style configuration: settings, a DNS block, thousands of proxies as flow mappings and
// as block mappings, groups listing them, and tens of thousands of rules.
QByteArray makeConfiguration()
{
    constexpr qsizetype kTargetBytes = 3 * 1024 * 1024;
    QByteArray text = "mixed-port: 7890\n"
                      "allow-lan: false\n"
                      "mode: rule\n"
                      "log-level: info\n"
                      "external-controller: 127.0.0.1:9090\n"
                      "dns:\n"
                      "  enable: true\n"
                      "  ipv6: false\n"
                      "  enhanced-mode: fake-ip\n"
                      "  nameserver:\n"
                      "    - 223.5.5.5\n"
                      "    - https://doh.example.com/dns-query\n"
                      "proxies:\n";
    constexpr int kProxies = 4000;
    for (int i = 0; i < kProxies; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 2) {
            text += "  - {name: \"🇯🇵 Japan " + n + "\", type: ss, server: jp" + n +
                    ".edge.example.net, port: " + QByteArray::number(10000 + i) +
                    ", cipher: chacha20-ietf-poly1305, password: \"" + QByteArray::number(900000 + i) +
                    "\", udp: true}\n";
        } else {
            text += "  - name: \"🇺🇸 United States " + n +
                    "\"\n"
                    "    type: vmess\n"
                    "    server: us" +
                    n +
                    ".edge.example.net\n"
                    "    port: 443\n"
                    "    uuid: 8f2b1c4e-6a3d-4e1f-9b7a-" +
                    QByteArray::number(100000000000LL + i) +
                    "\n"
                    "    alterId: 0\n"
                    "    cipher: auto\n"
                    "    tls: true\n"
                    "    network: ws\n"
                    "    ws-opts:\n"
                    "      path: /ray\n"
                    "      headers:\n"
                    "        Host: cdn.example.com\n";
        }
    }
    text += "proxy-groups:\n";
    for (const char* group : {"Proxy", "Auto"}) {
        text += "  - name: " + QByteArray(group) +
                "\n    type: url-test\n    url: http://www.gstatic.com/generate_204\n"
                "    interval: 300\n    proxies:\n";
        for (int i = 0; i < kProxies; i += 4)
            text += "      - \"🇯🇵 Japan " + QByteArray::number(i + 1) + "\"\n";
    }
    text += "rules:\n";
    for (int i = 0; text.size() < kTargetBytes; ++i) {
        text += i % 3 ? "  - DOMAIN-SUFFIX,site" + QByteArray::number(i) + ".example.com,Proxy\n"
                      : "  - IP-CIDR,10." + QByteArray::number(i % 256) + ".0.0/16,DIRECT,no-resolve\n";
    }
    text += "  - MATCH,Proxy\n";
    return text;
}

const QByteArray& configuration()
{
    static const QByteArray text = makeConfiguration();
    return text;
}

// The tree is freed inside the timing: the bare parse frees each event's data as it goes.
void BM_LibYamlLayerParse(benchmark::State& state)
{
    for (auto _ : state) {
        auto result = fw::LibYaml::parse(configuration());
        if (!result)
            state.SkipWithError(qPrintable(result.error.describe()));
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * configuration().size());
}
BENCHMARK(BM_LibYamlLayerParse)->Unit(benchmark::kMillisecond);

// The parse up to the finished tree, which is freed outside the timing.
void BM_LibYamlLayerParseKeepingTheTree(benchmark::State& state)
{
    for (auto _ : state) {
        auto result = fw::LibYaml::parse(configuration());
        state.PauseTiming();
        if (!result)
            state.SkipWithError(qPrintable(result.error.describe()));
        result = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * configuration().size());
}
BENCHMARK(BM_LibYamlLayerParseKeepingTheTree)->Unit(benchmark::kMillisecond);

// The start configuration's read of the user's file: a few top-level keys, nothing else built.
void BM_LibYamlLayerTopLevelEntries(benchmark::State& state)
{
    const QList<QByteArray> keys{"external-controller", "secret",   "mixed-port",  "port",
                                 "socks-port",          "geox-url", "geodata-mode"};
    for (auto _ : state) {
        auto result = fw::LibYaml::parseTopLevelEntries(configuration(), keys);
        if (!result || result.node->entries().size() != 2)
            state.SkipWithError("the entries were not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * configuration().size());
}
BENCHMARK(BM_LibYamlLayerTopLevelEntries)->Unit(benchmark::kMillisecond);

void BM_LibYamlBareEventParse(benchmark::State& state)
{
    for (auto _ : state) {
        yaml_parser_t parser;
        yaml_parser_initialize(&parser);
        yaml_parser_set_input_string(&parser,
                                     reinterpret_cast<const unsigned char*>(configuration().constData()),
                                     size_t(configuration().size()));
        for (bool done = false; !done;) {
            yaml_event_t event;
            if (!yaml_parser_parse(&parser, &event)) {
                state.SkipWithError("libyaml could not parse the configuration");
                break;
            }
            done = event.type == YAML_STREAM_END_EVENT;
            yaml_event_delete(&event);
        }
        yaml_parser_delete(&parser);
    }
    state.SetBytesProcessed(state.iterations() * configuration().size());
}
BENCHMARK(BM_LibYamlBareEventParse)->Unit(benchmark::kMillisecond);

} // namespace
