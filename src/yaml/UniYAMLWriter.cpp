/*
 * Turns a tree of values, given as a QVariant, QJsonValue or YAML node, into YAML or JSON text
 * appended to `m_text`. The `flatten` overloads write a scalar at once, or push a frame for a
 * non-empty collection through `open`; `run` then advances the top frame entry by entry until the
 * stack is empty, so nested collections cost frames rather than recursion. `m_previous` holds the
 * last token, from which the YAML layout decides whether a collection starts on a new line. Many
 * frames point into the caller's tree, which must therefore stay alive and unchanged during
 * `write`. An unsupported value makes the whole write return false, with the text produced so far
 * left in `m_text`.
 */
#include "yaml/UniYAMLWriter.h"

#include "yaml/YamlScalarSchema.h"

#include <array>
#include <cmath>
#include <limits>
#include <QStringList>

namespace fw {

namespace {

// Separate bits, so that one table entry can answer for values and keys at once and
// `yamlNeedsQuotes` picks its answer with a mask.
constexpr quint8 kQuoteValue = 1;
constexpr quint8 kQuoteKey = 2;

// The most characters YAML readers take between the start of an implicit key and its colon.
constexpr qsizetype kLongestImplicitKeyCharacters = 1024;

// Per ASCII character: whether a YAML value or key holding it is quoted. The 21 characters that
// carry YAML structure mark both; blank, tab and carriage return mark keys; every control character
// marks both, since it is written as an escape.
constexpr std::array<quint8, 128> makeQuoteTable()
{
    std::array<quint8, 128> table{};
    for (char c : {'[', ']', '{', '}', '<', '>', ':', '=', '&',  '\n', '%',
                   ',', '@', '?', '*', '#', '|', '!', '"', '\'', '`'})
        table[size_t(c)] = kQuoteValue | kQuoteKey;
    // Only the blank ends up marked for keys alone: `a b` stays plain as a value but is quoted as
    // a key. The loop over control characters below marks tab and carriage return for both uses.
    for (char c : {' ', '\t', '\r'})
        table[size_t(c)] |= kQuoteKey;
    for (int c = 0; c < 0x20; ++c)
        table[size_t(c)] |= kQuoteValue | kQuoteKey;
    table[0x7f] = kQuoteValue | kQuoteKey;
    return table;
}
// Has 128 entries, so an index must be checked to be below 0x80 first.
constexpr auto kQuoteTable = makeQuoteTable();

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters beyond ASCII that YAML does not take raw inside a scalar: the C1 controls (the next-line
// character among them is a line break), the line and paragraph separators, the byte-order mark, the
// two non-characters, and surrogates without their partner (`at` is the index of `c` in `text`).
bool needsEscapeBeyondAscii(QStringView text, qsizetype at, char16_t c)
{
    // Relies on the caller passing 0x80 or above; an ASCII letter would also be reported as
    // needing an escape here.
    if (c <= 0x9F)
        return true;
    switch (c) {
    case 0x2028:
    case 0x2029:
    case 0xFEFF:
    case 0xFFFE:
    case 0xFFFF:
        return true;
    default:
        break;
    }
    // The two halves check each other, so the pair D83D DE00 passes raw while a lone half is
    // escaped. This needs the complete text, as a slice cut between the halves would make both
    // look unpaired.
    if (isHighSurrogate(c))
        return at + 1 >= text.size() || !isLowSurrogate(text[at + 1].unicode());
    if (isLowSurrogate(c))
        return at == 0 || !isHighSurrogate(text[at - 1].unicode());
    return false;
}

void appendHexEscape(QString& out, char16_t c, bool twoDigits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += u'\\';
    out += twoDigits ? u'x' : u'u';
    for (int shift = twoDigits ? 4 : 12; shift >= 0; shift -= 4)
        out += QLatin1Char(kDigits[(c >> shift) & 0xF]);
}

const QString& blanks()
{
    static const QString text(256, u' ');
    return text;
}

// Two blanks per level, copied in parts of at most 256: depth 200 needs 400 blanks and takes 256,
// then 144. Depth 0 adds nothing.
void appendIndent(QString& out, qint64 depth)
{
    qint64 count = depth * 2;
    while (count > 0) {
        const qsizetype part = qsizetype(qMin<qint64>(count, blanks().size()));
        out.append(QStringView(blanks()).left(part));
        count -= part;
    }
}

// Characters (code points) of a text: a surrogate pair is one.
qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    // Starts at 1 because a low surrogate at the very front has no partner before it and counts as
    // a character itself.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (isLowSurrogate(text[i].unicode()) && isHighSurrogate(text[i - 1].unicode()))
            --count;
    }
    return count;
}

// A key whose written form is longer than an implicit key may be becomes an explicit key: "? " and the
// key, then the colon on the next line at the dictionary's indentation.
void appendYAMLKey(QString& out, QStringView key, qint64 depth)
{
    // Remembers where the key begins, so its length can be measured as written, with quotes and
    // escapes included, and so `? ` can still be put in front of it.
    const qsizetype start = out.size();
    if (UniYAMLWriter::yamlNeedsQuotes(key, true)) {
        out += u'"';
        UniYAMLWriter::appendEscaped(out, key, UniYAMLNotation::yaml);
        out += u'"';
    } else {
        out += key;
    }
    const QStringView written = QStringView(out).mid(start);
    // The number of code units is never below the number of characters, so the cheap size test
    // spares ordinary keys the full count.
    if (written.size() > kLongestImplicitKeyCharacters &&
        characterCount(written) > kLongestImplicitKeyCharacters) {
        // Inserting may move the buffer of `out`, so `written` must not be read from here on.
        out.insert(start, QLatin1String("? "));
        out += u'\n';
        appendIndent(out, depth);
    }
    out += QLatin1String(": ");
}

} // namespace

UniYAMLWriter::UniYAMLWriter(UniYAMLNotation notation)
    : m_notation(notation)
{}

bool UniYAMLWriter::Frame::isDictionary() const
{
    switch (source) {
    case Source::variantMap:
    case Source::variantHash:
    case Source::jsonObject:
    case Source::nodeDictionary:
        return true;
    default:
        return false;
    }
}

bool UniYAMLWriter::write(const QVariant& root)
{
    // A scalar or empty root is finished by `flatten` alone; `run` then finds no frames and
    // succeeds at once.
    return flatten(root) && run();
}

bool UniYAMLWriter::write(const YAML& root)
{
    return flatten(root) && run();
}

bool UniYAMLWriter::run()
{
    while (!m_frames.empty()) {
        // This reference holds only until `writeNext` opens a nested collection, because pushing a
        // frame may move the others. Nothing may read `frame` after that call.
        Frame& frame = m_frames.back();
        const bool dictionary = frame.isDictionary();
        if (frame.index == frame.size) {
            render(dictionary ? TokenType::dictClose : TokenType::arrayClose, frame.depth);
            m_frames.pop_back();
            continue;
        }
        // Separators come before every entry but the first, so none trails the last one.
        if (frame.index > 0)
            render(dictionary ? TokenType::dictSeparator : TokenType::arraySeparator, frame.depth);
        if (!writeNext(frame))
            return false;
    }
    return true;
}

// Renders the key of the frame's next entry (for dictionaries) and flattens its value. The frame is
// advanced first: flattening may open a collection, which moves the frames.
bool UniYAMLWriter::writeNext(Frame& frame)
{
    const qsizetype index = frame.index++;
    switch (frame.source) {
    case Source::variantList:
        return flatten(static_cast<const QVariantList*>(frame.container)->at(index));
    case Source::stringList:
        textScalar(static_cast<const QStringList*>(frame.container)->at(index));
        return true;
    case Source::variantMap: {
        // The post-increment hands back a copy of the old iterator, so `it` remains usable even
        // when the frame moves. The key must be rendered before its value is flattened, as a
        // collection opened next looks for `dictKey` in `m_previous`.
        const auto it = frame.mapIt++;
        render(TokenType::dictKey, frame.depth, it.key());
        return flatten(it.value());
    }
    case Source::variantHash: {
        const auto it = frame.hashIt++;
        render(TokenType::dictKey, frame.depth, it.key());
        return flatten(it.value());
    }
    case Source::jsonArray:
        return flatten(frame.jsonArray.at(index));
    case Source::jsonObject: {
        const auto it = frame.jsonObject.constBegin() + index;
        // Held as a separate value, because the iterator refers to the object inside the frame,
        // and `flatten` may move that frame.
        const QJsonValue value = it.value();
        render(TokenType::dictKey, frame.depth, it.key());
        return flatten(value);
    }
    case Source::nodeArray:
        return flatten((*static_cast<const YAML::Array*>(frame.container))[size_t(index)]);
    case Source::nodeDictionary: {
        const auto& entry = static_cast<const YAML::Dictionary*>(frame.container)->entries()[size_t(index)];
        render(TokenType::dictKey, frame.depth, entry.first);
        return flatten(entry.second);
    }
    }
    return false;
}

// Chooses by the exact stored type and converts nothing else; an invalid variant ends in the
// default branch and fails the write. `data` points into the variant itself, so list and map
// frames read the caller's container without a copy.
bool UniYAMLWriter::flatten(const QVariant& value)
{
    const void* data = value.constData();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        scalar(value.toBool() ? u"true" : u"false");
        return true;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return integerScalar(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort: {
        const quint64 number = value.toULongLong();
        // Numbers above 9223372036854775807 fail here instead of wrapping to negative ones.
        return number <= quint64(std::numeric_limits<qint64>::max()) && integerScalar(qint64(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return realScalar(value.toDouble());
    case QMetaType::QString:
        textScalar(*static_cast<const QString*>(data));
        return true;
    case QMetaType::QVariantList:
        open({.source = Source::variantList,
              .size = static_cast<const QVariantList*>(data)->size(),
              .container = data});
        return true;
    case QMetaType::QStringList:
        open({.source = Source::stringList,
              .size = static_cast<const QStringList*>(data)->size(),
              .container = data});
        return true;
    case QMetaType::QVariantMap: {
        const auto* map = static_cast<const QVariantMap*>(data);
        open({.source = Source::variantMap, .size = map->size(), .container = data, .mapIt = map->cbegin()});
        return true;
    }
    case QMetaType::QVariantHash: {
        const auto* hash = static_cast<const QVariantHash*>(data);
        open({.source = Source::variantHash,
              .size = hash->size(),
              .container = data,
              .hashIt = hash->cbegin()});
        return true;
    }
    case QMetaType::QJsonValue:
        return flatten(*static_cast<const QJsonValue*>(data));
    case QMetaType::QJsonArray: {
        const auto& array = *static_cast<const QJsonArray*>(data);
        open({.source = Source::jsonArray, .size = array.size(), .jsonArray = array});
        return true;
    }
    case QMetaType::QJsonObject: {
        const auto& object = *static_cast<const QJsonObject*>(data);
        open({.source = Source::jsonObject, .size = object.size(), .jsonObject = object});
        return true;
    }
    default:
        // The `YAML` type gets its id at run time, so it cannot be a case label and is compared
        // here.
        if (value.metaType() == QMetaType::fromType<YAML>())
            return flatten(*static_cast<const YAML*>(data));
        return false;
    }
}

bool UniYAMLWriter::flatten(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        scalar(value.toBool() ? u"true" : u"false");
        return true;
    case QJsonValue::Double: {
        // Integral numbers that fit are integers (7890 and 2.0 alike); a JSON number is never a Boolean.
        const qint64 whole = value.toInteger(0);
        // `toInteger` returns its argument when the number is not a fitting integer. For 2.5 the
        // two calls give 0 and 1, which differ, so it is written as a real; for a true 0 both give
        // 0, and for 7890 both give 7890.
        if (whole == value.toInteger(1))
            return integerScalar(whole);
        return realScalar(value.toDouble());
    }
    case QJsonValue::String:
        textScalar(value.toString());
        return true;
    case QJsonValue::Array: {
        QJsonArray array = value.toArray();
        const qsizetype size = array.size();
        // `toArray` returns a new object, so the frame must own it; a pointer to the local would
        // dangle once this function returns. The size is read beforehand because the move may
        // leave the local empty.
        open({.source = Source::jsonArray, .size = size, .jsonArray = std::move(array)});
        return true;
    }
    case QJsonValue::Object: {
        QJsonObject object = value.toObject();
        const qsizetype size = object.size();
        open({.source = Source::jsonObject, .size = size, .jsonObject = std::move(object)});
        return true;
    }
    // JSON null and undefined arrive here and fail the write.
    default:
        return false;
    }
}

bool UniYAMLWriter::flatten(const YAML& node)
{
    if (const auto* flag = std::get_if<bool>(&node.value)) {
        scalar(*flag ? u"true" : u"false");
        return true;
    }
    if (const auto* text = std::get_if<QString>(&node.value)) {
        textScalar(*text);
        return true;
    }
    if (const auto* number = std::get_if<qint64>(&node.value))
        return integerScalar(*number);
    if (const auto* number = std::get_if<double>(&node.value))
        return realScalar(*number);
    if (const auto* array = std::get_if<YAML::Array>(&node.value)) {
        open({.source = Source::nodeArray, .size = qsizetype(array->size()), .container = array});
        return true;
    }
    if (const auto* dictionary = std::get_if<YAML::Dictionary>(&node.value)) {
        open({.source = Source::nodeDictionary, .size = dictionary->size(), .container = dictionary});
        return true;
    }
    return false;
}

void UniYAMLWriter::open(Frame frame)
{
    const bool dictionary = frame.isDictionary();
    // Empty collections are written as one token and get no frame, so `run` can count on each
    // frame having a first entry.
    if (frame.size == 0) {
        render(dictionary ? TokenType::emptyDict : TokenType::emptyArray, 0);
        return;
    }
    // Taken before the push, so the root collection has depth 0 and one directly inside it depth
    // 1.
    frame.depth = qint64(m_frames.size());
    render(dictionary ? TokenType::dictOpen : TokenType::arrayOpen, frame.depth);
    m_frames.push_back(std::move(frame));
}

void UniYAMLWriter::scalar(QStringView text)
{
    render(TokenType::stream, 0, text);
}

void UniYAMLWriter::textScalar(QStringView text)
{
    // JSON strings are always quoted; YAML text is quoted only where the plain form could be
    // misread.
    if (m_notation == UniYAMLNotation::yaml && !yamlNeedsQuotes(text, false)) {
        scalar(text);
        return;
    }
    // The stream token's quoted text goes straight into the output instead of through a copy.
    m_text += u'"';
    appendEscaped(m_text, text, m_notation);
    m_text += u'"';
    if (m_notation == UniYAMLNotation::yaml)
        m_text += u'\n';
    // Set by hand, since this path bypasses `render`, which otherwise records the last token.
    m_previous = TokenType::stream;
}

bool UniYAMLWriter::integerScalar(qint64 number)
{
    scalar(QString::number(number));
    return true;
}

bool UniYAMLWriter::realScalar(double number)
{
    // JSON has no form for not-a-number and the infinities.
    if (m_notation == UniYAMLNotation::json && !std::isfinite(number))
        return false;
    scalar(YamlScalarSchema::realText(number));
    return true;
}

void UniYAMLWriter::render(TokenType type, qint64 depth, QStringView text)
{
    if (m_notation == UniYAMLNotation::yaml)
        appendYAMLToken(m_text, type, depth, text, m_previous);
    else
        appendJSONToken(m_text, type, text);
    // Updated after the token is appended, so that `appendYAMLToken` still sees the one before it.
    m_previous = type;
}

// Copies stretches of ordinary characters in one go and breaks them only at a character to escape.
// For `a`, tab, `b` it appends `a`, then `\t`, moves `runStart` to 2, and the append after the
// loop adds `b`. The surrounding quotes are left to the caller.
void UniYAMLWriter::appendEscaped(QString& out, QStringView text, UniYAMLNotation notation)
{
    const bool yaml = notation == UniYAMLNotation::yaml;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool plain = c < 0x80 ? (c >= 0x20 && c != u'\\' && c != u'"' && c != 0x7F)
                                    : !needsEscapeBeyondAscii(text, i, c);
        if (plain)
            continue;
        out.append(text.mid(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            appendHexEscape(out, c, yaml && c <= 0xFF);
            break;
        }
    }
    out.append(text.mid(runStart));
}

bool UniYAMLWriter::yamlNeedsQuotes(QStringView text, bool isKey)
{
    // A plain scalar with no characters would read back as a missing value rather than an empty
    // string.
    if (text.isEmpty())
        return true;
    // A leading "-" could start a sequence entry or a document marker, "..." ends a document, and
    // blanks at either end would be trimmed away.
    if (text.front() == u'-' || text.front() == u' ' || text.back() == u' ' || text.startsWith(u"..."))
        return true;
    const quint8 mask = isKey ? kQuoteKey : kQuoteValue;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 ? (kQuoteTable[c] & mask) != 0 : needsEscapeBeyondAscii(text, i, c))
            return true;
    }
    // Harmless characters are not enough: a plain `true` or `12` is not a string in YAML, so the
    // schema has the last word.
    return YamlScalarSchema::mayReadAsNonText(text);
}

// Lays out block style, with indentation standing in for brackets. An array of 1 and 2 under key
// `a` gives `a: `, a line break, then `- 1` and `- 2` on lines indented by two blanks.
void UniYAMLWriter::appendYAMLToken(QString& out, TokenType type, qint64 depth, QStringView text,
                                    TokenType previous)
{
    switch (type) {
    case TokenType::emptyArray:
        out += QLatin1String("[]\n");
        break;
    case TokenType::emptyDict:
        out += QLatin1String("{}\n");
        break;
    case TokenType::arrayOpen:
        if (previous == TokenType::dictKey) {
            out += u'\n';
            appendIndent(out, depth);
        }
        // Without a key before it, a nested array continues its parent's line: the array 1, 2
        // inside another starts as `- - 1`. Its next separator indents by two blanks, which puts
        // `- 2` exactly under the inner dash.
        out += QLatin1String("- ");
        break;
    case TokenType::arraySeparator:
        appendIndent(out, depth);
        out += QLatin1String("- ");
        break;
    case TokenType::dictOpen:
        // A dictionary that is an array element starts right after the dash, as in `- a: 1`; the
        // two blanks per level then align its later keys with the first.
        if (previous == TokenType::dictKey) {
            out += u'\n';
            appendIndent(out, depth);
        }
        break;
    case TokenType::dictKey:
        appendYAMLKey(out, text, depth);
        break;
    case TokenType::dictSeparator:
        appendIndent(out, depth);
        break;
    case TokenType::stream:
        out += text;
        // Ending the line here is what lets the separators begin with indentation.
        out += u'\n';
        break;
    case TokenType::document:
    case TokenType::raw:
    case TokenType::arrayClose:
    // Nothing to write: the last value has already ended its line, and the smaller indentation of
    // what follows closes the collection.
    case TokenType::dictClose:
        break;
    }
}

// Compact output with no blanks or line breaks, so neither depth nor the previous token is needed.
// Key `a` with the array 1, 2 becomes `{"a":[1,2]}`.
void UniYAMLWriter::appendJSONToken(QString& out, TokenType type, QStringView text)
{
    switch (type) {
    case TokenType::emptyArray:
        out += QLatin1String("[]");
        break;
    case TokenType::arrayOpen:
        out += u'[';
        break;
    case TokenType::arrayClose:
        out += u']';
        break;
    case TokenType::arraySeparator:
    case TokenType::dictSeparator:
        out += u',';
        break;
    case TokenType::emptyDict:
        out += QLatin1String("{}");
        break;
    case TokenType::dictOpen:
        out += u'{';
        break;
    case TokenType::dictClose:
        out += u'}';
        break;
    case TokenType::dictKey:
        out += u'"';
        appendEscaped(out, text, UniYAMLNotation::json);
        out += QLatin1String("\":");
        break;
    case TokenType::stream:
        // Appended as it stands; strings do not come this way, since `textScalar` quotes and
        // escapes them straight into the output.
        out += text;
        break;
    case TokenType::document:
    case TokenType::raw:
        break;
    }
}

} // namespace fw
