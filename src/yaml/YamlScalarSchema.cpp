#include "yaml/YamlScalarSchema.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <QLocale>

namespace fw {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool oneOf(QStringView s, std::initializer_list<QStringView> words)
{
    for (QStringView word : words) {
        if (s == word)
            return true;
    }
    return false;
}

// Digits of `base` (at least one) accumulated into a magnitude; nothing on any other character or
// when the magnitude leaves 64 bits.
std::optional<quint64> magnitude(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int digit = YamlScalarSchema::hexDigit(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        if (value > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            return std::nullopt;
        value = value * quint64(base) + quint64(digit);
    }
    return value;
}

bool signAt(QStringView s, qsizetype i)
{
    return i < s.size() && (s[i] == u'+' || s[i] == u'-');
}

// [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?
bool isCoreFloat(QStringView s)
{
    qsizetype i = signAt(s, 0) ? 1 : 0;
    qsizetype whole = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++whole;
    }
    qsizetype fraction = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++fraction;
        }
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (signAt(s, i))
            ++i;
        qsizetype exponent = 0;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0)
            return false;
    }
    return i == s.size();
}

bool isInfinityOrNaN(QStringView s)
{
    const QStringView unsigned_ = signAt(s, 0) ? s.mid(1) : s;
    return oneOf(unsigned_, {u".inf", u".Inf", u".INF", u".nan", u".NaN", u".NAN"});
}

// The YAML 1.1 number forms, written loosely: digits with underscores, at most one point, an optional
// exponent; base prefixes; sexagesimal groups. A prefix followed by underscores alone ("0b_", "0x__")
// counts too: a YAML 1.1 reader takes it for an integer and then fails to convert it.
bool isLooseNumber(QStringView s)
{
    const QStringView body = signAt(s, 0) ? s.mid(1) : s;
    if (body.size() > 2 && body[0] == u'0') {
        const QChar prefix = body[1].toLower();
        const QStringView digits = body.mid(2);
        const int base = prefix == u'x' ? 16 : prefix == u'o' ? 8 : prefix == u'b' ? 2 : 0;
        if (base) {
            for (QChar c : digits) {
                const int digit = YamlScalarSchema::hexDigit(c);
                if (c != u'_' && (digit < 0 || digit >= base))
                    return false;
            }
            return true;
        }
    }
    qsizetype i = 0;
    qsizetype digits = 0;
    bool point = false;
    for (; i < body.size(); ++i) {
        const QChar c = body[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == u'_') {
            continue;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c == u':' && digits > 0 && !point) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
        ++i;
        if (signAt(body, i))
            ++i;
        const qsizetype start = i;
        while (i < body.size() && isDigit(body[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == body.size();
}

// Skips up to `most` (at least `least`) decimal digits from `i`; false when there are fewer.
bool skipDigits(QStringView s, qsizetype& i, int least, int most)
{
    int count = 0;
    while (count < most && i < s.size() && isDigit(s[i])) {
        ++i;
        ++count;
    }
    return count >= least;
}

bool skipWhite(QStringView s, qsizetype& i)
{
    const qsizetype start = i;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    return i > start;
}

bool skipChar(QStringView s, qsizetype& i, char16_t c)
{
    if (i >= s.size() || s[i] != c)
        return false;
    ++i;
    return true;
}

// A YAML 1.1 timestamp: a date "2001-12-14", or a date with one- or two-digit month and day followed
// by a time ("2001-12-14t21:59:43.10-05:00", "2001-12-14 21:59:43.10 -5", "2001-12-14 2:59:43 Z"). A
// YAML 1.1 reader makes a date of it, and refuses one that is no day of the calendar ("2001-02-30").
bool isTimestamp(QStringView s)
{
    qsizetype i = 0;
    if (!skipDigits(s, i, 4, 4) || !skipChar(s, i, u'-'))
        return false;
    const qsizetype monthStart = i;
    if (!skipDigits(s, i, 1, 2))
        return false;
    const bool twoDigitMonth = i - monthStart == 2;
    if (!skipChar(s, i, u'-'))
        return false;
    const qsizetype dayStart = i;
    if (!skipDigits(s, i, 1, 2))
        return false;
    if (i == s.size())
        return twoDigitMonth && i - dayStart == 2;
    if (s[i] == u'T' || s[i] == u't')
        ++i;
    else if (!skipWhite(s, i))
        return false;
    if (!skipDigits(s, i, 1, 2) || !skipChar(s, i, u':') || !skipDigits(s, i, 2, 2) ||
        !skipChar(s, i, u':') || !skipDigits(s, i, 2, 2))
        return false;
    if (skipChar(s, i, u'.'))
        skipDigits(s, i, 0, int(s.size()));
    if (i == s.size())
        return true;
    // The zone: white, then "Z" or an offset in hours with optional minutes.
    skipWhite(s, i);
    if (skipChar(s, i, u'Z'))
        return i == s.size();
    if (!skipChar(s, i, u'+') && !skipChar(s, i, u'-'))
        return false;
    if (!skipDigits(s, i, 1, 2) || (skipChar(s, i, u':') && !skipDigits(s, i, 2, 2)))
        return false;
    return i == s.size();
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Most scalars in a configuration are names and words: anything that starts with a character no
// null, Boolean or number starts with is a text without further looking.
bool cannotBeNonText(QStringView s)
{
    if (s.isEmpty())
        return false;
    switch (s[0].unicode()) {
    case u'~':
    case u'=':
    case u'-':
    case u'+':
    case u'.':
    case u'n':
    case u'N':
    case u't':
    case u'T':
    case u'f':
    case u'F':
    case u'y':
    case u'Y':
    case u'o':
    case u'O':
        return false;
    default:
        return !isDigit(s[0]);
    }
}

} // namespace

int YamlScalarSchema::hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool YamlScalarSchema::isNull(QStringView s)
{
    return s.isEmpty() || oneOf(s, {u"~", u"null", u"Null", u"NULL"});
}

std::optional<bool> YamlScalarSchema::boolean(QStringView s)
{
    if (oneOf(s, {u"true", u"True", u"TRUE"}))
        return true;
    if (oneOf(s, {u"false", u"False", u"FALSE"}))
        return false;
    return std::nullopt;
}

std::optional<bool> YamlScalarSchema::settingBoolean(const YamlNode& node)
{
    if (const auto value = node.toBool())
        return value;
    const auto text = node.toText();
    if (!text)
        return std::nullopt;
    if (oneOf(*text, {u"y", u"Y", u"yes", u"Yes", u"YES", u"on", u"On", u"ON"}))
        return true;
    if (oneOf(*text, {u"n", u"N", u"no", u"No", u"NO", u"off", u"Off", u"OFF"}))
        return false;
    return std::nullopt;
}

std::optional<qint64> YamlScalarSchema::integer(QStringView s)
{
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'o' || s[1] == u'x')) {
        const auto value = magnitude(s.mid(2), s[1] == u'o' ? 8 : 16);
        if (!value || *value > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(*value);
    }
    const bool negative = !s.isEmpty() && s[0] == u'-';
    const auto value = magnitude(signAt(s, 0) ? s.mid(1) : s, 10);
    if (!value)
        return std::nullopt;
    constexpr quint64 kLargest = quint64(std::numeric_limits<qint64>::max());
    if (negative)
        return *value <= kLargest + 1 ? std::optional<qint64>(qint64(0 - *value)) : std::nullopt;
    return *value <= kLargest ? std::optional<qint64>(qint64(*value)) : std::nullopt;
}

std::optional<double> YamlScalarSchema::real(QStringView s)
{
    if (isCoreFloat(s)) {
        // Overflow gives ±HUGE_VAL and underflow zero or a denormal, as the schema wants.
        const QByteArray bytes = s.toLatin1();
        return strtod_l(bytes.constData(), nullptr, cLocale());
    }
    const bool negative = !s.isEmpty() && s[0] == u'-';
    const QStringView body = signAt(s, 0) ? s.mid(1) : s;
    if (oneOf(body, {u".inf", u".Inf", u".INF"}))
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (oneOf(s, {u".nan", u".NaN", u".NAN"}))
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

YamlNode YamlScalarSchema::resolve(QString s)
{
    if (cannotBeNonText(s))
        return YamlNode::text(std::move(s));
    if (isNull(s))
        return YamlNode::null();
    if (auto b = boolean(s))
        return YamlNode::boolean(*b);
    if (auto i = integer(s))
        return YamlNode::integer(*i);
    if (auto d = real(s))
        return YamlNode::real(*d);
    return YamlNode::text(std::move(s));
}

bool YamlScalarSchema::readsAsNonText(QStringView s)
{
    if (cannotBeNonText(s))
        return false;
    return isNull(s) || boolean(s) || integer(s) || real(s);
}

bool YamlScalarSchema::mayReadAsNonText(QStringView s)
{
    if (cannotBeNonText(s))
        return false;
    if (readsAsNonText(s) || isInfinityOrNaN(s) || isLooseNumber(s) || isTimestamp(s))
        return true;
    // YAML 1.1's value key: a YAML 1.1 reader refuses it plain.
    if (s == u"=")
        return true;
    return oneOf(s, {u"y", u"Y", u"yes", u"Yes", u"YES", u"n", u"N", u"no", u"No", u"NO", u"on", u"On", u"ON",
                     u"off", u"Off", u"OFF"});
}

QString YamlScalarSchema::realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral(".nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-.inf") : QStringLiteral(".inf");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The number form drops the sign of a negative zero, which would then read back as +0.0.
    if (value == 0 && std::signbit(value))
        text = QStringLiteral("-0");
    // A YAML 1.1 reader takes a number for a float only with a point in it ("1e-05" would be a text
    // there), so the point goes before the exponent as well.
    if (!text.contains(u'.')) {
        const qsizetype exponent = text.indexOf(u'e');
        text.insert(exponent < 0 ? text.size() : exponent, QLatin1String(".0"));
    }
    return text;
}

} // namespace fw
