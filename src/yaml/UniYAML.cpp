/*
 * Connects the public calls to the reader and the writer. Encoding passes a whole tree to a
 * UniYAMLWriter and decoding passes the text to a UniYAMLReader, each made for that one call, so
 * nothing carries over between calls. A failed write becomes one fixed error, while the reader's
 * result is returned unchanged.
 */
#include "yaml/UniYAML.h"

#include "yaml/UniYAMLReader.h"
#include "yaml/UniYAMLWriter.h"

namespace fw {

namespace {

const QString kUnsupportedType = QStringLiteral("unsupported type");

template<typename Root> UniYAML::EncodeResult encodeRoot(const Root& root, UniYAMLNotation notation)
{
    UniYAMLWriter writer(notation);
    // The text is taken only after a successful write, so a failure returns no partial output.
    if (!writer.write(root))
        return {std::nullopt, UniYAMLError(kUnsupportedType)};
    return {writer.takeText(), UniYAMLError()};
}

} // namespace

QString UniYAML::toRaw(TokenType type)
{
    switch (type) {
    case TokenType::document:
        return QStringLiteral("document");
    case TokenType::raw:
        return QStringLiteral("raw");
    case TokenType::emptyArray:
        return QStringLiteral("emptyArray");
    case TokenType::emptyDict:
        return QStringLiteral("emptyDict");
    case TokenType::arrayOpen:
        return QStringLiteral("arrayOpen");
    case TokenType::arrayClose:
        return QStringLiteral("arrayClose");
    case TokenType::arraySeparator:
        return QStringLiteral("arraySeparator");
    case TokenType::dictOpen:
        return QStringLiteral("dictOpen");
    case TokenType::dictClose:
        return QStringLiteral("dictClose");
    case TokenType::dictKey:
        return QStringLiteral("dictKey");
    case TokenType::dictSeparator:
        return QStringLiteral("dictSeparator");
    case TokenType::stream:
        return QStringLiteral("stream");
    }
    // Reached only by a value outside the enumerators, which then reads as "document".
    return QStringLiteral("document");
}

std::optional<UniYAML::TokenType> UniYAML::tokenTypeFromRaw(const QString& raw)
{
    // Relies on `document` being the first enumerator and `stream` the last, with no gaps: one
    // added after `stream` would never be found. The match is exact, so "Raw" gives none.
    for (int i = int(TokenType::document); i <= int(TokenType::stream); ++i) {
        if (toRaw(TokenType(i)) == raw)
            return TokenType(i);
    }
    return std::nullopt;
}

UniYAML::EncodeResult UniYAML::encode(const QVariant& value, UniYAMLNotation notation)
{
    return encodeRoot(value, notation);
}

UniYAML::EncodeResult UniYAML::encode(const QVariant& value, bool yamlNotation)
{
    return encode(value, yamlNotation ? UniYAMLNotation::yaml : UniYAMLNotation::json);
}

UniYAML::EncodeResult UniYAML::encode(const YAML& node, UniYAMLNotation notation)
{
    return encodeRoot(node, notation);
}

QString UniYAML::escape(QStringView text, UniYAMLNotation notation)
{
    QString out;
    // A lower bound, since escapes lengthen the text: a line feed becomes two characters.
    out.reserve(text.size());
    UniYAMLWriter::appendEscaped(out, text, notation);
    return out;
}

QString UniYAML::renderYAMLToken(const Token& token, TokenType previous)
{
    QString out;
    // Only these two types carry text; for the others the data is read as a number, and an empty
    // QVariant gives 0.
    const bool textual = token.type == TokenType::dictKey || token.type == TokenType::stream;
    UniYAMLWriter::appendYAMLToken(out, token.type, textual ? 0 : token.data.toLongLong(),
                                   textual ? token.data.toString() : QString(), previous);
    return out;
}

QString UniYAML::renderJSONToken(const Token& token)
{
    QString out;
    const bool textual = token.type == TokenType::dictKey || token.type == TokenType::stream;
    // The depth is not passed on, as compact JSON has no indentation.
    UniYAMLWriter::appendJSONToken(out, token.type, textual ? token.data.toString() : QString());
    return out;
}

UniYAML::DecodeResult UniYAML::decode(QStringView text)
{
    // The reader only views `text`, so its characters must stay valid until read() returns; the
    // nodes own their strings.
    return UniYAMLReader(text).read();
}

} // namespace fw
