#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace fw::json {

// Reads JSON text in place, for the core's large answers: the members of an object and the elements of
// an array are found as slices of the text, each checked against the JSON grammar as it is passed, and
// only the slices a record reads are converted. No document is built.
//
// It reads only what it reads exactly as Qt's parser does: RFC 8259 text with plain member names (no
// escapes), no escaped surrogates and at most a few dozen levels of nesting. Anything else is refused (a
// false or empty result), and the caller parses the text with Qt's parser, whose errors say what is
// wrong; so both ways always give the same records.
class JsonScanner final
{
public:
    // Calls `visit(name, value)` for each member of the object `text`, in text order, with the name's
    // raw bytes and the value's text; a value is checked before it is given. False when `text` is not
    // such an object, or as soon as `visit` returns false.
    template<typename Visit> static bool forEachMember(QByteArrayView text, Visit&& visit)
    {
        JsonScanner scanner(text);
        if (!scanner.take('{'))
            return false;
        if (!scanner.take('}')) {
            do {
                const auto name = scanner.plainName();
                if (!name || !scanner.take(':'))
                    return false;
                const auto value = scanner.value();
                if (!value || !visit(*name, *value))
                    return false;
            } while (scanner.take(','));
            if (!scanner.take('}'))
                return false;
        }
        return scanner.atEnd();
    }

    // Calls `visit(element)` for each element of the array `text`, in order; false as above.
    template<typename Visit> static bool forEachElement(QByteArrayView text, Visit&& visit)
    {
        JsonScanner scanner(text);
        if (!scanner.take('['))
            return false;
        if (!scanner.take(']')) {
            do {
                const auto element = scanner.value();
                if (!element || !visit(*element))
                    return false;
            } while (scanner.take(','));
            if (!scanner.take(']'))
                return false;
        }
        return scanner.atEnd();
    }

    // The values of the members named in `names`, each in the place of its name (of several members with
    // one name, the last, as the parser keeps); false as above.
    template<std::size_t N>
    static bool pickMembers(QByteArrayView text, const std::array<QByteArrayView, N>& names,
                            std::array<std::optional<QByteArrayView>, N>& values)
    {
        return forEachMember(text, [&](QByteArrayView name, QByteArrayView value) {
            for (std::size_t i = 0; i < N; ++i) {
                if (name == names[i]) {
                    values[i] = value;
                    break;
                }
            }
            return true;
        });
    }

    // An optional member: missing or null leaves `out` empty; any other value must read with `read`.
    template<typename T, typename Read>
    static bool readOptional(const std::optional<QByteArrayView>& value, std::optional<T>& out, Read&& read)
    {
        out.reset();
        if (!value || isNull(*value))
            return true;
        out = read(*value);
        return out.has_value();
    }

    // The value of a slice given above, when it is of that kind.
    static std::optional<QString> string(QByteArrayView value);
    static std::optional<bool> boolean(QByteArrayView value);
    // An array of strings.
    static std::optional<QStringList> stringList(QByteArrayView value);
    // Integer literals of up to 18 digits, which Qt's parser keeps exactly; none for any other number.
    static std::optional<qint64> integer(QByteArrayView value);
    static bool isNull(QByteArrayView value);
    // Any value, through Qt's parser (undefined when it is not JSON).
    static QJsonValue parsed(QByteArrayView value);

private:
    explicit JsonScanner(QByteArrayView text)
        : m_at(text.data())
        , m_end(text.data() + text.size())
    {}

    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }
    bool take(char c)
    {
        skipSpace();
        if (m_at < m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool atEnd()
    {
        skipSpace();
        return m_at == m_end;
    }

    // A member name without escapes, between its quotes.
    std::optional<QByteArrayView> plainName();
    // The next value's text, checked.
    std::optional<QByteArrayView> value();

    bool skipValue(int depth);
    // From the opening quote to just after the closing one; `escaped` tells whether it held escapes.
    bool skipString(bool& escaped);
    bool skipNumber();
    bool skipWord(QByteArrayView word);

    const char* m_at;
    const char* m_end;
};

} // namespace fw::json
