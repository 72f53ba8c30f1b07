/*
 * Looks up interface texts in one translation context and fills printf-like placeholders in them.
 * Both lookups end in QCoreApplication::translate() with the same context. fillList() makes a
 * single pass over the pattern and appends the values to a separate result, so a percent sign
 * inside a value is not read as a placeholder.
 */
#include "views/style/Tr.h"

#include "base/Localization.h"

#include <QCoreApplication>

namespace fw {

namespace {

QString valueText(const QVariant& value, QChar conversion, int decimals)
{
    switch (conversion.unicode()) {
    case 'd':
        return QString::number(value.toLongLong());
    case 'f':
        // The keys' number form: a full stop whatever the locale, as the tables were written with.
        return QString::number(value.toDouble(), 'f', decimals < 0 ? 6 : decimals);
    default:
        return value.toString();
    }
}

} // namespace

QString tr(const char* key)
{
    return QCoreApplication::translate(Localization::kContext, key);
}

QString tr(const QString& key)
{
    if (key.isEmpty())
        return key;
    const QByteArray source = key.toUtf8();
    return QCoreApplication::translate(Localization::kContext, source.constData());
}

QString fillList(const QString& text, const QVariantList& values)
{
    QString result;
    result.reserve(text.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%') || i + 1 >= text.size()) {
            result.append(c);
            continue;
        }
        if (text.at(i + 1) == QLatin1Char('%')) {
            result.append(c);
            ++i;
            continue;
        }
        // %[position$][.decimals][l|ll](@|d|f)
        qsizetype j = i + 1;
        qsizetype position = -1;
        qsizetype digitsEnd = j;
        while (digitsEnd < text.size() && text.at(digitsEnd).isDigit())
            ++digitsEnd;
        // Digits count as a position only when "$" follows. In "%5d" they are left unread, the
        // conversion becomes "5", and the text stays as it is written.
        if (digitsEnd > j && digitsEnd < text.size() && text.at(digitsEnd) == QLatin1Char('$')) {
            // Positions count from one: "%2$@" takes the value at index 1.
            position = text.mid(j, digitsEnd - j).toLongLong() - 1;
            j = digitsEnd + 1;
        }
        int decimals = -1;
        if (j < text.size() && text.at(j) == QLatin1Char('.')) {
            qsizetype k = j + 1;
            while (k < text.size() && text.at(k).isDigit())
                ++k;
            decimals = text.mid(j + 1, k - j - 1).toInt();
            j = k;
        }
        while (j < text.size() && text.at(j) == QLatin1Char('l'))
            ++j;
        const QChar conversion = j < text.size() ? text.at(j) : QChar();
        const bool known = conversion == QLatin1Char('@') || conversion == QLatin1Char('d') ||
                           conversion == QLatin1Char('f');
        const qsizetype index = position >= 0 ? position : next;
        // Only the percent sign is copied here; the loop then copies the rest of the placeholder
        // as ordinary text.
        if (!known || index < 0 || index >= values.size()) {
            result.append(c);
            continue;
        }
        // A positioned placeholder leaves the running index alone: "%2$@ %@" with the values a and
        // b gives "b a".
        if (position < 0)
            ++next;
        result.append(valueText(values.at(index), conversion, decimals));
        i = j;
    }
    return result;
}

} // namespace fw
