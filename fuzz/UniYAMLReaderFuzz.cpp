// Random text through the UniYAML reader. Whatever it reads is written back by the UniYAML writer, and
// libyaml must read that text as the same tree of texts: the reader's odd texts are the writer's test.
#include "yaml/LibYaml.h"
#include "yaml/UniYAML.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Trees the comparison can judge: no pending or empty nodes, no deeper than libyaml's nesting limit, no
// unpaired surrogates (which UTF-8 cannot carry).
bool judgeable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

std::optional<fw::YamlNode> expected(const fw::YAML& node, int depth)
{
    if (depth >= fw::LibYaml::kMaximumDepth - 1)
        return std::nullopt;
    if (auto text = node.stringValue())
        return judgeable(*text) ? std::optional(fw::YamlNode::text(*text)) : std::nullopt;
    if (auto array = node.arrayValue()) {
        fw::YamlNode::Sequence items;
        for (const auto& element : *array) {
            auto item = expected(element, depth + 1);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return fw::YamlNode::sequence(std::move(items));
    }
    if (auto dictionary = node.dictionaryValue()) {
        fw::YamlNode::Mapping entries;
        for (const auto& [key, value] : *dictionary) {
            auto entry = expected(value, depth + 1);
            if (!entry || !judgeable(key))
                return std::nullopt;
            entries.emplace_back(key, std::move(*entry));
        }
        return fw::YamlNode::mapping(std::move(entries));
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto result = fw::UniYAML::decode(text);
    if (!result)
        return 0;
    (void)fw::UniYAML::encode(*result.node, fw::UniYAMLNotation::json);
    const auto written = fw::UniYAML::encode(*result.node, fw::UniYAMLNotation::yaml);
    const auto tree = expected(*result.node, 0);
    if (!written || !tree)
        return 0;
    const QByteArray bytes = written.text->toUtf8();
    const auto back = fw::LibYaml::parse(bytes);
    if (!back || !(*back.node == *tree)) {
        std::fprintf(stderr, "written text reads back differently:\n%s\n%s\n", bytes.constData(),
                     back ? "" : qPrintable(back.error.describe()));
        std::abort();
    }
    return 0;
}
