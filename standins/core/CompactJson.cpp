/*
 * Appends JSON tokens to one string, with m_needsComma as the only state carried between calls. A
 * key clears the flag so that its value follows directly, and a finished value sets it for
 * whatever comes next. Nesting is not checked: the caller must pair begin and end calls and put a
 * key before each member's value.
 */
#include "CompactJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace fw::standin {

namespace {

// Printable ASCII that JSON takes as it is; anything else is left to Qt's own escaping.
bool isPlain(char16_t c)
{
    return c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\';
}

} // namespace

// Copies the bytes unescaped, so a quote or backslash in them would break the document.
void CompactJson::word(const char* text, size_t size, bool isKey)
{
    separate();
    m_text.push_back('"');
    m_text.append(text, size);
    if (isKey) {
        m_text.append("\":", 2);
        m_needsComma = false;
    } else {
        m_text.push_back('"');
        m_needsComma = true;
    }
}

void CompactJson::key(const QString& name)
{
    separate();
    quoted(name);
    m_text.push_back(':');
    m_needsComma = false;
}

void CompactJson::string(const QString& text)
{
    separate();
    quoted(text);
    m_needsComma = true;
}

void CompactJson::integer(qint64 value)
{
    separate();
    m_text.append(std::to_string(value));
    m_needsComma = true;
}

void CompactJson::boolean(bool value)
{
    separate();
    if (value)
        m_text.append("true", 4);
    else
        m_text.append("false", 5);
    m_needsComma = true;
}

void CompactJson::null()
{
    separate();
    m_text.append("null", 4);
    m_needsComma = true;
}

void CompactJson::quoted(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    bool plain = true;
    for (qsizetype i = 0; i < size && plain; ++i)
        plain = isPlain(units[i]);
    if (!plain) {
        // Control characters, quotes, backslashes and non-ASCII text: exactly as Qt writes them.
        const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        // The array is written as ["text"]; dropping its first and last byte leaves the quoted,
        // escaped string.
        m_text.append(array.constData() + 1, size_t(array.size() - 2));
        return;
    }
    const size_t at = m_text.size();
    // One byte per character plus two quotes: "abc" grows the buffer by 5.
    m_text.resize(at + size_t(size) + 2);
    char* out = m_text.data() + at;
    *out++ = '"';
    for (qsizetype i = 0; i < size; ++i)
        *out++ = char(units[i]);
    *out = '"';
}

} // namespace fw::standin
