#include "yaml/UniYAMLReader.h"

#include "yaml/YamlScalarSchema.h"

namespace fw {

namespace {

constexpr char16_t kNextLine = 0x85;

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == kNextLine;
}

// The code unit of `digits` hexadecimal digits at `at`, or -1 when they are not all there.
int hexCode(QStringView text, qsizetype at, int digits)
{
    if (at + digits > text.size())
        return -1;
    int code = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = YamlScalarSchema::hexDigit(text[at + i]);
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

QString withoutBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isBreak(c))
            out += c;
    }
    return out;
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

// The escapes of a double-quoted scalar, resolved left to right. "\xNN" and "\uNNNN" are what the
// writer uses for control and other unprintable characters; any other backslash stays as it is.
QString resolveEscapes(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        switch (next.unicode()) {
        case u'\\':
        case u'"':
        case u'\'':
            out += next;
            ++i;
            continue;
        case u'0':
            out += QChar(u'\0');
            ++i;
            continue;
        case u't':
            out += u'\t';
            ++i;
            continue;
        case u'n':
            out += u'\n';
            ++i;
            continue;
        case u'r':
            out += u'\r';
            ++i;
            continue;
        case u'x':
        case u'u': {
            const int digits = next == u'x' ? 2 : 4;
            const int code = hexCode(text, i + 2, digits);
            if (code >= 0) {
                out += QChar(char16_t(code));
                i += 1 + digits;
                continue;
            }
            break;
        }
        default:
            break;
        }
        out += c;
    }
    return out;
}

} // namespace

UniYAMLReader::UniYAMLReader(QStringView text)
    : m_text(text)
{
}

UniYAML::DecodeResult UniYAMLReader::read()
{
    if (!runMainLoop())
        return {std::nullopt, UniYAMLError(m_error + QStringLiteral(" at line ") + QString::number(m_line))};
    // Faults found once the text is read carry no line.
    if (!m_stack.empty()) {
        if (inFlow())
            return {std::nullopt, UniYAMLError(QStringLiteral("unclosed brace"))};
        if (!foldAll())
            return {std::nullopt, UniYAMLError(m_error)};
        m_documents.push_back(std::move(m_stack.front()));
    }
    if (m_documents.empty())
        return {YAML(0, YAMLType::empty, std::nullopt, std::nullopt, {}), UniYAMLError()};
    if (m_documents.size() == 1)
        return {std::move(m_documents.front()), UniYAMLError()};
    return {YAML(0, YAMLType::array, std::nullopt, std::nullopt, YAML::Value(std::move(m_documents))),
            UniYAMLError()};
}

bool UniYAMLReader::fail(const char* detail)
{
    m_error = QString::fromLatin1(detail);
    return false;
}

bool UniYAMLReader::runMainLoop()
{
    while (m_pos < m_text.size()) {
        const qsizetype lineStart = m_pos;
        skipBlanks();
        m_indent = m_pos - lineStart;
        std::optional<Token> token;
        if (m_held)
            token = std::exchange(m_held, std::nullopt);
        else if (!readToken(Mode::key, token))
            return false;
        if (!(token ? handleToken(std::move(*token)) : handleNoToken()))
            return false;
    }
    return true;
}

bool UniYAMLReader::handleToken(Token token)
{
    if (token.kind == Token::Kind::plain) {
        const QStringView trimmed = trimmedBlanks(token.text);
        if (trimmed == u"---" || trimmed == u"...") {
            if (!m_stack.empty()) {
                if (!foldAll())
                    return false;
                m_documents.push_back(std::move(m_stack.front()));
                m_stack.clear();
            }
            return true;
        }
        if (token.text == u"-")
            return handleDash();
    }
    if (token.is(u'#')) {
        skipToLineEnd();
        return true;
    }
    if (token.is(u'{') || token.is(u'[')) {
        const bool mapping = token.is(u'{');
        if (m_stack.empty()) {
            if (m_indent != 0)
                return fail("unexpected indentation");
            pushRoot(mapping ? YAMLType::dictionary : YAMLType::array);
        } else if (m_stack.back().type == YAMLType::pending) {
            YAML& top = m_stack.back();
            top.type = mapping ? YAMLType::dictionary : YAMLType::array;
            top.value = mapping ? YAML::Value(YAML::Dictionary()) : YAML::Value(YAML::Array());
        }
        m_closers.push_back(mapping ? u'}' : u']');
        return true;
    }
    if (token.is(u'}') || token.is(u']')) {
        if (m_stack.size() >= 2 && !foldOne())
            return false;
        if (m_closers.empty() || m_closers.back() != token.text.front().unicode())
            return fail("unexpected closing brace");
        m_closers.pop_back();
        return true;
    }
    if (m_pos < m_text.size() && m_text[m_pos] == u':')
        return handleKey(token);
    return handleOther(token);
}

bool UniYAMLReader::handleDash()
{
    const qint64 dashIndent = m_indent;
    if (m_stack.empty()) {
        if (dashIndent != 0)
            return fail("unexpected indentation");
        pushRoot(YAMLType::array);
    } else if (m_stack.back().type == YAMLType::pending) {
        YAML& top = m_stack.back();
        top.type = YAMLType::array;
        top.value = YAML::Array();
        if (!inFlow() && dashIndent < top.indent)
            return fail("unexpected indentation");
    } else if (!inFlow() && dashIndent < m_stack.back().indent) {
        if (!fold(dashIndent + 1))
            return false;
    }
    std::optional<QString> text;
    if (!readInlineValue(dashIndent, dashIndent + 1, std::nullopt, text))
        return false;
    return !text || appendElement(std::move(*text));
}

bool UniYAMLReader::handleKey(const Token& token)
{
    const qint64 keyIndent = m_indent;
    if (m_stack.empty()) {
        if (keyIndent != 0)
            return fail("unexpected indentation");
        pushRoot(YAMLType::dictionary);
    } else if (m_stack.back().type == YAMLType::pending) {
        YAML& top = m_stack.back();
        if (!inFlow() && keyIndent <= top.indent) {
            // A key without a value followed by a sibling key holds an empty array.
            top.type = YAMLType::array;
            top.value = YAML::Array();
            if (!fold(keyIndent))
                return false;
        } else {
            top.type = YAMLType::dictionary;
            top.value = YAML::Dictionary();
        }
    } else if (!inFlow() && m_stack.back().indent >= keyIndent) {
        if (!fold(keyIndent))
            return false;
    }
    const QString key = unquote(token);
    ++m_pos;
    std::optional<QString> text;
    if (!readInlineValue(keyIndent, keyIndent, key, text))
        return false;
    return !text || storeScalar(key, std::move(*text));
}

// What follows a dash or a key's colon on its line: a scalar, given in `text`; or nothing, a comment
// or an opening brace or bracket, for which a pending node is pushed (with `pendingIndent`, or the
// owner's indentation before a flow collection, whose opener is held for the main loop).
bool UniYAMLReader::readInlineValue(qint64 ownerIndent, qint64 pendingIndent, const std::optional<QString>& key,
                                    std::optional<QString>& text)
{
    std::optional<Token> value;
    if (!readToken(Mode::value, value))
        return false;
    // A comment here counts as nothing: the value follows on the deeper lines.
    if (value && value->is(u'#'))
        skipToLineEnd();
    if (!value || value->is(u'#')) {
        pushPending(pendingIndent, key);
        return true;
    }
    if (value->is(u'{') || value->is(u'[')) {
        pushPending(ownerIndent, key);
        m_held = std::move(value);
        return true;
    }
    if (value->is(u'}') || value->is(u']'))
        return fail("unexpected closing brace");
    if (value->is(u'|') || value->is(u'>')) {
        QString block;
        if (!readBlockScalar(ownerIndent, value->is(u'>'), block))
            return false;
        text = std::move(block);
        return true;
    }
    text = unquote(*value);
    return true;
}

bool UniYAMLReader::handleOther(const Token& token)
{
    if (token.end == m_text.size())
        return fail("unexpected stream end");
    if (inFlow()) {
        if (m_closers.back() == u']')
            return appendElement(unquote(token));
        return fail("unexpected value");
    }
    if (m_stack.empty() || m_stack.back().type != YAMLType::pending)
        return fail("unexpected value");
    const qint64 ownerIndent = m_stack.back().indent;
    if (ownerIndent >= m_indent)
        return fail("unexpected indentation");
    // The line, and the deeper ones after it, are the pending node's folded text: go back to the line
    // break before the token's line and read them as a block.
    qsizetype lineStart = token.start;
    while (lineStart > 0 && !isBreak(m_text[lineStart - 1]))
        --lineStart;
    if (lineStart == 0)
        return fail("unexpected value");
    m_pos = lineStart - 1;
    if (m_text[m_pos] == u'\n' && m_pos > 0 && m_text[m_pos - 1] == u'\r')
        --m_pos;
    m_line = token.line - 1;
    QString text;
    if (!readBlockScalar(ownerIndent, true, text))
        return false;
    YAML& top = m_stack.back();
    top.type = YAMLType::string;
    top.value = std::move(text);
    return true;
}

bool UniYAMLReader::handleNoToken()
{
    if (m_pos >= m_text.size())
        return true;
    if (atBreak(m_pos)) {
        m_pos += breakLength(m_pos);
        ++m_line;
        return true;
    }
    if (m_text[m_pos] == u':')
        return fail("unexpected colon");
    ++m_pos;
    return true;
}

bool UniYAMLReader::readToken(Mode mode, std::optional<Token>& token)
{
    token.reset();
    skipBlanks();
    if (m_pos >= m_text.size() || atBreak(m_pos))
        return true;
    Token result;
    result.start = m_pos;
    result.line = m_line;
    const QChar c = m_text[m_pos];
    switch (c.unicode()) {
    case u'#':
    case u'{':
    case u'}':
    case u'[':
    case u']':
    case u'|':
    case u'>':
        result.kind = Token::Kind::punctuation;
        result.text = c;
        ++m_pos;
        break;
    case u'\'':
        if (!readSingleQuoted(result))
            return false;
        break;
    case u'"':
        if (!readDoubleQuoted(result))
            return false;
        break;
    default: {
        qsizetype end = m_pos;
        if (mode == Mode::key && !inFlow() && c == u'-') {
            while (end < m_text.size() && m_text[end] != u' ' && !isBreak(m_text[end]))
                ++end;
            if (end == m_text.size())
                return fail("unexpected value");
        } else {
            const bool flow = inFlow();
            while (end < m_text.size()) {
                const QChar s = m_text[end];
                if ((mode == Mode::key && s == u':') ||
                    (flow ? (s == u',' || s == u']' || s == u'}') : isBreak(s)))
                    break;
                ++end;
            }
            // An empty plain token is no token; the stop character stays for the main loop.
            if (end == m_pos)
                return true;
        }
        result.text = m_text.mid(m_pos, end - m_pos).toString();
        countLines(m_pos, end);
        m_pos = end;
        break;
    }
    }
    result.end = m_pos;
    skipBlanks();
    token = std::move(result);
    return true;
}

// Ends at the first single quote that is not doubled; doubled ones stand for one quote.
bool UniYAMLReader::readSingleQuoted(Token& token)
{
    QString content;
    qsizetype i = m_pos + 1;
    qsizetype run = i;
    for (;; ++i) {
        if (i >= m_text.size())
            return fail("unclosed quotes");
        if (m_text[i] != u'\'')
            continue;
        if (i + 1 < m_text.size() && m_text[i + 1] == u'\'') {
            content += m_text.mid(run, i + 1 - run);
            run = ++i + 1;
            continue;
        }
        break;
    }
    content += m_text.mid(run, i - run);
    token.kind = Token::Kind::singleQuoted;
    token.text = std::move(content);
    countLines(m_pos, i);
    m_pos = i + 1;
    return true;
}

// Ends at the first double quote that no backslash escapes; a backslash escapes the character after
// it, a backslash among them, so "a\\" closes after the second backslash.
bool UniYAMLReader::readDoubleQuoted(Token& token)
{
    qsizetype i = m_pos + 1;
    while (i < m_text.size() && m_text[i] != u'"')
        i += m_text[i] == u'\\' ? 2 : 1;
    if (i >= m_text.size())
        return fail("unclosed quotes");
    token.kind = Token::Kind::doubleQuoted;
    token.text = m_text.mid(m_pos + 1, i - m_pos - 1).toString();
    countLines(m_pos, i);
    m_pos = i + 1;
    return true;
}

QString UniYAMLReader::unquote(const Token& token)
{
    switch (token.kind) {
    case Token::Kind::singleQuoted:
        return withoutBreaks(token.text);
    case Token::Kind::doubleQuoted:
        return resolveEscapes(withoutBreaks(token.text));
    case Token::Kind::plain:
    case Token::Kind::punctuation:
        break;
    }
    return withoutBreaks(trimmedBlanks(token.text));
}

bool UniYAMLReader::readBlockScalar(qint64 ownerIndent, bool folded, QString& result)
{
    if (m_pos >= m_text.size())
        return fail("unexpected stream end");
    if (!atBreak(m_pos))
        return fail("unexpected trailing characters");
    m_pos += breakLength(m_pos);
    ++m_line;
    result.clear();
    qsizetype blockIndent = -1;
    while (m_pos < m_text.size()) {
        const qsizetype blanks = countBlanks(m_pos);
        if (blanks <= ownerIndent)
            break;
        if (blockIndent < 0)
            blockIndent = blanks;
        else if (blanks < blockIndent)
            return fail("unexpected indentation");
        const qsizetype contentStart = m_pos + blanks;
        qsizetype lineEnd = contentStart;
        while (lineEnd < m_text.size() && !isBreak(m_text[lineEnd]))
            ++lineEnd;
        const qsizetype breakSize = breakLength(lineEnd);
        if (!result.isEmpty()) {
            if (folded)
                result += u' ';
            else
                result += breakSize ? m_text.mid(lineEnd, breakSize) : QStringView(u"\n");
        }
        result += m_text.mid(contentStart, lineEnd - contentStart);
        m_pos = lineEnd + breakSize;
        if (breakSize == 0)
            break;
        ++m_line;
    }
    if (result.isEmpty())
        return fail("missing value");
    return true;
}

bool UniYAMLReader::storeScalar(const QString& key, QString text)
{
    auto* dictionary = std::get_if<YAML::Dictionary>(&m_stack.back().value);
    if (!dictionary)
        return fail("value type mismatch");
    if (!inFlow()) {
        if (!dictionary->isEmpty() && dictionary->entries().front().second.indent != m_indent)
            return fail("indentation mismatch");
        // Deeper lines after a plain value continue it.
        if (atBreak(m_pos) && countBlanks(m_pos + breakLength(m_pos)) > m_indent) {
            QString continuation;
            if (!readBlockScalar(m_indent, true, continuation))
                return false;
            text += u' ' + continuation;
        }
    }
    dictionary->insert(key, YAML(m_indent, YAMLType::string, key, std::nullopt, std::move(text)));
    return true;
}

bool UniYAMLReader::appendElement(QString text)
{
    auto* array = std::get_if<YAML::Array>(&m_stack.back().value);
    if (!array)
        return fail("value type mismatch");
    if (!inFlow() && !array->empty()) {
        const qint64 lastIndent = array->back().indent;
        if (lastIndent < m_indent)
            return fail("indentation mismatch");
        if (lastIndent > m_indent) {
            if (!fold(m_indent + 1))
                return false;
            array = std::get_if<YAML::Array>(&m_stack.back().value);
            if (!array)
                return fail("value type mismatch");
        }
    }
    array->push_back(YAML(m_indent, YAMLType::string, std::nullopt, std::nullopt, std::move(text)));
    return true;
}

bool UniYAMLReader::foldOne()
{
    YAML child = std::move(m_stack.back());
    m_stack.pop_back();
    YAML& parent = m_stack.back();
    if (parent.type == YAMLType::dictionary) {
        auto* dictionary = std::get_if<YAML::Dictionary>(&parent.value);
        if (!child.key)
            return fail("dictionary value mismatch");
        if (!dictionary)
            return fail("unexpected value");
        const QString key = *child.key;
        dictionary->insert(key, std::move(child));
        return true;
    }
    if (parent.type == YAMLType::array) {
        auto* array = std::get_if<YAML::Array>(&parent.value);
        if (!array)
            return fail("array value mismatch");
        array->push_back(std::move(child));
        return true;
    }
    return fail("unexpected value");
}

bool UniYAMLReader::fold(qint64 minimumIndent)
{
    while (m_stack.size() >= 2) {
        const qint64 indent = m_stack.back().indent;
        if (indent < minimumIndent)
            break;
        if (!foldOne())
            return false;
        if (indent <= minimumIndent)
            break;
    }
    return true;
}

void UniYAMLReader::pushRoot(YAMLType type)
{
    m_stack.push_back(YAML(-1, type, std::nullopt, std::nullopt,
                           type == YAMLType::array ? YAML::Value(YAML::Array()) : YAML::Value(YAML::Dictionary())));
}

void UniYAMLReader::pushPending(qint64 indent, std::optional<QString> key)
{
    m_stack.push_back(YAML(indent, YAMLType::pending, std::move(key), std::nullopt, {}));
}

bool UniYAMLReader::atBreak(qsizetype at) const
{
    return at < m_text.size() && isBreak(m_text[at]);
}

qsizetype UniYAMLReader::breakLength(qsizetype at) const
{
    if (!atBreak(at))
        return 0;
    return m_text[at] == u'\r' && at + 1 < m_text.size() && m_text[at + 1] == u'\n' ? 2 : 1;
}

qsizetype UniYAMLReader::countBlanks(qsizetype at) const
{
    qsizetype end = at;
    while (end < m_text.size() && m_text[end] == u' ')
        ++end;
    return end - at;
}

void UniYAMLReader::skipBlanks()
{
    m_pos += countBlanks(m_pos);
}

void UniYAMLReader::skipToLineEnd()
{
    while (m_pos < m_text.size() && !isBreak(m_text[m_pos]))
        ++m_pos;
}

// Line breaks inside a quoted scalar or a flow item spanning lines still count, so that faults after
// it name the right line.
void UniYAMLReader::countLines(qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; i += qMax<qsizetype>(1, breakLength(i))) {
        if (isBreak(m_text[i]))
            ++m_line;
    }
}

} // namespace fw
