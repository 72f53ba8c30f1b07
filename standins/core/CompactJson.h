#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace fw::standin {

// Writes JSON text straight into one buffer, byte for byte as QJsonDocument::toJson(Compact) writes the
// same document: the answers with thousands of nodes are written without building (and then walking) a
// QJsonObject for every node. The caller writes an object's members in QJsonObject's order, that is
// sorted by their keys' UTF-16 code units, each key once; texts are escaped as Qt escapes them.
class CompactJson final
{
public:
    explicit CompactJson(qsizetype expectedSize = 0) { m_text.reserve(size_t(expectedSize)); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // A member's key; its value follows. The literal forms take this program's own words: plain ASCII
    // that needs no escaping.
    template<size_t N> void key(const char (&name)[N]) { word(name, N - 1, true); }
    void key(const QString& name);

    template<size_t N> void string(const char (&text)[N]) { word(text, N - 1, false); }
    void string(const QString& text);
    void integer(qint64 value);
    void boolean(bool value);
    void null();

    // The text written so far.
    QByteArray take() const { return QByteArray(m_text.data(), qsizetype(m_text.size())); }

private:
    void open(char bracket)
    {
        separate();
        m_text.push_back(bracket);
        m_needsComma = false;
    }
    void close(char bracket)
    {
        m_text.push_back(bracket);
        m_needsComma = true;
    }
    // A comma between this value (or key) and the one before it at the same level.
    void separate()
    {
        if (m_needsComma)
            m_text.push_back(',');
    }
    void word(const char* text, size_t size, bool isKey);
    void quoted(const QString& text);

    std::string m_text;
    bool m_needsComma = false;
};

} // namespace fw::standin
