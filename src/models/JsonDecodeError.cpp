/*
 * Builds the text of a decoding error from two parts that meet only in description(): a reason,
 * worded once where the failure is found, and a path that gains one segment at each enclosing key
 * or index as the error is handed back up. Strings quoted in a reason are cut and cleaned first.
 */
#include "models/JsonDecodeError.h"

#include <cmath>
#include <QJsonDocument>
#include <QJsonValue>

namespace fw {

namespace {

// Excerpts stay short: the text may come from a remote controller and ends up in notices and logs.
constexpr qsizetype kExcerptLength = 40;

// Cut to a short excerpt; control characters and line separators become U+FFFD so that an outside
// text cannot break a log line or a notice into several.
QString shortened(QStringView text)
{
    // The cut counts UTF-16 units, so it can fall inside a surrogate pair; the leftover high half
    // is then dropped to keep the text valid.
    QString shown = text.left(kExcerptLength).toString();
    if (!shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);
    for (QChar& c : shown) {
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QChar::ReplacementCharacter;
    }
    if (text.size() > kExcerptLength)
        shown += QChar(0x2026);
    return shown;
}

QString excerpt(QStringView text)
{
    return QLatin1Char('"') + shortened(text) + QLatin1Char('"');
}

// Decides whether a key can stand in a path as .key: ASCII letters and underscores anywhere,
// digits and dashes only after the first character. So mixed-port is plain, while 2nd and the
// empty key take the bracket form.
bool isPlainKey(QStringView key)
{
    if (key.isEmpty())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digitOrDash = (c >= u'0' && c <= u'9') || c == u'-';
        if (!letter && !(i > 0 && digitOrDash))
            return false;
    }
    return true;
}

QString describe(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // The range is checked before the cast, since converting a double that does not fit qint64
        // is undefined. 8080 prints as 8080; 1.5 falls through to the general form.
        if (std::isfinite(number) && std::abs(number) < 1e15 && number == std::trunc(number))
            return QStringLiteral("the number %1").arg(qint64(number));
        return QStringLiteral("the number %1").arg(number, 0, 'g', 17);
    }
    case QJsonValue::String:
        return QStringLiteral("the string ") + excerpt(value.toString());
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

} // namespace

JsonDecodeError::JsonDecodeError(QString reason)
    : m_reason(std::move(reason))
{}

JsonDecodeError JsonDecodeError::missingKey()
{
    return JsonDecodeError(QStringLiteral("key not found"));
}

JsonDecodeError JsonDecodeError::wrongType(QStringView expected, const QJsonValue& found)
{
    // Both texts go in with one arg() call, so a %1 or %2 inside the found string is not taken for
    // a placeholder.
    return JsonDecodeError(QStringLiteral("expected %1, found %2").arg(expected, describe(found)));
}

JsonDecodeError JsonDecodeError::unknownValue(QStringView what, QStringView text)
{
    return JsonDecodeError(QStringLiteral("unknown %1 %2").arg(what, excerpt(text)));
}

JsonDecodeError JsonDecodeError::notJson(const QJsonParseError& error)
{
    return JsonDecodeError(
        QStringLiteral("not valid JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
}

JsonDecodeError&& JsonDecodeError::atKey(QStringView key) &&
{
    if (isPlainKey(key)) {
        m_reversedPath.append(QLatin1Char('.') + key.toString());
    } else {
        // Shortened before escaping, so the cut cannot split an escape pair. Backslashes are
        // doubled before quotes are escaped; the other way round, the backslashes added for quotes
        // would be doubled too.
        QString quoted = shortened(key);
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        m_reversedPath.append(QLatin1String("[\"") + quoted + QLatin1String("\"]"));
    }
    return std::move(*this);
}

JsonDecodeError&& JsonDecodeError::atIndex(qsizetype index) &&
{
    m_reversedPath.append(QStringLiteral("[%1]").arg(index));
    return std::move(*this);
}

QString JsonDecodeError::codingPath() const
{
    // For a[2].b the segments were stored as .b, [2], .a; joined backwards they give .a[2].b, and
    // the leading dot is removed.
    QString path;
    for (auto it = m_reversedPath.crbegin(); it != m_reversedPath.crend(); ++it)
        path += *it;
    if (path.startsWith(QLatin1Char('.')))
        path.remove(0, 1);
    return path;
}

QString JsonDecodeError::description() const
{
    const QString path = codingPath();
    return path.isEmpty() ? m_reason : path + QLatin1String(": ") + m_reason;
}

} // namespace fw
