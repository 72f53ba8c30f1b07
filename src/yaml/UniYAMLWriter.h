#pragma once

#include "yaml/UniYAML.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <vector>

namespace fw {

// The writer behind `UniYAML::encode`. It walks the tree without recursion, keeping one frame per open
// collection (so the frame count is the depth that the tokens carry), and renders each token as soon as
// the walk produces it, in the order the token stream defines.
class UniYAMLWriter final
{
public:
    using TokenType = UniYAML::TokenType;

    explicit UniYAMLWriter(UniYAMLNotation notation);
    UniYAMLWriter(const UniYAMLWriter&) = delete;
    UniYAMLWriter& operator=(const UniYAMLWriter&) = delete;

    // False when the tree holds a value the writer cannot express; the text is then incomplete.
    bool write(const QVariant& root);
    bool write(const YAML& root);
    QString takeText() { return std::move(m_text); }

    static void appendEscaped(QString& out, QStringView text, UniYAMLNotation notation);
    // Whether a YAML text value (or key) must be double-quoted to read back as the same text.
    static bool yamlNeedsQuotes(QStringView text, bool isKey);
    // `depth`: the collection's for open and separator tokens; the dictionary's for a key, which only a
    // key too long for an implicit key needs (its colon goes on a line of its own).
    static void appendYAMLToken(QString& out, TokenType type, qint64 depth, QStringView text,
                                TokenType previous);
    static void appendJSONToken(QString& out, TokenType type, QStringView text);

private:
    enum class Source : quint8
    {
        variantList,
        stringList,
        variantMap,
        variantHash,
        jsonArray,
        jsonObject,
        nodeArray,
        nodeDictionary
    };

    struct Frame
    {
        Source source;
        qint64 depth = 0;
        qsizetype index = 0;
        qsizetype size = 0;
        const void* container = nullptr;
        QVariantMap::const_iterator mapIt;
        QVariantHash::const_iterator hashIt;
        QJsonArray jsonArray;
        QJsonObject jsonObject;
        bool isDictionary() const;
    };

    bool run();
    bool writeNext(Frame& frame);
    bool flatten(const QVariant& value);
    bool flatten(const QJsonValue& value);
    bool flatten(const YAML& node);
    void open(Frame frame);
    void scalar(QStringView text);
    void textScalar(QStringView text);
    bool integerScalar(qint64 number);
    bool realScalar(double number);
    void render(TokenType type, qint64 depth, QStringView text = {});

    const UniYAMLNotation m_notation;
    QString m_text;
    std::vector<Frame> m_frames;
    TokenType m_previous = TokenType::document;
};

} // namespace fw
