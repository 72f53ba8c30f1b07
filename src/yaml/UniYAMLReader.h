#pragma once

#include "yaml/UniYAML.h"

#include <optional>
#include <QString>
#include <QStringView>
#include <vector>

namespace fw {

// The reader behind `UniYAML::decode`: one pass over the text with a stack of open nodes, a stack of
// the closers of open flow collections, and the finished documents. Scalars are not typed; every one
// becomes a `string` node. One reader serves one call.
class UniYAMLReader final
{
public:
    explicit UniYAMLReader(QStringView text);
    UniYAMLReader(const UniYAMLReader&) = delete;
    UniYAMLReader& operator=(const UniYAMLReader&) = delete;

    UniYAML::DecodeResult read();

private:
    enum class Mode
    {
        key,
        value
    };
    // The lines of a literal ("|") or folded (">") block scalar, or the deeper lines continuing a plain
    // scalar.
    enum class BlockStyle
    {
        literal,
        folded,
        plain
    };

    struct Token
    {
        enum class Kind
        {
            punctuation,
            plain,
            singleQuoted,
            doubleQuoted
        };
        Kind kind = Kind::plain;
        // Punctuation: the character; plain: the text as it stands; quoted: the text between the
        // quotes, doubled single quotes already made single.
        QString text;
        qsizetype start = 0;
        qsizetype end = 0;
        qint64 line = 1;

        bool is(char16_t c) const { return kind == Kind::punctuation && text.front() == c; }
    };

    bool runMainLoop();
    bool handleToken(Token token);
    bool handleDash();
    bool handleKey(const Token& token);
    bool handleOther(const Token& token);
    bool handleNoToken();

    bool readInlineValue(qint64 ownerIndent, qint64 pendingIndent, const std::optional<QString>& key,
                         std::optional<QString>& text);
    bool readToken(Mode mode, std::optional<Token>& token);
    bool readSingleQuoted(Token& token);
    bool readDoubleQuoted(Token& token);
    static QString unquote(const Token& token);
    bool readBlockScalar(qint64 ownerIndent, BlockStyle style, QString& result);

    bool storeScalar(const QString& key, QString text);
    bool appendElement(QString text);
    bool foldOne();
    bool fold(qint64 minimumIndent);
    bool foldAll() { return fold(-1); }
    void pushRoot(YAMLType type);
    void pushPending(qint64 indent, std::optional<QString> key);
    bool inFlow() const { return !m_closers.empty(); }

    qsizetype nextTextLineIndent(qsizetype at) const;
    bool separatedAt(qsizetype at) const;
    qsizetype dashOrMarkerEnd() const;
    bool colonEndsKey(qsizetype colon) const;
    bool atBreak(qsizetype at) const;
    qsizetype breakLength(qsizetype at) const;
    qsizetype countBlanks(qsizetype at) const;
    void skipBlanks();
    void skipToLineEnd();
    void countLines(qsizetype from, qsizetype to);
    bool fail(const char* detail);

    const QStringView m_text;
    qsizetype m_pos = 0;
    qint64 m_line = 1;
    qint64 m_indent = 0;
    std::vector<YAML> m_stack;
    std::vector<char16_t> m_closers;
    std::vector<YAML> m_documents;
    std::optional<Token> m_held;
    QString m_error;
};

} // namespace fw
