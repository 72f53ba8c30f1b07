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

YAML::Value emptyCollection(YAMLType type)
{
    return type == YAMLType::array ? YAML::Value(YAML::Array()) : YAML::Value(YAML::Dictionary());
}

bool isWhite(QChar c)
{
    return c == u' ' || c == u'\t';
}

qsizetype breakLengthAt(QStringView text, qsizetype at)
{
    if (at >= text.size() || !isBreak(text[at]))
        return 0;
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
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

QStringView trimmedWhite(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isWhite(text[from]))
        ++from;
    while (to > from && isWhite(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QStringView trimmedWhiteAndBreaks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (isWhite(text[from]) || isBreak(text[from])))
        ++from;
    while (to > from && (isWhite(text[to - 1]) || isBreak(text[to - 1])))
        --to;
    return text.mid(from, to - from);
}

// Resolves the escape at `at` (a backslash with a character after it) into `out`; returns how many
// characters it took. "\xNN" and "\uNNNN" are what the writer uses for control and other unprintable
// characters; any other backslash stays as it is, and only the backslash is taken.
qsizetype appendEscape(QString& out, QStringView text, qsizetype at)
{
    const QChar next = text[at + 1];
    switch (next.unicode()) {
    case u'\\':
    case u'"':
    case u'\'':
        out += next;
        return 2;
    case u'0':
        out += QChar(u'\0');
        return 2;
    case u't':
        out += u'\t';
        return 2;
    case u'n':
        out += u'\n';
        return 2;
    case u'r':
        out += u'\r';
        return 2;
    case u'x':
    case u'u': {
        const int digits = next == u'x' ? 2 : 4;
        const int code = hexCode(text, at + 2, digits);
        if (code >= 0) {
            out += QChar(char16_t(code));
            return 2 + digits;
        }
        break;
    }
    default:
        break;
    }
    out += u'\\';
    return 1;
}

// The text of a scalar that may span lines, with its line breaks folded as YAML folds them in quoted
// and plain scalars: the white around a break goes, a lone break becomes one blank, and each empty line
// after it a line feed. With `escapes` (a double-quoted scalar) the escapes are resolved in the same
// pass, and a backslash at the end of a line joins it to the next without a blank, keeping the white
// before the backslash.
QString unfolded(QStringView text, bool escapes)
{
    QString out;
    out.reserve(text.size());
    // The length of `out` up to its last character that no break may trim: trailing white before a
    // break goes, but not white that came from an escape or a fold.
    qsizetype kept = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const bool escapedBreak = escapes && c == u'\\' && i + 1 < text.size() && isBreak(text[i + 1]);
        if (isBreak(c) || escapedBreak) {
            if (escapedBreak) {
                ++i;
                kept = out.size();
            } else {
                out.truncate(kept);
            }
            i += breakLengthAt(text, i);
            int emptyLines = 0;
            for (;;) {
                while (i < text.size() && isWhite(text[i]))
                    ++i;
                if (i == text.size() || !isBreak(text[i]))
                    break;
                ++emptyLines;
                i += breakLengthAt(text, i);
            }
            if (emptyLines == 0 && !escapedBreak)
                out += u' ';
            out += QString(emptyLines, u'\n');
            kept = out.size();
            continue;
        }
        if (escapes && c == u'\\' && i + 1 < text.size()) {
            i += appendEscape(out, text, i);
            kept = out.size();
            continue;
        }
        out += c;
        ++i;
        if (!isWhite(c))
            kept = out.size();
    }
    return out;
}

} // namespace

UniYAMLReader::UniYAMLReader(QStringView text)
    : m_text(text)
{}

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
            top.value = emptyCollection(top.type);
        } else if (inFlow() && m_closers.back() == u']' && m_stack.back().type == YAMLType::array) {
            // A collection inside a flow sequence is an element of its own ("[1, {}]", "[[1], [2]]"); its
            // closer folds it into the sequence.
            const YAMLType type = mapping ? YAMLType::dictionary : YAMLType::array;
            m_stack.push_back(YAML(m_indent, type, std::nullopt, std::nullopt, emptyCollection(type)));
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
bool UniYAMLReader::readInlineValue(qint64 ownerIndent, qint64 pendingIndent,
                                    const std::optional<QString>& key, std::optional<QString>& text)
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
        if (!readBlockScalar(ownerIndent, value->is(u'>') ? BlockStyle::folded : BlockStyle::literal, block))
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
    if (!readBlockScalar(ownerIndent, BlockStyle::plain, text))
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
        const qsizetype dashEnd = mode == Mode::key && !inFlow() && c == u'-' ? dashOrMarkerEnd() : 0;
        // A lone hyphen that ends the text.
        if (dashEnd == m_pos + 1 && dashEnd == m_text.size())
            return fail("unexpected value");
        if (dashEnd > 0) {
            end = dashEnd;
        } else {
            const bool flow = inFlow();
            while (end < m_text.size()) {
                const QChar s = m_text[end];
                if ((mode == Mode::key && s == u':' && colonEndsKey(end)) ||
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
        return unfolded(token.text, false);
    case Token::Kind::doubleQuoted:
        return unfolded(token.text, true);
    case Token::Kind::plain:
    case Token::Kind::punctuation:
        break;
    }
    const QStringView text = trimmedBlanks(token.text);
    if (std::none_of(text.begin(), text.end(), isBreak))
        return text.toString();
    // A plain scalar that spans lines (inside a flow collection) ends at its last non-white character.
    return unfolded(trimmedWhiteAndBreaks(text), false);
}

// Reads the lines after the one at the position that are deeper than the owner and appends them to
// `result`. A block line keeps everything after its indentation; plain lines drop the white at both ends
// and fold as YAML folds a plain scalar, where empty lines count only when a deeper line with text follows
// them (those before a shallower line, or at the end, stay for the main loop).
bool UniYAMLReader::readBlockScalar(qint64 ownerIndent, BlockStyle style, QString& result)
{
    if (m_pos >= m_text.size())
        return fail("unexpected stream end");
    if (!atBreak(m_pos))
        return fail("unexpected trailing characters");
    m_pos += breakLength(m_pos);
    ++m_line;
    qsizetype blockIndent = -1;
    int emptyLines = 0;
    qsizetype emptyStart = 0;
    qint64 emptyStartLine = 0;
    while (m_pos < m_text.size()) {
        const qsizetype blanks = countBlanks(m_pos);
        const qsizetype contentStart = m_pos + blanks;
        qsizetype lineEnd = contentStart;
        while (lineEnd < m_text.size() && !isBreak(m_text[lineEnd]))
            ++lineEnd;
        const qsizetype breakSize = breakLength(lineEnd);
        QStringView content = m_text.mid(contentStart, lineEnd - contentStart);
        if (style == BlockStyle::plain) {
            content = trimmedWhite(content);
            if (content.isEmpty()) {
                if (breakSize == 0)
                    break;
                if (emptyLines++ == 0) {
                    emptyStart = m_pos;
                    emptyStartLine = m_line;
                }
                m_pos = lineEnd + breakSize;
                ++m_line;
                continue;
            }
        }
        if (blanks <= ownerIndent)
            break;
        if (blockIndent < 0)
            blockIndent = blanks;
        else if (blanks < blockIndent)
            return fail("unexpected indentation");
        if (!result.isEmpty()) {
            switch (style) {
            case BlockStyle::literal:
                result += breakSize ? m_text.mid(lineEnd, breakSize) : QStringView(u"\n");
                break;
            case BlockStyle::folded:
                result += u' ';
                break;
            case BlockStyle::plain:
                result += emptyLines > 0 ? QString(emptyLines, u'\n') : QString(u' ');
                break;
            }
        }
        emptyLines = 0;
        result += content;
        m_pos = lineEnd + breakSize;
        if (breakSize == 0)
            break;
        ++m_line;
    }
    if (emptyLines > 0) {
        m_pos = emptyStart;
        m_line = emptyStartLine;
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
        if (atBreak(m_pos) && nextTextLineIndent(m_pos) > m_indent &&
            !readBlockScalar(m_indent, BlockStyle::plain, text))
            return false;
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
    m_stack.push_back(YAML(-1, type, std::nullopt, std::nullopt, emptyCollection(type)));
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
    return breakLengthAt(m_text, at);
}

qsizetype UniYAMLReader::countBlanks(qsizetype at) const
{
    qsizetype end = at;
    while (end < m_text.size() && m_text[end] == u' ')
        ++end;
    return end - at;
}

// The indentation of the first line after the break at `at` that holds more than white, or -1.
qsizetype UniYAMLReader::nextTextLineIndent(qsizetype at) const
{
    while (atBreak(at)) {
        at += breakLength(at);
        const qsizetype blanks = countBlanks(at);
        qsizetype end = at + blanks;
        while (end < m_text.size() && isWhite(m_text[end]))
            ++end;
        if (end < m_text.size() && !isBreak(m_text[end]))
            return blanks;
        at = end;
    }
    return -1;
}

bool UniYAMLReader::separatedAt(qsizetype at) const
{
    return at >= m_text.size() || m_text[at] == u' ' || isBreak(m_text[at]);
}

// The end of a dash ("-") or a document marker ("---") at the position, or 0 when the hyphen there
// starts a plain scalar ("-x: v"): both are followed by a blank, a line break or the end of the text.
qsizetype UniYAMLReader::dashOrMarkerEnd() const
{
    if (separatedAt(m_pos + 1))
        return m_pos + 1;
    if (m_text.mid(m_pos, 3) == u"---" && separatedAt(m_pos + 3))
        return m_pos + 3;
    return 0;
}

// A colon ends a plain key only when a blank, a tab, a line break or the end of the text follows it (and
// inside a flow collection also a flow indicator), so "geosite:cn", "http://h" and "12:30" are keys.
bool UniYAMLReader::colonEndsKey(qsizetype colon) const
{
    const qsizetype next = colon + 1;
    if (separatedAt(next) || m_text[next] == u'\t')
        return true;
    switch (m_text[next].unicode()) {
    case u',':
    case u'[':
    case u']':
    case u'{':
    case u'}':
        return inFlow();
    default:
        return false;
    }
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
