#pragma once

#include "yaml/YamlNode.h"

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace fw {

// The small layer over libyaml through which the core's configuration files are read and written.
// Reading gives a YamlNode tree (aliases expanded, "<<" merge keys applied, mapping order kept);
// writing gives block-style YAML whose scalars read back as the same values.
class LibYaml final
{
public:
    struct Error
    {
        QString message;
        // 1-based position of the problem; 0 when unknown.
        int line = 0;
        int column = 0;
        // "line L, column C: message", or the message alone without a position.
        QString describe() const;
    };

    struct ParseResult
    {
        std::optional<YamlNode> node;
        Error error;
        explicit operator bool() const { return node.has_value(); }
    };

    // Nesting deeper than this is refused: nothing real comes close, and a tree that deep would
    // exhaust the stack when it is walked or destroyed.
    static constexpr int kMaximumDepth = 256;
    // Upper bound on the nodes that alias expansion copies (guards against exponential alias
    // documents). A large configuration repeats a few thousand nodes through aliases; a million copies
    // still take tens of megabytes, where eight million took most of a second and half a gigabyte.
    static constexpr qsizetype kMaximumNodes = 1024 * 1024;

    // Parses the first document of `text`. An empty document gives a null node.
    static ParseResult parse(QByteArrayView text);
    // The first document of `text` as parse() gives it, but of a mapping only the top-level entries
    // named in `keys` (texts of plain ASCII), in document order. It fails wherever parse() fails; it
    // builds nothing but those values, so a large file costs little more than libyaml's own reading.
    static ParseResult parseTopLevelEntries(QByteArrayView text, const QList<QByteArray>& keys);
    // Writes `node` as a block-style YAML document; none only when libyaml fails.
    static std::optional<QByteArray> emit(const YamlNode& node);

    // Whether a plain (unquoted) scalar with this text would read as something other than text.
    static bool plainScalarIsNotText(const QString& text);
};

} // namespace fw
