#include "models/JsonMembers.h"

#include <algorithm>
#include <cstring>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUtf8StringView>

namespace fw::json {

namespace {

// A reading position in the body; every step checks the end.
class Cursor
{
public:
    explicit Cursor(const QByteArray& body)
        : m_data(body.constData())
        , m_size(body.size())
    {}

    qsizetype position() const { return m_at; }
    bool atEnd() const { return m_at >= m_size; }

    void skipSpace()
    {
        while (m_at < m_size &&
               (m_data[m_at] == ' ' || m_data[m_at] == '\n' || m_data[m_at] == '\r' || m_data[m_at] == '\t'))
            ++m_at;
    }

    // Skips white space, then takes `c` if it is next.
    bool take(char c)
    {
        skipSpace();
        if (m_at < m_size && m_data[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool peek(char c)
    {
        skipSpace();
        return m_at < m_size && m_data[m_at] == c;
    }

    // A string's raw bytes between its quotes; `escaped` tells whether they hold a backslash. None for an
    // unterminated string or a raw control character, which JSON does not allow.
    std::optional<QByteArrayView> string(bool& escaped)
    {
        if (!take('"'))
            return std::nullopt;
        const qsizetype start = m_at;
        escaped = false;
        for (; m_at < m_size; ++m_at) {
            const auto c = static_cast<unsigned char>(m_data[m_at]);
            if (c == '"') {
                ++m_at;
                return QByteArrayView(m_data + start, m_at - 1 - start);
            }
            if (c < 0x20)
                return std::nullopt;
            if (c == '\\') {
                escaped = true;
                ++m_at;
            }
        }
        return std::nullopt;
    }

    // Skips an object whose opening brace is next, to just after its closing one, minding strings;
    // whether it closed. What lies inside is left to the parser.
    bool skipObject()
    {
        if (!take('{'))
            return false;
        int depth = 1;
        for (; m_at < m_size; ++m_at) {
            const char c = m_data[m_at];
            if (c == '"') {
                if (!toClosingQuote())
                    return false;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                ++m_at;
                return true;
            }
        }
        return false;
    }

private:
    // From an opening quote to its closing one: the first quote after it that an odd run of backslashes
    // does not escape.
    bool toClosingQuote()
    {
        const qsizetype textStart = m_at + 1;
        for (qsizetype from = textStart;;) {
            const auto* quote =
                static_cast<const char*>(std::memchr(m_data + from, '"', size_t(m_size - from)));
            if (quote == nullptr)
                return false;
            m_at = quote - m_data;
            qsizetype backslashes = 0;
            while (m_at - backslashes > textStart && m_data[m_at - backslashes - 1] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                return true;
            from = m_at + 1;
        }
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
};

// A member name as the parser reads it; none when it is not a valid JSON string.
std::optional<QString> keyText(QByteArrayView raw, bool escaped)
{
    if (!escaped) {
        if (!QUtf8StringView(raw).isValidUtf8())
            return std::nullopt;
        return QString::fromUtf8(raw);
    }
    // Escapes are rare in names: the parser itself reads them.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[\"").append(raw.data(), raw.size()).append("\"]"));
    const QJsonValue key = document.array().at(0);
    if (!key.isString())
        return std::nullopt;
    // A lone escaped surrogate has no UTF-8 form to order the name by: the parser orders it itself.
    const QString text = key.toString();
    if (QString::fromUtf8(text.toUtf8()) != text)
        return std::nullopt;
    return text;
}

} // namespace

JsonMembers::JsonMembers(const QByteArray& body)
    : m_body(body)
{}

std::optional<JsonMembers> JsonMembers::of(const QByteArray& body, QLatin1StringView outer)
{
    JsonMembers found(body);
    Cursor cursor(body);
    bool escaped = false;
    if (!cursor.take('{'))
        return std::nullopt;
    const auto outerKey = cursor.string(escaped);
    if (!outerKey || escaped || *outerKey != QByteArrayView(outer.data(), outer.size()) ||
        !cursor.take(':') || !cursor.take('{'))
        return std::nullopt;

    // Each member with its name's UTF-8 bytes, by which the parser orders names.
    QList<std::pair<QByteArray, Member>> members;
    if (!cursor.take('}')) {
        do {
            const auto raw = cursor.string(escaped);
            if (!raw || !cursor.take(':') || !cursor.peek('{'))
                return std::nullopt;
            auto key = keyText(*raw, escaped);
            if (!key)
                return std::nullopt;
            const qsizetype start = cursor.position();
            if (!cursor.skipObject())
                return std::nullopt;
            QByteArray order = escaped ? key->toUtf8() : raw->toByteArray();
            members.append({std::move(order), Member{std::move(*key), start, cursor.position() - start}});
        } while (cursor.take(','));
        if (!cursor.take('}'))
            return std::nullopt;
    }
    if (!cursor.take('}'))
        return std::nullopt;
    cursor.skipSpace();
    if (!cursor.atEnd())
        return std::nullopt;

    // A stable sort keeps members of one name in body order; the last of them is the one that counts.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    found.m_members.reserve(members.size());
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i + 1 < members.size() && members[i + 1].first == members[i].first)
            continue;
        found.m_members.append(std::move(members[i].second));
    }
    return found;
}

std::optional<QJsonValue> JsonMembers::value(const Member& member) const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(m_body.constData() + member.offset, member.length), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return QJsonValue(document.object());
}

} // namespace fw::json
