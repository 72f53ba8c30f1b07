#pragma once

#include "yaml/UniYAMLError.h"
#include "yaml/UniYAMLNotation.h"
#include "yaml/YAML.h"

#include <optional>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace fw {

// The system's own small YAML library. The writer turns a tree of plain values into block-style YAML
// or compact JSON; the reader turns YAML text into a tree of `YAML` nodes whose scalars are all texts.
// Both are pure functions and may run on any thread.
//
// The writer accepts, inside a QVariant: bool; signed integers (and unsigned ones up to the largest
// signed 64-bit value); double and float; QString; QVariantList and QStringList; QVariantMap and
// QVariantHash; QJsonValue, QJsonArray and QJsonObject (a JSON number that is integral and fits 64 bits
// is written as an integer); `YAML` nodes, whose value is written in their place. Anything else, a JSON
// null among them, fails the whole call with "unsupported type"; so do not-a-number and the infinities
// in JSON, which has no form for them (YAML writes ".nan", ".inf" and "-.inf").
//
// Every text is written so that a YAML reader gets the same text back: in YAML a text is written plain
// only when nothing in it could read as structure, a comment, a null, a Boolean, a number or a date;
// otherwise it is double-quoted with backslash escapes. A key whose written form is longer than the
// 1,024 characters YAML allows an implicit key is written as an explicit key ("? " and the key, then ": "
// and the value on the next line).
class UniYAML final
{
public:
    // The writer's stream of tokens between flattening the tree and rendering the text.
    enum class TokenType
    {
        document,
        raw,
        emptyArray,
        emptyDict,
        arrayOpen,
        arrayClose,
        arraySeparator,
        dictOpen,
        dictClose,
        dictKey,
        dictSeparator,
        stream
    };
    static QString toRaw(TokenType type);
    static std::optional<TokenType> tokenTypeFromRaw(const QString& raw);

    // `data`: the depth (qint64) of an open or separator token, the key text of a dictKey, the finished
    // scalar text of a stream token, the value of a raw token.
    struct Token
    {
        TokenType type = TokenType::document;
        QVariant data;
    };

    struct EncodeResult
    {
        std::optional<QString> text;
        UniYAMLError error;
        explicit operator bool() const { return text.has_value(); }
    };

    struct DecodeResult
    {
        std::optional<YAML> node;
        UniYAMLError error;
        explicit operator bool() const { return node.has_value(); }
    };

    static EncodeResult encode(const QVariant& value, UniYAMLNotation notation);
    // `yamlNotation` set means YAML, clear means JSON.
    static EncodeResult encode(const QVariant& value, bool yamlNotation);
    static EncodeResult encode(const YAML& node, UniYAMLNotation notation);

    // The text as it goes between double quotes: backslash, double quote, tab, line feed and carriage
    // return as backslash escapes; other control characters as "\xNN" in YAML and "\u00NN" in JSON; the
    // characters YAML does not allow raw (line and paragraph separators, byte-order marks, non-characters
    // and unpaired surrogates) as "\uNNNN".
    static QString escape(QStringView text, UniYAMLNotation notation = UniYAMLNotation::yaml);

    // A dictKey token carries no depth: a key long enough to be written as an explicit key is laid out
    // here as one of the top-level dictionary.
    static QString renderYAMLToken(const Token& token, TokenType previous);
    static QString renderJSONToken(const Token& token);

    // One document gives its root (indent -1); none an `empty` node; several an `array` node of roots.
    static DecodeResult decode(QStringView text);
};

} // namespace fw
