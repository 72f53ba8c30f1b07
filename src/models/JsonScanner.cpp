/*
 * Walks JSON text byte by byte and hands out views of the values in it, without building a
 * document. The skip methods move the shared position m_at forward and check the grammar on the
 * way; the static readers then turn a view into a Qt type. Cases that need real decoding, such as
 * escapes, go to Qt's parser through parsed(). A failed skip does not put the position back, so
 * scanning cannot simply resume after one. The views point into the scanned bytes, which must
 * outlive them.
 */
#include "models/JsonScanner.h"

#include <array>
#include <cstring>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUtf8StringView>

namespace fw::json {

namespace {

// Far below Qt's own limit, and far above what the core's answers use.
constexpr int kMaxDepth = 64;
// 18 decimal digits always fit in 64 bits.
constexpr qsizetype kMaxIntegerDigits = 18;

// The bytes a text holds as they are: printable ASCII other than the quote and the backslash.
constexpr auto kPlainTextByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[c] = c != '"' && c != '\\';
    return plain;
}();

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Expects a view as value() returns it: only the opening quote is checked, and the last byte is
// taken to be the closing one. UTF-8 was already verified while skipping.
std::optional<QString> JsonScanner::string(QByteArrayView value)
{
    if (value.size() < 2 || value.front() != '"')
        return std::nullopt;
    const QByteArrayView raw = value.sliced(1, value.size() - 2);
    if (std::memchr(raw.data(), '\\', size_t(raw.size())) == nullptr)
        return QString::fromUtf8(raw);
    // Escapes are rare: the parser itself reads them.
    const QJsonValue parsedValue = parsed(value);
    if (!parsedValue.isString())
        return std::nullopt;
    return parsedValue.toString();
}

std::optional<bool> JsonScanner::boolean(QByteArrayView value)
{
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

std::optional<QStringList> JsonScanner::stringList(QByteArrayView value)
{
    QStringList list;
    const bool read = forEachElement(value, [&list](QByteArrayView element) {
        auto text = string(element);
        if (text)
            list.append(std::move(*text));
        return text.has_value();
    });
    // One element that is not a string fails the whole list; what was gathered before it is
    // dropped.
    if (!read)
        return std::nullopt;
    // The lists read here live as long as their records (a group's thousands of members): without the
    // room that growing left.
    list.squeeze();
    return list;
}

// Reads plain decimal integers only. For -42 the sign is set aside, the magnitude goes 0, 4, 42,
// and the result is -42. A fraction or exponent, as in 1.0 or 1e3, gives none, and so do 19
// digits, even where the number would fit; the digit limit is what lets the loop run without
// overflow checks.
std::optional<qint64> JsonScanner::integer(QByteArrayView value)
{
    const bool negative = !value.isEmpty() && value.front() == '-';
    const QByteArrayView digits = negative ? value.sliced(1) : value;
    if (digits.isEmpty() || digits.size() > kMaxIntegerDigits)
        return std::nullopt;
    qint64 magnitude = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
    }
    return negative ? -magnitude : magnitude;
}

bool JsonScanner::isNull(QByteArrayView value)
{
    return value == "null";
}

// The brackets make any value, even a bare string or number, an array document that the parser
// accepts. Exactly one element must come back, so an empty view or text such as 1,2 gives
// Undefined, which stays distinct from a JSON null.
QJsonValue JsonScanner::parsed(QByteArrayView value)
{
    QByteArray wrapped;
    wrapped.reserve(value.size() + 2);
    wrapped.append('[').append(value).append(']');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return document.array().at(0);
}

// An escaped name gives none because its raw bytes differ from the name it spells. The view leaves
// out both quotes: "name" spans six bytes and yields four.
std::optional<QByteArrayView> JsonScanner::plainName()
{
    skipSpace();
    const char* start = m_at;
    bool escaped = false;
    if (m_at >= m_end || *m_at != '"' || !skipString(escaped) || escaped)
        return std::nullopt;
    return QByteArrayView(start + 1, m_at - start - 2);
}

// The view starts after any leading white space and ends right behind the value, with quotes or
// brackets included.
std::optional<QByteArrayView> JsonScanner::value()
{
    skipSpace();
    const char* start = m_at;
    if (!skipValue(0))
        return std::nullopt;
    return QByteArrayView(start, m_at - start);
}

// Recurses once per nested container, so the depth limit bounds the stack: 64 levels pass and the
// 65th fails.
bool JsonScanner::skipValue(int depth)
{
    skipSpace();
    if (m_at >= m_end)
        return false;
    bool escaped = false;
    switch (*m_at) {
    case '"':
        return skipString(escaped);
    case 't':
        return skipWord("true");
    case 'f':
        return skipWord("false");
    case 'n':
        return skipWord("null");
    case '{':
        if (depth >= kMaxDepth)
            return false;
        ++m_at;
        // The empty object is handled first because the loop demands a member. That also rejects a
        // trailing comma: after it, a quote must follow.
        if (take('}'))
            return true;
        do {
            skipSpace();
            if (m_at >= m_end || *m_at != '"' || !skipString(escaped) || !take(':') || !skipValue(depth + 1))
                return false;
        } while (take(','));
        return take('}');
    case '[':
        if (depth >= kMaxDepth)
            return false;
        ++m_at;
        if (take(']'))
            return true;
        do {
            if (!skipValue(depth + 1))
                return false;
        } while (take(','));
        return take(']');
    default:
        return skipNumber();
    }
}

// Must be called with the position on the opening quote; on success it ends just behind the
// closing one. Plain bytes are passed in a tight inner loop, and only the others are examined one
// by one.
bool JsonScanner::skipString(bool& escaped)
{
    const char* start = ++m_at;
    bool wide = false;
    escaped = false;
    for (;;) {
        while (m_at < m_end && kPlainTextByte[static_cast<unsigned char>(*m_at)])
            ++m_at;
        if (m_at >= m_end)
            return false;
        const auto c = static_cast<unsigned char>(*m_at);
        if (c == '"') {
            // Only texts with bytes beyond ASCII need the check that they are UTF-8.
            if (wide && !QUtf8StringView(start, m_at - start).isValidUtf8())
                return false;
            ++m_at;
            return true;
        }
        if (c >= 0x80) {
            wide = true;
            ++m_at;
            continue;
        }
        if (c != '\\')
            return false; // a raw control character
        escaped = true;
        if (++m_at >= m_end)
            return false;
        if (*m_at == 'u') {
            if (m_end - m_at < 5)
                return false;
            int unit = 0;
            for (int i = 1; i <= 4; ++i) {
                const int digit = hexValue(m_at[i]);
                if (digit < 0)
                    return false;
                unit = unit * 16 + digit;
            }
            // How a surrogate escape reads, paired or not, is the parser's own business.
            if (unit >= 0xD800 && unit <= 0xDFFF)
                return false;
            // Stops on the last hex digit; the shared step at the end of the loop moves past it.
            m_at += 4;
        } else if (*m_at == '\0' || std::strchr("\"\\/bfnrt", *m_at) == nullptr) {
            return false;
        }
        ++m_at;
    }
}

bool JsonScanner::skipNumber()
{
    if (m_at < m_end && *m_at == '-')
        ++m_at;
    if (m_at >= m_end || !isDigit(*m_at))
        return false;
    // A leading zero ends the integer part. In [012] the position stops before the 1, where
    // neither a comma nor the closing bracket is found, so the array fails.
    if (*m_at == '0') {
        ++m_at;
    } else {
        while (m_at < m_end && isDigit(*m_at))
            ++m_at;
    }
    // Takes a run of digits and demands at least one, which rejects 1. and 1e+.
    const auto digits = [this] {
        const char* start = m_at;
        while (m_at < m_end && isDigit(*m_at))
            ++m_at;
        return m_at > start;
    };
    if (m_at < m_end && *m_at == '.') {
        ++m_at;
        if (!digits())
            return false;
    }
    if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
        ++m_at;
        if (m_at < m_end && (*m_at == '+' || *m_at == '-'))
            ++m_at;
        if (!digits())
            return false;
    }
    return true;
}

// The length is compared first so that memcmp stays inside the text. The byte after the word is
// not looked at: in [truex] the array's own check for a comma or bracket fails on the x.
bool JsonScanner::skipWord(QByteArrayView word)
{
    if (m_end - m_at < word.size() || std::memcmp(m_at, word.data(), size_t(word.size())) != 0)
        return false;
    m_at += word.size();
    return true;
}

} // namespace fw::json
