// Random bytes through the libyaml layer: parse, write back whatever parsed, and read the written text
// again, which must give the same tree (the writer quotes every text that would read as anything else).
#include "yaml/LibYaml.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Tree equality in which not-a-number equals itself.
bool same(const fw::YamlNode& a, const fw::YamlNode& b)
{
    if (a.isDouble() && b.isDouble()) {
        const double x = *a.toDouble();
        const double y = *b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    if (a.isSequence() && b.isSequence()) {
        if (a.items().size() != b.items().size())
            return false;
        for (size_t i = 0; i < a.items().size(); ++i) {
            if (!same(a.items()[i], b.items()[i]))
                return false;
        }
        return true;
    }
    if (a.isMapping() && b.isMapping()) {
        if (a.entries().size() != b.entries().size())
            return false;
        for (size_t i = 0; i < a.entries().size(); ++i) {
            if (a.entries()[i].first != b.entries()[i].first ||
                !same(a.entries()[i].second, b.entries()[i].second))
                return false;
        }
        return true;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto result =
        fw::LibYaml::parse(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!result)
        return 0;
    const auto written = fw::LibYaml::emit(*result.node);
    if (!written)
        return 0;
    const auto again = fw::LibYaml::parse(*written);
    if (!again || !same(*again.node, *result.node)) {
        std::fprintf(stderr, "written text reads back differently:\n%s\n%s\n", written->constData(),
                     again ? "" : qPrintable(again.error.describe()));
        std::abort();
    }
    return 0;
}
